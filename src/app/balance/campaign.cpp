// The campaign's loop: boot, runs, the books after each run, the summary.
#include "app/balance/campaign.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/balance/campaign_bot.h"
#include "app/run/headless_frames.h"
#include "app/run/headless_run.h"
#include "app/run/session_end.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/math/random.h"
#include "engine/prefs/preferences.h"
#include "game/core/Calendar.h"
#include "game/core/GameManager.h"
#include "game/core/StoredValues.h"
#include "game/economy/EconomyTuning.h"
#include "game/vehicle/Vehicles.h"

namespace app {

namespace {

// Plays the campaign on one engine: PlayCampaign boots to the game scene with the bot as the input
// source, then plays runs one after another until a stop condition holds. For each run it sets the
// calendar's date, lets PlayRun step frames until the load after play, and saves the store.
// Progress passes from run to run through the engine's preferences, while the bot lives for the
// whole campaign and tallies what it sees on screen. The books set those two against each other:
// ExpectedTotal carries a purse forward from the tally, and it must equal the stored one.
constexpr double kBootSeconds = 30.0;

double Rounded(double seconds) {
  return std::round(seconds * 100.0) / 100.0;
}

// The store holds the index of the last upgrade bought, so -1 gives 0 purchases and 2 gives 3.
int Purchases(engine::Engine& engine, game::StoredKey level) {
  return game::ReadStoredInt(engine.prefs(), level) + 1;
}

/// Frames until the game scene is up; false when it never comes (bad level files).
bool Boot(engine::Engine& engine, CampaignBot& bot) {
  engine.scenes().LoadScene(content::kLoadingSceneIndex);
  RunHeadlessFrames(engine, HeadlessFrames(kBootSeconds), [&] {
    bot.Observe();
    return engine.scenes().activeIndex() != content::kGameSceneIndex;
  });
  // The frame loop also stops when its 30 simulated seconds run out, so the scene is tested again
  // here; the library's error is tested too, because reaching the scene alone does not prove that
  // the level files were read.
  return content::LevelLibrary::error().empty() && engine.scenes().activeIndex() == content::kGameSceneIndex;
}

/// The date `days` after the campaign's first day, as yyyymmdd.
int DateAfter(int days) {
  namespace chrono = std::chrono;
  // Adding days to a sys_days value lets the calendar carry over months and leap years: 0 days
  // gives 20270101 and 31 days gives 20270201.
  const chrono::year_month_day date{chrono::sys_days{chrono::year{2027} / 1 / 1} + chrono::days{days}};
  return static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(date.day()));
}

/// One run, from the home screen to the load of the game scene after play; a load before play
/// (the daily chest's room ends in one) is part of it.
CampaignRun PlayRun(engine::Engine& engine, CampaignBot& bot, const CampaignOptions& options) {
  CampaignRun run;
  // Read before the first frame of the run, so it names the level about to be played even if
  // completing it moves the number on.
  run.level = game::GameManager::Level;
  // Also means "not decided yet": the checks in the loop write a result only while this value
  // stands, so the first outcome sticks.
  run.result = "timeout";
  int load = engine.scenes().loadCount();
  const double start = engine.time().time();
  bool ended = false, played = false;
  RunHeadlessFrames(engine, UINT64_MAX, [&] {
    // A load after play closes the run. A load before play only becomes the new count to compare
    // with, and the same run goes on.
    if (engine.scenes().loadCount() != load) {
      if (played) {
        ended = true;
        return false;
      }
      load = engine.scenes().loadCount();
    }
    bot.Observe();
    if (game::GameManager::IsPlaying()) {
      // Taken on the first playing frame, since the bot may still buy a vehicle and change to it
      // on the home screen.
      if (!played)
        run.vehicle = game::kVehicles[static_cast<size_t>(game::garage::Driven(engine.prefs()))].id;
      played = true;
    }
    // True for one frame at most, so the fuel is read when completion is first seen and not later.
    if (run.result == "timeout" && game::GameManager::IsCompleted()) {
      run.result = "completed";
      run.fuelLeft = FuelLeft(engine);
    }
    if (run.result == "timeout" && game::GameManager::IsGameOver()) run.result = "game_over";
    // The frame limit is UINT64_MAX, so simulated time is what stops a run in which the closing
    // load never comes.
    return engine.time().time() - start < options.maxRunSeconds;
  });
  // An outcome without the closing load does not count: a completed level whose chest room is
  // never left is a timeout too.
  if (!ended) run.result = "timeout";
  // The tally has to be read before another frame runs, because the bot's Sample clears it once it
  // sees the new load.
  const CampaignBot::Tally& tally = bot.tally();
  run.coinsCollected = tally.coinsLanded * game::tuning::kCoinValue;
  run.payout = tally.payout;
  run.dailyChest = tally.daily;
  run.spent = tally.spent;
  run.nextPrice = tally.nextPrice;
  // The map is ordered by chest index, so the amounts come in that order and not in the order of
  // opening. They are the amounts shown, before the wallet's multiplier.
  for (const auto& [chest, amount] : tally.prizes) run.chestPrizes.push_back(amount);
  run.simSeconds = engine.time().time() - start;
  run.coinTotal = game::ReadStoredInt(engine.prefs(), "Coin");
  run.fuelTank = Purchases(engine, "FuelTankIdx");
  run.gun = Purchases(engine, "GunIdx");
  run.armor = Purchases(engine, "ArmorIdx");
  run.transmission = Purchases(engine, "TransmissionIdx");
  run.vehiclesOwned = game::garage::OwnedCount(engine.prefs());
  run.date = game::Calendar::Today();
  return run;
}

/// The total after `run`, counted in 64 bits and held within the range of int as the store holds
/// it: the purchases come before the coins of the run, so only the coins can meet the top, and a
/// full purse stays full.
int ExpectedTotal(int before, const CampaignRun& run) {
  // The first operand is 64 bits wide, so the whole sum is. A purse of 100 with 50 spent, 70
  // collected and a payout of 30 gives 150.
  const std::int64_t total =
      std::int64_t{before} - run.spent + run.coinsCollected + run.payout + run.dailyChest;
  return static_cast<int>(
      std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

CampaignSummary PlayCampaign(engine::Engine& engine, const CampaignOptions& options,
                             const std::function<void(const CampaignRun&)>& onRun) {
  CampaignSummary summary;
  engine::Random::Seed(options.seed);
  CampaignBot bot(engine);
  // The bot is a local of this function, so both ways out take it off the engine again; otherwise
  // the engine would keep a pointer to a destroyed object.
  engine.input().SetSource(&bot);
  const double started = engine.time().time();
  if (!Boot(engine, bot)) {
    summary.stopped = content::LevelLibrary::error().empty() ? "the game scene did not load"
                                                             : content::LevelLibrary::error();
    engine.input().SetSource(nullptr);
    return summary;
  }
  // Read from the store only once. From here on the expected total grows from itself, so an error
  // in the stored total cannot slip into the next expectation.
  int expected = game::ReadStoredInt(engine.prefs(), "Coin");
  for (int number = 1; number <= options.runs; ++number) {
    // Integer division groups the runs into days: with 8 runs a day, runs 1 to 8 fall on day 0 and
    // run 9 on day 1. The max keeps a setting of 0 from dividing by zero.
    game::Calendar::SetToday(DateAfter((number - 1) / std::max(1, options.runsPerDay)));
    CampaignRun run = PlayRun(engine, bot, options);
    run.run = number;
    expected = ExpectedTotal(expected, run);
    run.expectedTotal = expected;
    if (!engine.prefs().Save() || engine.prefs().SavingFails()) summary.saved = false;

    // The run is counted and handed to onRun before the checks that may stop the campaign, so a
    // failing run is in the totals as well.
    ++summary.runs;
    if (run.result == "completed") ++summary.completed;
    if (run.result == "game_over") ++summary.failed;
    summary.collected += run.coinsCollected;
    summary.payout += run.payout;
    summary.dailyChests += run.dailyChest;
    summary.spent += run.spent;
    if (onRun) onRun(run);
    if (!run.booksBalanced()) {
      summary.booksBalanced = false;
      summary.stopped = fmt::format("the books do not balance after run {}: stored {}, expected {}", number,
                                    run.coinTotal, run.expectedTotal);
      break;
    }
    if (run.result == "timeout") {
      summary.stopped = fmt::format("run {} did not end within {:.0f} s", number, options.maxRunSeconds);
      break;
    }
    // Tested after a run, so a store already at the goal still plays one.
    if (game::ReadStoredInt(engine.prefs(), "Level") >= options.untilLevel) break;
  }
  // The session ends before the last save and before the final reads, so whatever the teardown
  // stores is covered by both.
  EndSession(engine);
  if (!engine.prefs().Save() || engine.prefs().SavingFails()) summary.saved = false;
  game::Calendar::SetClock({});
  summary.reachedLevel = game::ReadStoredInt(engine.prefs(), "Level");
  summary.goalReached = summary.reachedLevel >= options.untilLevel;
  summary.coinTotal = game::ReadStoredInt(engine.prefs(), "Coin");
  summary.simSeconds = engine.time().time() - started;
  engine.input().SetSource(nullptr);
  return summary;
}

std::string CampaignRun::ToLine() const {
  return fmt::format(
      "run={} level={} result={} coins_collected={} payout={} daily_chest={} spent={} coin_total={} "
      "fuel_tank={} gun={} armor={} transmission={} vehicle={} vehicles_owned={} chest_prizes=[{}] "
      "fuel_left={:.3f} next_price={} sim_seconds={:.2f}",
      run, level, result, coinsCollected, payout, dailyChest, spent, coinTotal, fuelTank, gun, armor,
      transmission, vehicle, vehiclesOwned, fmt::join(chestPrizes, ","), fuelLeft, nextPrice, simSeconds);
}

std::string CampaignRun::ToJson() const {
  // ordered_json keeps the keys in the order written here; a plain json object would sort them by
  // name.
  nlohmann::ordered_json json = {
      {"run", run},
      {"level", level},
      {"result", result},
      {"coins_collected", coinsCollected},
      {"payout", payout},
      {"daily_chest", dailyChest},
      {"spent", spent},
      {"coin_total", coinTotal},
      {"fuel_tank", fuelTank},
      {"gun", gun},
      {"armor", armor},
      {"transmission", transmission},
      {"vehicle", vehicle},
      {"vehicles_owned", vehiclesOwned},
      {"date", date},
      {"chest_prizes", chestPrizes},
      {"fuel_left", std::round(fuelLeft * 1000.0f) / 1000.0f},
      {"next_price", nextPrice},
      {"sim_seconds", Rounded(simSeconds)},
  };
  return json.dump();
}

std::string CampaignSummary::ToLine() const {
  return fmt::format(
      "summary runs={} completed={} game_over={} reached_level={} goal_reached={} books_balanced={} "
      "coins_collected={} payout={} daily_chests={} spent={} coin_total={} sim_seconds={:.2f} saved={}{}",
      runs, completed, failed, reachedLevel, goalReached, booksBalanced, collected, payout, dailyChests,
      spent, coinTotal, simSeconds, saved, stopped.empty() ? "" : " stopped=\"" + stopped + "\"");
}

std::string CampaignSummary::ToJson() const {
  nlohmann::ordered_json json = {
      {"summary", true},
      {"runs", runs},
      {"completed", completed},
      {"game_over", failed},
      {"reached_level", reachedLevel},
      {"goal_reached", goalReached},
      {"books_balanced", booksBalanced},
      {"coins_collected", collected},
      {"payout", payout},
      {"daily_chests", dailyChests},
      {"spent", spent},
      {"coin_total", coinTotal},
      {"sim_seconds", Rounded(simSeconds)},
      {"saved", saved},
  };
  // The key is there only when the campaign ended early, so a reader can test for its presence.
  if (!stopped.empty()) json["stopped"] = stopped;
  return json.dump();
}

}  // namespace app
