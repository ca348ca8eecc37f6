// Gathering the balance numbers: the campaigns first, then the level checker's two extremes.
#include "app/balance/balance_data.h"

#include "app/balance/campaign.h"
#include "app/balance/levels_check.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"
#include "game/economy/EconomyTuning.h"
#include "game/vehicle/Vehicles.h"

namespace app {

namespace {

// Plays whole campaigns, each on its own engine and empty memory store, and folds their runs into
// per-level lists and purchase dates. CollectBalance loads the level library first, since the
// level count sizes both the campaigns and the result. Gather and GatherPurchases then reduce one
// campaign at a time, so a campaign adds at most one value to a list. The level checker comes last
// and fills in the two fuel figures. Level n sits at index n - 1 throughout.
std::vector<CampaignRun> PlayOneCampaign(int levels, uint32_t seed) {
  engine::Preferences store;
  engine::Engine engine;
  engine.SetPrefs(&store);
  content::RegisterScenes(engine);
  CampaignOptions options;
  options.seed = seed;
  options.untilLevel = levels + 1;
  options.runs = 10 * levels;
  std::vector<CampaignRun> runs;
  PlayCampaign(engine, options, [&runs](const CampaignRun& run) { runs.push_back(run); });
  return runs;
}

/// The upgrades at their top level, then the vehicles beyond the first, as BalanceData lists them.
std::vector<Purchase> PurchaseList() {
  // The order is a contract with Owned, which takes the same index: the four upgrades first, then
  // the vehicles in garage order.
  std::vector<Purchase> list = {{"fuel tank", {}}, {"guns", {}}, {"armour", {}}, {"gearbox", {}}};
  for (size_t i = 1; i < game::kVehicles.size(); ++i)
    list.push_back({std::string(game::kVehicles[i].name), {}});
  return list;
}

/// Whether a run was played with purchase `item` of PurchaseList.
bool Owned(const CampaignRun& run, size_t item) {
  using game::tuning::kUpgrades;
  // Listed in the order of PurchaseList and kUpgrades; a new upgrade has to go in at the same
  // place in all three.
  const int bought[] = {run.fuelTank, run.gun, run.armor, run.transmission};
  if (item < kUpgrades.size()) return bought[item] > kUpgrades[item].topLevel;
  // Vehicles are bought in the garage's order, so owning k+1 means owning vehicle k.
  return run.vehiclesOwned > static_cast<int>(item - kUpgrades.size()) + 1;
}

void GatherPurchases(const std::vector<CampaignRun>& runs, std::vector<Purchase>& purchases) {
  for (size_t item = 0; item < purchases.size(); ++item)
    for (const CampaignRun& run : runs)
      if (Owned(run, item)) {
        // Runs arrive in the order played, so the first match gives the level of the first run
        // with the purchase, and the break keeps it to one value per campaign.
        purchases[item].boughtBy.push_back(run.level);
        break;
      }
}

void Gather(const std::vector<CampaignRun>& runs, std::vector<LevelBalance>& levels, int& finishedAll) {
  // Totals of one campaign only; they start afresh on each call, while LevelBalance goes on
  // collecting across campaigns.
  struct Sum {
    bool played = false, finished = false;
    int tries = 0;
    double coins = 0.0, seconds = 0.0;
  };
  std::vector<Sum> sums(levels.size());
  for (const CampaignRun& run : runs) {
    // Keeps the two index lookups below in range.
    if (run.level < 1 || run.level > static_cast<int>(levels.size())) continue;
    LevelBalance& level = levels[run.level - 1];
    Sum& sum = sums[run.level - 1];
    // This and the next line must come before played is set, as they look at the first try alone.
    // A price of 0 adds nothing to the list.
    if (!sum.played && run.nextPrice > 0) level.nextPrice.push_back(run.nextPrice);
    if (!sum.played && run.result == "completed") ++level.firstTryFinished;
    sum.played = true;
    ++sum.tries;
    sum.coins += run.coinsCollected + run.payout + run.dailyChest;
    sum.seconds += run.simSeconds;
    // A level finished twice counts its first finish only, while tries, coins and seconds go on
    // adding up.
    if (run.result == "completed" && !sum.finished) {
      sum.finished = true;
      level.fuelAtGate.push_back(run.fuelLeft);
      level.finishedInRun.push_back(run.run);
      level.finishingSeconds.push_back(run.simSeconds);
    }
  }
  bool all = true;
  for (size_t i = 0; i < levels.size(); ++i) {
    all = all && sums[i].finished;
    // A level the campaign never reached adds no value, so the length of coinsEarned is the number
    // of campaigns that played it. The first-try rate on the page divides by that length.
    if (!sums[i].played) continue;
    levels[i].coinsEarned.push_back(sums[i].coins);
    levels[i].allTriesSeconds.push_back(sums[i].seconds);
    if (sums[i].tries > 1) ++levels[i].retried;
  }
  if (all) ++finishedAll;
}

}  // namespace

std::optional<BalanceData> CollectBalance(const BalanceOptions& options, const BalanceProgress& progress,
                                          std::string* error) {
  if (!content::LevelLibrary::LoadAll()) {
    if (error) *error = content::LevelLibrary::error();
    return std::nullopt;
  }
  const auto& files = content::LevelLibrary::levels();
  BalanceData data;
  data.campaigns = options.campaigns;
  data.firstSeed = options.firstSeed;
  for (size_t i = 0; i < files.size(); ++i) {
    LevelBalance& level = data.levels.emplace_back();
    level.level = static_cast<int>(i) + 1;
    level.name = files[i].name;
  }

  LevelCheckOptions check;
  // With one seed, the median read below is simply the fuel of that single run.
  check.seeds = 1;
  check.kinds = {UpgradeKind::None, UpgradeKind::Everything};
  data.purchases = PurchaseList();
  for (int i = 0; i < options.campaigns; ++i) {
    const std::vector<CampaignRun> runs =
        PlayOneCampaign(static_cast<int>(files.size()), options.firstSeed + static_cast<uint32_t>(i));
    Gather(runs, data.levels, data.finishedAll);
    GatherPurchases(runs, data.purchases);
    if (progress) progress(BalanceStage::kCampaigns, i + 1, options.campaigns);
  }

  auto checked = CheckLevels(
      check,
      [&](int done, int total) {
        if (progress) progress(BalanceStage::kLevelRuns, done, total);
      },
      error);
  for (const LevelResult& level : checked) {
    LevelBalance& balance = data.levels[level.level - 1];
    auto fuel = [&level](UpgradeKind kind) -> std::optional<double> {
      const LevelStateResult* state = level.State(kind);
      // No value, rather than 0, lets the page tell a car that ran dry from one that reached the
      // gate with an empty tank.
      if (!state || state->completed == 0) return std::nullopt;
      return state->fuelAtGate.median;
    };
    balance.fuelWithNone = fuel(UpgradeKind::None);
    balance.fuelWithEverything = fuel(UpgradeKind::Everything);
  }
  return data;
}

}  // namespace app
