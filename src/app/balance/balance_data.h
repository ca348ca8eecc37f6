// The numbers behind the balance report: many campaigns from an empty store with different seeds,
// gathered per level, and the fuel at each level's gate with no upgrades and with everything.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct BalanceOptions {
  int campaigns = 20;
  uint32_t firstSeed = 1;  // campaign i plays with seed firstSeed + i
};

/// One level, over the campaigns. Each list holds one value per campaign that got that far.
struct LevelBalance {
  int level = 0;
  std::string name;
  /// Coins collected in every try at the level, and the chest pay-out after it.
  std::vector<double> coinsEarned;
  /// The price of the cheapest upgrade or vehicle still for sale at the first try (campaigns with one
  /// left).
  std::vector<double> nextPrice;
  /// Fuel at the gate in the run that finished the level (share of a full tank).
  std::vector<double> fuelAtGate;
  /// The run, counted from the campaign's first, that finished the level.
  std::vector<double> finishedInRun;
  /// Campaigns that needed more than one try, and those whose first try finished it.
  int retried = 0;
  int firstTryFinished = 0;
  /// Simulated seconds from the home screen to the next, of the finishing run and of every try.
  std::vector<double> finishingSeconds;
  std::vector<double> allTriesSeconds;
  /// Fuel at the gate with the steering bot alone; nothing when it did not reach the gate.
  std::optional<double> fuelWithNone;
  std::optional<double> fuelWithEverything;
};

/// Something to buy: an upgrade (at its top level) or a vehicle, and the level of each campaign's
/// first run with it (campaigns that never bought it are left out).
struct Purchase {
  std::string name;
  std::vector<double> boughtBy;
};

struct BalanceData {
  int campaigns = 0;
  uint32_t firstSeed = 1;
  /// Campaigns that finished every level.
  int finishedAll = 0;
  std::vector<LevelBalance> levels;
  /// The four upgrades, then the garage's vehicles beyond the first, in the order of the shop.
  std::vector<Purchase> purchases;
};

/// The stages of the collection, in order: the campaigns asked for, then the level runs.
enum class BalanceStage { kCampaigns, kLevelRuns };
/// Called after each campaign and each level run with its stage, the steps done in it and the
/// stage's steps in all (the campaigns: as many as asked for).
using BalanceProgress = std::function<void(BalanceStage stage, int done, int total)>;

/// Plays the campaigns and the level runs (each on an engine of its own, with a memory store).
/// Nothing, with `error`, when the level files cannot be read.
std::optional<BalanceData> CollectBalance(const BalanceOptions& options, const BalanceProgress& progress,
                                          std::string* error);

}  // namespace app
