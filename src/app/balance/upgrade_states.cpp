// Upgrade states, bought by the campaign's bot.
#include "app/balance/upgrade_states.h"

#include <fmt/format.h>

#include "app/balance/campaign.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"
#include "game/core/Data.h"
#include "game/vehicle/Vehicles.h"

namespace app {

namespace {

// More than every upgrade costs together, far from the largest count.
constexpr int kCoinsForEverything = 1000000000;

// The order is a contract: Purchases returns its counts in it, and DescribeUpgrades reads them by
// position.
constexpr game::Data kUpgradeLevels[] = {game::Data::FuelTankIdx, game::Data::GunIdx, game::Data::ArmorIdx,
                                         game::Data::TransmissionIdx};

}  // namespace

UpgradeState UpgradeValuesOf(const engine::PrefEntries& store) {
  UpgradeState state;
  for (game::Data key : game::kAllData) {
    // Progress and money are left out, so two states compare by what was bought alone.
    if (key == game::Data::Level || key == game::Data::Coin) continue;
    const auto it = store.find(game::DataKey(key));
    // A key the store lacks stays absent instead of getting a default, and Purchases reads that
    // absence as nothing bought.
    if (it != store.end()) state.insert(*it);
  }
  for (const char* key : {"Vehicle", "VehiclesOwned"})
    if (const auto it = store.find(key); it != store.end()) state.insert(*it);
  return state;
}

std::vector<int> Purchases(const UpgradeState& state) {
  std::vector<int> purchases;
  for (game::Data key : kUpgradeLevels) {
    const auto it = state.find(game::DataKey(key));
    const int* level = it == state.end() ? nullptr : std::get_if<int>(&it->second);
    // The stored level counts from 0 for the first purchase: a missing key or one that holds no
    // int gives 0, a stored 0 gives 1, a stored 2 gives 3.
    purchases.push_back(level ? *level + 1 : 0);
  }
  return purchases;
}

std::string DescribeUpgrades(const UpgradeState& state) {
  const std::vector<int> bought = Purchases(state);
  const auto driven = state.find("Vehicle");
  const int* vehicle = driven == state.end() ? nullptr : std::get_if<int>(&driven->second);
  // A missing, non-int or out-of-range index falls back to vehicle 0, so the table is never read
  // outside its bounds.
  const int index = vehicle && *vehicle >= 0 && *vehicle < game::kVehicleCount ? *vehicle : 0;
  return fmt::format("fuel tank {}, guns {}, armour {}, gearbox {}, {}", bought[0], bought[1], bought[2],
                     bought[3], game::kVehicles[static_cast<size_t>(index)].id);
}

UpgradeState EverythingBought() {
  // Declared before the engine, which is given a pointer to it, so the store is destroyed after
  // the engine.
  engine::Preferences store;
  store.SetInt(game::DataKey(game::Data::Coin), kCoinsForEverything);
  engine::Engine engine;
  engine.SetPrefs(&store);
  content::RegisterScenes(engine);
  CampaignOptions options;
  options.runs = 1;  // the bot shops before it presses play
  PlayCampaign(engine, options, nullptr);
  return UpgradeValuesOf(store.Entries());
}

std::vector<UpgradeState> CampaignUpgradesByLevel(int levels, uint32_t seed) {
  engine::Preferences store;
  engine::Engine engine;
  engine.SetPrefs(&store);
  content::RegisterScenes(engine);
  std::vector<UpgradeState> byLevel(static_cast<size_t>(levels));
  std::vector<bool> seen(byLevel.size(), false);
  CampaignOptions options;
  options.seed = seed;
  options.untilLevel = levels + 1;
  options.runs = 10 * levels;
  UpgradeState last;
  PlayCampaign(engine, options, [&](const CampaignRun& run) {
    // Shopping comes before play, so the store holds what this run was played with.
    last = UpgradeValuesOf(store.Entries());
    const size_t index = static_cast<size_t>(run.level - 1);
    // Only the first run at a level is recorded, so purchases made for later tries don't overwrite
    // it. Runs at levels outside the list still update `last`.
    if (run.level >= 1 && index < byLevel.size() && !seen[index]) {
      byLevel[index] = last;
      seen[index] = true;
    }
  });
  // Filled in after the campaign, when `last` is final; without a single run it is an empty state.
  for (size_t i = 0; i < byLevel.size(); ++i)
    if (!seen[i]) byLevel[i] = last;
  return byLevel;
}

}  // namespace app
