// The balance report: the numbers gathered from campaigns per level, and the command's page:
// self-contained, six charts each with its reading and a table (of the levels, or the purchases).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/balance/balance_data.h"
#include "app/balance/balance_page.h"
#include "game/vehicle/Vehicles.h"
#include "support/command_runner.h"
#include "support/run_fixture.h"

namespace {

using BalanceReportTest = test::RunFixture;

// The search resumes one character past each hit, not past its end, so overlapping matches count
// too: "aa" is found twice in "aaa". The markup fragments counted below cannot overlap themselves,
// so for them the result is the plain number of occurrences.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

// Gathers the data once and checks it first, then renders that same data, so the page's counts can
// be worked out from figures already verified.
TEST_F(BalanceReportTest, TwoCampaignsAreGatheredPerLevel) {
  FirstShippedLevels(10);  // the first release's levels: the report's mechanics, at a tenth of the time
  app::BalanceOptions options;
  options.campaigns = 2;
  // The last step and the steps in all of each stage.
  std::map<app::BalanceStage, std::pair<int, int>> reached;
  std::string error;
  const auto data = app::CollectBalance(
      options,
      [&](app::BalanceStage stage, int step, int all) {
        // Each call overwrites the stage's pair, so only the last report survives. A stage that
        // never reports reads back as (0, 0) from the map and fails the comparison below.
        reached[stage] = {step, all};
      },
      &error);
  // Fatal, because everything after it dereferences `data`.
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(reached[app::BalanceStage::kCampaigns], std::make_pair(2, 2)) << "the runs asked for";
  // The 2 stands for the two ways of driving a level, not for the two campaigns: ten levels give
  // 20 runs.
  const int levelRuns = 2 * static_cast<int>(data->levels.size());
  EXPECT_EQ(reached[app::BalanceStage::kLevelRuns], std::make_pair(levelRuns, levelRuns))
      << "each level driven with none and with everything";
  EXPECT_EQ(data->finishedAll, 2);
  // Fatal as well, since `front()`, `back()` and the fixed indexes below need the levels to be
  // there.
  ASSERT_EQ(data->levels.size(), 10u);
  for (const app::LevelBalance& level : data->levels) {
    EXPECT_EQ(level.coinsEarned.size(), 2u) << level.level;
    EXPECT_EQ(level.finishedInRun.size(), 2u) << level.level;
    EXPECT_EQ(level.fuelAtGate.size(), 2u) << level.level;
    EXPECT_TRUE(level.fuelWithEverything) << level.level;
    for (double fuel : level.fuelAtGate) EXPECT_GT(fuel, 0.0) << "the finishing run reached the gate";
    // The finishing try is one of all the tries, so the total can equal its time, when the first
    // try succeeds, but never fall below it.
    for (size_t i = 0; i < 2; ++i) EXPECT_GE(level.allTriesSeconds[i], level.finishingSeconds[i]);
  }
  const app::LevelBalance& first = data->levels.front();
  EXPECT_EQ(first.name, "First Drive");
  // One entry per campaign: both finish in run 1, which agrees with the `firstTryFinished` of 2
  // checked below.
  EXPECT_EQ(first.finishedInRun, (std::vector<double>{1.0, 1.0}));
  EXPECT_EQ(first.coinsEarned, (std::vector<double>{50.0, 50.0}))
      << "five zombies at 10 coins, no chest room";
  EXPECT_EQ(first.nextPrice, (std::vector<double>{100.0, 100.0}))
      << "the gearbox and the armour cost 100 first";
  EXPECT_EQ(first.firstTryFinished, 2);
  // Four rows come before the vehicles, with the gearbox last of them at index 3, and all vehicles
  // but one have a row. The size must hold before index 3 and `back()` are read.
  ASSERT_EQ(data->purchases.size(), 4u + game::kVehicles.size() - 1);
  EXPECT_EQ(data->purchases[3].name, "gearbox");
  EXPECT_FALSE(data->purchases[3].boughtBy.empty()) << "the gearbox is bought out within ten levels";
  EXPECT_TRUE(data->purchases.back().boughtBy.empty()) << "the war rig is far beyond ten levels";
  EXPECT_TRUE(first.fuelWithNone) << "the first level needs no upgrade";
  EXPECT_FALSE(data->levels.back().fuelWithNone) << "the last level does";
  // Indexes are one below level numbers, so this compares level 3 with level 2, in the first
  // campaign only.
  EXPECT_GT(data->levels[2].coinsEarned[0], data->levels[1].coinsEarned[0])
      << "the chest room pays after level 3";

  const std::string page = app::BalancePage(*data);
  // `rfind` with position 0 can match only at the very start, which makes it a prefix test.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(Count(page, "<svg "), 6u);
  EXPECT_EQ(Count(page, "<p class=\"reading\">"), 6u);
  EXPECT_EQ(Count(page, "<table>"), 6u);
  // Five level tables of 11 rows make 55, and the purchase table adds its head and its rows. Only
  // a bare `<tr>` is counted, so giving a row an attribute would change the sum.
  EXPECT_EQ(Count(page, "<tr>"), 5u * 11u + 1u + data->purchases.size())
      << "a head and ten levels in each level table, a head and a row per purchase in the last";
  for (const char* title :
       {"Coins earned per level against the price of the next purchase",
        "Fuel margin per level, with and without upgrades", "Runs needed to reach each level",
        "First-try rate per level", "What was bought when", "Time per level"})
    EXPECT_NE(page.find(title), std::string::npos) << title;
  // The surrounding `>` and `</text>` tie each match to the end of a text element, so the same
  // words in a reading or a table do not satisfy it.
  for (const char* axis :
       {">coins</text>", ">fuel left at the gate (share of a full tank)</text>",
        ">runs until the level is finished</text>", ">campaigns that finish it at the first try (%)</text>",
        ">level of the first run with it</text>", ">simulated seconds</text>"})
    EXPECT_NE(page.find(axis), std::string::npos) << axis;
  EXPECT_NE(page.find("of the campaigns finish a level at the first try; level <b>"), std::string::npos)
      << "the first-try chart's reading names the hardest level";
  EXPECT_EQ(page.find("No level was played."), std::string::npos);
  EXPECT_NE(page.find("2 campaigns (seeds 1 to 2)"), std::string::npos);
  EXPECT_NE(page.find("2 of 2 finished all 10 levels"), std::string::npos);
}

// Uses hand-made data, so the expected sentence follows from three numbers: 2, 1 and 2 of 2
// campaigns give 100%, 50% and 100%, whose mean of 83.3% is shown as 83%, with level 2 the lowest.
TEST(BalancePageTest, TheFirstTryReadingNamesTheHardestLevel) {
  app::BalanceData data;
  data.campaigns = 2;
  for (int finished : {2, 1, 2}) {
    app::LevelBalance& level = data.levels.emplace_back();
    // The new element is already counted, so the levels are numbered 1, 2 and 3.
    level.level = static_cast<int>(data.levels.size());
    // Two entries, to match `campaigns`.
    level.coinsEarned = {100.0, 100.0};
    level.firstTryFinished = finished;
  }
  const std::string page = app::BalancePage(data);
  EXPECT_NE(
      page.find("On average <b>83%</b> of the campaigns finish a level at the first try; level <b>2</b> "
                "is the hardest, at <b>50%</b>."),
      std::string::npos)
      << page.substr(page.find("First-try rate per level"), 400);
}

TEST_F(BalanceReportTest, TheCommandWritesOneSelfContainedPageAndNoBarOffATerminal) {
  FirstShippedLevels(10);
  const std::string out = (folder.Path() / "report.html").string();
  const test::CommandOutcome made = test::RunCommand({"report", "balance", "--runs", "1", "--out", out});
  EXPECT_EQ(made.exit, 0) << made.err;
  // The whole output is compared, so an extra line would fail, as would a change to the fixed
  // plural in "1 campaigns".
  EXPECT_EQ(made.out, out + ": 1 campaigns, 1 finished all 10 levels\n");
  EXPECT_EQ(made.err, "") << "the progress bar is for terminals only";

  const std::string page = test::ReadBytes(out);
  EXPECT_NE(page.find("</html>"), std::string::npos);
  for (const char* outside : {"<script", "src=", "href=", "<link", "@import", "url("})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside << ": the page needs nothing else";
  // Also catches an address written as plain text, which the fragments above would miss.
  EXPECT_EQ(Count(page, "http"), 6u) << "only the SVG namespace, once per chart";

  // The folder `no-folder` is not created here, so the file cannot be opened for writing.
  const std::string nowhere = (folder.Path() / "no-folder" / "report.html").string();
  const test::CommandOutcome unwritable =
      test::RunCommand({"report", "balance", "--runs", "1", "--out", nowhere});
  EXPECT_EQ(unwritable.exit, 1);
  // Only the start is compared; what follows the last colon is left open.
  EXPECT_EQ(unwritable.err.rfind("horde-highway: cannot write " + nowhere + ": ", 0), 0u)
      << "said before any campaign is played";
}
