// The campaign: the bot plays the ten levels through the UI from an empty store, buying upgrades,
// opening chests and going through the pay-outs, with the books balanced after every run; the
// whole campaign of fifty levels within its limits; a bot that has bought everything finishes each
// level at the first try; and the command's output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance/campaign.h"
#include "app/cli/command_line.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/preferences.h"
#include "game/core/GameManager.h"
#include "support/temp_folder.h"

namespace {

// Each test gets its own temp data folder, store and reset game statics. Play runs a campaign over
// that store and fills `runs` through its callback, so a test can check the summary against the
// single runs it was made from.
class CampaignTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so folder.Path() is already valid. The resets
  // clear static state that an earlier test in the same process would otherwise hand on.
  CampaignTest() {
    engine::DataFolder::SetOverride(folder.Path());
    engine::Analytics::ResetForTests();
    game::GameManager::ResetForTests();
    content::LevelLibrary::ResetForTests();
  }
  // This body runs before the members are destroyed, so the override is gone before `folder` is.
  ~CampaignTest() override { engine::DataFolder::ResetForTests(); }

  // The engine lives for this call only; what remains afterwards is the summary, `prefs` and
  // `runs`. The list is appended to and not cleared, so a second Play in one test would mix two
  // campaigns.
  app::CampaignSummary Play(const app::CampaignOptions& options) {
    engine::Engine engine;
    engine.SetPrefs(&prefs);
    content::RegisterScenes(engine);
    return app::PlayCampaign(engine, options, [this](const app::CampaignRun& run) { runs.push_back(run); });
  }

  test::TempFolder folder;
  engine::Preferences prefs;
  // One entry per run in the order played; the tests rely on this for front() and back().
  std::vector<app::CampaignRun> runs;
};

TEST_F(CampaignTest, FromAnEmptyStoreTheBotFinishesTheTenLevelsWithinFortyRunsAndTheBooksBalance) {
  const app::CampaignSummary summary = Play({});
  ASSERT_TRUE(content::LevelLibrary::error().empty()) << content::LevelLibrary::error();
  EXPECT_TRUE(summary.goalReached) << summary.ToLine();
  EXPECT_LE(summary.runs, 40);
  EXPECT_TRUE(summary.booksBalanced) << summary.stopped;
  EXPECT_EQ(summary.reachedLevel, 11);
  // A set, so a level counts once however often it was run: ten entries mean ten different levels.
  std::set<int> completed;
  int payouts = 0, upgrades = 0;
  for (const auto& run : runs) {
    EXPECT_TRUE(run.booksBalanced()) << run.ToLine();
    // Compares two booleans, so it fails both ways: a completed run with an empty tank, and an
    // uncompleted one with fuel left.
    EXPECT_EQ(run.fuelLeft > 0.0f, run.result == "completed")
        << "fuel at the gate, none short of it: " << run.ToLine();
    if (run.result == "completed") completed.insert(run.level);
    if (run.payout > 0) {
      ++payouts;
      EXPECT_EQ(run.level % 3, 0) << "chest rooms after levels 3, 6 and 9: " << run.ToLine();
      EXPECT_GE(run.chestPrizes.size(), 3u) << "three keys at least";
    }
    // Assigned, not added up: after the loop it holds the upgrade levels of the last run.
    upgrades = run.fuelTank + run.gun + run.armor + run.transmission;
  }
  EXPECT_EQ(completed.size(), 10u);
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs.front().nextPrice, 100) << "the cheapest upgrade left when the first run began";
  EXPECT_EQ(payouts, 3);
  EXPECT_GT(upgrades, 0) << "the bot spends its coins";
  EXPECT_EQ(summary.coinTotal, prefs.GetInt("Coin"));
  // Holds without an opening balance because the store began empty. With 500 collected, 120 paid
  // out, 50 from daily chests and 400 spent, the total must be 270.
  EXPECT_EQ(summary.coinTotal, summary.collected + summary.payout + summary.dailyChests - summary.spent);
}

// The whole campaign for one seed, as the balance is tuned for every seed: level 51 is reached,
// no level takes more than eight tries, something is still for sale in every run before level 45,
// and by the end two vehicles beyond the first are owned.
TEST_F(CampaignTest, FromAnEmptyStoreTheBotFinishesTheFiftyLevelsWithinTheCampaignsLimits) {
  app::CampaignOptions options;
  options.seed = 1;
  // One past the last level: reaching 51 means that level 50 was finished.
  options.untilLevel = 51;
  // Well above the 220 runs accepted below, so a campaign that is merely slow still reaches its
  // goal and fails on its run count.
  options.runs = 400;
  const app::CampaignSummary summary = Play(options);
  ASSERT_TRUE(content::LevelLibrary::error().empty()) << content::LevelLibrary::error();
  ASSERT_TRUE(summary.goalReached) << summary.ToLine();
  EXPECT_TRUE(summary.booksBalanced) << summary.stopped;
  EXPECT_GT(summary.runs, 55) << "some levels take more than one try";
  EXPECT_LE(summary.runs, 220);
  std::map<int, int> tries;
  for (const auto& run : runs) {
    EXPECT_TRUE(run.booksBalanced()) << run.ToLine();
    // A missing level starts at zero, so the map ends with one entry per level played. Its size
    // must be exactly 50, which also shows that no run was played on level 51.
    ++tries[run.level];
    if (run.level < 45) {
      EXPECT_GT(run.nextPrice, 0) << "nothing left to buy: " << run.ToLine();
    }
  }
  EXPECT_EQ(tries.size(), 50u);
  for (const auto& [level, count] : tries) EXPECT_LE(count, 8) << "level " << level;
  ASSERT_FALSE(runs.empty());
  // The first vehicle is counted too, so 3 means two more were bought.
  EXPECT_GE(runs.back().vehiclesOwned, 3);
  EXPECT_EQ(summary.coinTotal, summary.collected + summary.payout + summary.dailyChests - summary.spent);
}

// Puts the upgrades straight into the store instead of earning them. The level indices and the
// values that go with them are separate keys, so both are written, and before Play, which hands
// the store to the engine.
TEST_F(CampaignTest, WithEverythingBoughtEveryLevelIsFinishedAtTheFirstTry) {
  const struct {
    const char* key;
    int value;
  } levels[] = {{"FuelTankIdx", 1}, {"GunIdx", 1}, {"ArmorIdx", 2}, {"TransmissionIdx", 3}};
  for (auto [key, value] : levels) prefs.SetInt(key, value);
  prefs.SetFloat("CarSpeed", 23.0f);
  prefs.SetFloat("FuelSpeed", 0.04f);
  prefs.SetFloat("ArmorZombie", 0.2f);
  prefs.SetFloat("ArmorObstacle", 1.5f);
  const app::CampaignSummary summary = Play({});
  EXPECT_TRUE(summary.goalReached) << summary.ToLine();
  // Ten runs for ten levels leaves no room for a second try.
  EXPECT_EQ(summary.runs, 10);
  EXPECT_EQ(summary.failed, 0);
  for (const auto& run : runs) EXPECT_EQ(run.result, "completed") << run.ToLine();
}

// Goes through the command line instead of Play, so the temp folder is passed as --data-dir and
// the results are read from the printed text, not from `runs`.
TEST_F(CampaignTest, TheCommandPrintsOneJsonLinePerRunAndASummary) {
  // Must outlive `argv`, which holds a bare pointer into this string.
  const std::string dir = folder.Path().string();
  std::vector<const char*> argv = {"horde-highway", "campaign",   "--runs",   "2",
                                   "--json",        "--data-dir", dir.c_str()};
  testing::internal::CaptureStdout();
  const int exit = app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
  std::istringstream out(testing::internal::GetCapturedStdout());
  EXPECT_EQ(exit, 3) << "two runs do not reach level 11";
  std::vector<nlohmann::json> lines;
  // Keeps only lines that start with a brace, so other output is passed over. A broken JSON line
  // throws in parse and fails the test.
  for (std::string line; std::getline(out, line);)
    if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line));
  // Two runs and the summary; stops here otherwise, because the checks below index all three
  // lines.
  ASSERT_EQ(lines.size(), 3u);
  for (const char* field : {"run", "level", "result", "coins_collected", "payout", "daily_chest", "spent",
                            "coin_total", "fuel_tank", "gun", "armor", "transmission", "vehicle",
                            "vehicles_owned", "chest_prizes", "fuel_left", "next_price", "sim_seconds"})
    EXPECT_TRUE(lines[0].contains(field)) << field;
  EXPECT_EQ(lines[1]["run"], 2);
  EXPECT_TRUE(lines[2]["summary"].get<bool>());
  EXPECT_TRUE(lines[2]["books_balanced"].get<bool>());
  EXPECT_FALSE(lines[2]["goal_reached"].get<bool>());
  // The summary must close on the total of the last run, with no coins moved in between.
  EXPECT_EQ(lines[2]["coin_total"], lines[1]["coin_total"]);
}

}  // namespace
