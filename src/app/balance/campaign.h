// The campaign: the campaign bot plays run after run from the stored progress, and after every
// run the books are checked: the stored total must equal the total at the start plus the coins
// collected plus the chest pay-outs minus the upgrades bought.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct CampaignOptions {
  int runs = 40;
  /// The campaign has reached its goal once this level number is stored.
  int untilLevel = 11;
  uint32_t seed = 1;
  /// A run that lasts longer than this (simulated) ends the campaign.
  double maxRunSeconds = 600.0;
  /// The campaign's calendar: a new day, and with it a daily chest, every this many runs.
  int runsPerDay = 8;
};

/// One run: from a load of the game scene (the home screen) to the next load.
struct CampaignRun {
  int run = 0;
  int level = 0;
  std::string result;  // "completed", "game_over" or "timeout"
  int coinsCollected = 0;
  /// The level's chest room, and the daily chest opened before the run.
  int payout = 0;
  int dailyChest = 0;
  /// Upgrades and vehicles bought before the run.
  int spent = 0;
  int coinTotal = 0;
  /// Purchases of each upgrade so far (0 = none).
  int fuelTank = 0, gun = 0, armor = 0, transmission = 0;
  /// The vehicle driven in the run, and how many are owned (the first included).
  std::string vehicle;
  int vehiclesOwned = 1;
  /// The calendar's date of the run.
  int date = 0;
  std::vector<int> chestPrizes;
  /// The fuel gauge when the car went through the gate (0 when it did not).
  float fuelLeft = 0.0f;
  /// The price of the cheapest upgrade or vehicle still for sale when play was pressed (0: all bought).
  int nextPrice = 0;
  double simSeconds = 0.0;
  /// The stored total the books expect after this run.
  int expectedTotal = 0;
  bool booksBalanced() const { return coinTotal == expectedTotal; }

  std::string ToLine() const;
  std::string ToJson() const;
};

struct CampaignSummary {
  int runs = 0;
  int completed = 0;
  int failed = 0;
  int reachedLevel = 0;
  bool goalReached = false;
  bool booksBalanced = true;
  /// Every run's progress reached the store's file; false on a memory store (a folder that is
  /// locked or cannot be written) or when a write failed.
  bool saved = true;
  /// Why the campaign ended early, empty when it did not.
  std::string stopped;
  std::int64_t collected = 0, payout = 0, dailyChests = 0, spent = 0;
  int coinTotal = 0;
  double simSeconds = 0.0;

  std::string ToLine() const;
  std::string ToJson() const;
};

/// Plays the campaign on `engine` (scenes registered, store set), calling `onRun` after each run.
/// Stops at the goal, after `options.runs` runs, at a books mismatch or at a run that times out.
CampaignSummary PlayCampaign(engine::Engine& engine, const CampaignOptions& options,
                             const std::function<void(const CampaignRun&)>& onRun);

}  // namespace app
