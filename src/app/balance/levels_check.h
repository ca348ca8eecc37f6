// The level checker: every level played by the steering bot under the upgrade states a player
// can have by then, with several seeds, summed up per level and state; a level fails when it
// cannot be completed with everything bought, and the first level fails when it needs an upgrade.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/run/headless_run.h"
#include "app/bench/sample_stats.h"
#include "app/balance/upgrade_states.h"

namespace app {

/// The upgrade states, in the order the checker plays and prints them.
enum class UpgradeKind { None, Campaign, Everything };
const char* UpgradeKindName(UpgradeKind kind);  // "none", "campaign", "everything"

struct LevelCheckOptions {
  int seeds = 3;  // seeds 1..seeds
  std::vector<UpgradeKind> kinds = {UpgradeKind::None, UpgradeKind::Campaign, UpgradeKind::Everything};
  /// The campaign whose purchases make the Campaign state plays with this seed.
  uint32_t campaignSeed = 1;
};

/// One level under one upgrade state, over the seeds.
struct LevelStateResult {
  UpgradeKind kind = UpgradeKind::None;
  UpgradeState upgrades;
  std::vector<RunSummary> runs;  // one per seed
  int completed = 0;
  Spread fuelAtGate;  // over the completed runs
  Spread coins, kills, seconds;
};

struct LevelResult {
  int level = 0;
  std::string file;
  std::string name;
  std::vector<LevelStateResult> states;  // in the order of LevelCheckOptions::kinds
  /// What is wrong with the level, one sentence each; empty when it passes.
  std::vector<std::string> failures;

  const LevelStateResult* State(UpgradeKind kind) const;
};

/// Called after each run with the runs done and the runs in all.
using CheckProgress = std::function<void(int done, int total)>;

/// Plays every level of the level library (its folder already set), each run on an engine of its
/// own with a memory store. Nothing, with `error`, when the level files cannot be read.
std::vector<LevelResult> CheckLevels(const LevelCheckOptions& options, const CheckProgress& progress,
                                     std::string* error);

}  // namespace app
