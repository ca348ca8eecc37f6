// The level checker's runs: the upgrade states first, then every level, state and seed.
#include "app/balance/levels_check.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <memory>

#include "app/run/session_end.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"
#include "game/core/Data.h"

namespace app {

namespace {

/// Each run on an engine of its own, so that it plays as in a process of its own whatever ran
/// before (the fixed steps' phase, for one, follows the engine's whole past).
LevelStateResult PlayLevel(int level, UpgradeKind kind, const UpgradeState& upgrades, int seeds,
                           const std::function<void()>& afterRun) {
  LevelStateResult result;
  result.kind = kind;
  result.upgrades = upgrades;
  std::vector<double> fuel, coins, kills, seconds;
  for (int seed = 1; seed <= seeds; ++seed) {
    // A fresh copy for each seed, so no run sees the coins or purchases that an earlier one
    // stored.
    engine::PrefEntries entries = upgrades;
    entries[std::string(game::DataKey(game::Data::Level))] = level;
    // Declared before the engine, which holds a pointer to it: locals are destroyed in reverse
    // order, so the store outlives the engine.
    engine::Preferences store(std::make_unique<engine::MemoryPrefsBackend>(entries));
    engine::Engine engine;
    engine.SetPrefs(&store);
    content::RegisterScenes(engine);
    RunOptions options;
    options.seed = static_cast<uint32_t>(seed);
    RunSummary run = RunHeadless(engine, options);
    // The scene goes with its teardown while its store is still there.
    EndSession(engine);
    // Only completed runs add to the fuel spread. With two of three seeds completed it covers two
    // values, and the failed run does not pull it towards 0.
    if (run.result == "completed") {
      ++result.completed;
      fuel.push_back(run.fuelLeft);
    }
    coins.push_back(run.coinsCollected);
    kills.push_back(run.zombiesKilled);
    seconds.push_back(run.simSeconds);
    // Moved into the result last, after its numbers have been copied into the lists above.
    result.runs.push_back(std::move(run));
    afterRun();
  }
  // The fuel list is empty when no seed reached the gate, while the other three lists hold one
  // value per seed.
  result.fuelAtGate = SpreadOf(fuel);
  result.coins = SpreadOf(coins);
  result.kills = SpreadOf(kills);
  result.seconds = SpreadOf(seconds);
  return result;
}

std::string Results(const LevelStateResult& state) {
  std::vector<std::string> results;
  for (const RunSummary& run : state.runs) results.push_back(run.result);
  return fmt::format("{}", fmt::join(results, ", "));
}

// Adds a sentence per broken rule and does not stop at the first, so level 1 can collect two. A
// state that was not played gives null from State and is not judged.
void Judge(LevelResult& level) {
  const std::string where = fmt::format("level {} ({})", level.level, level.file);
  // One missed seed is enough: 2 of 3 runs completed is already a failure.
  if (const LevelStateResult* all = level.State(UpgradeKind::Everything);
      all && all->completed < static_cast<int>(all->runs.size()))
    level.failures.push_back(
        fmt::format("{} is not completed with everything bought: {} of {} runs reached the "
                    "gate ({})",
                    where, all->completed, all->runs.size(), Results(*all)));
  if (const LevelStateResult* none = level.State(UpgradeKind::None);
      level.level == 1 && none && none->completed < static_cast<int>(none->runs.size()))
    level.failures.push_back(
        fmt::format("{} needs an upgrade: without any, {} of {} runs reached the gate ({})", where,
                    none->completed, none->runs.size(), Results(*none)));
}

}  // namespace

const char* UpgradeKindName(UpgradeKind kind) {
  switch (kind) {
    case UpgradeKind::None:
      return "none";
    case UpgradeKind::Campaign:
      return "campaign";
    case UpgradeKind::Everything:
      return "everything";
  }
  return "?";
}

// The pointer leads into `states` and holds only until that vector changes. Null means the kind
// was not among those played.
const LevelStateResult* LevelResult::State(UpgradeKind kind) const {
  for (const LevelStateResult& state : states)
    if (state.kind == kind) return &state;
  return nullptr;
}

std::vector<LevelResult> CheckLevels(const LevelCheckOptions& options, const CheckProgress& progress,
                                     std::string* error) {
  // Read before the first run, so that no run spends frames on it in the loading scene.
  if (!content::LevelLibrary::LoadAll()) {
    if (error) *error = content::LevelLibrary::error();
    return {};
  }
  const auto& levels = content::LevelLibrary::levels();
  const int count = static_cast<int>(levels.size());
  // Working out the campaign's upgrades is skipped unless that state was asked for.
  auto wants = [&](UpgradeKind kind) {
    return std::find(options.kinds.begin(), options.kinds.end(), kind) != options.kinds.end();
  };
  // Sized for all levels even when it stays unfilled, so that index level - 1 exists in either
  // case.
  std::vector<UpgradeState> campaign(levels.size());
  UpgradeState everything;
  if (wants(UpgradeKind::Campaign)) campaign = CampaignUpgradesByLevel(count, options.campaignSeed);
  if (wants(UpgradeKind::Everything)) everything = EverythingBought();

  // Ten levels under three states with three seeds make 90 runs, the total that each progress call
  // reports.
  const int total = count * static_cast<int>(options.kinds.size()) * options.seeds;
  int done = 0;
  auto afterRun = [&] {
    if (progress) progress(++done, total);
  };
  std::vector<LevelResult> results;
  for (int level = 1; level <= count; ++level) {
    LevelResult result;
    result.level = level;
    // Levels count from 1 and the library's vector from 0.
    result.file = levels[level - 1].file.filename().string();
    result.name = levels[level - 1].name;
    for (UpgradeKind kind : options.kinds) {
      // The last arm is a temporary, so the whole expression yields a temporary copy, which the
      // const reference keeps alive until the end of the loop body.
      const UpgradeState& upgrades = kind == UpgradeKind::Campaign     ? campaign[level - 1]
                                     : kind == UpgradeKind::Everything ? everything
                                                                       : UpgradeState();
      result.states.push_back(PlayLevel(level, kind, upgrades, options.seeds, afterRun));
    }
    // Needs the states complete, since it looks them up by kind; it runs before the result is
    // moved away.
    Judge(result);
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace app
