// The level checker: the shipped levels pass under the three upgrade states; a first level that
// needs an upgrade and a level that not even everything bought finishes fail, named; and the
// command's table, JSON and exit codes.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "app/balance/levels_check.h"
#include "content/LevelLibrary.h"
#include "support/command_runner.h"
#include "support/run_fixture.h"

namespace {

// Runs the level checker directly and through its command, on shipped levels and on generated
// roads whose length alone decides which upgrade states reach the gate. DryRoads writes those
// roads into the fixture's temporary folder; a test then hands the folder to LevelLibrary or to
// the command's --levels option. The tests compare run counts, purchases and failure texts per
// level.
class LevelsCheckTest : public test::RunFixture {
 protected:
  // The tests point LevelLibrary's static state at their own levels, so it is reset here before
  // another test reads it.
  ~LevelsCheckTest() override { content::LevelLibrary::ResetForTests(); }

  /// A level folder of straight roads without gas cans, finishing at each of `finishes`. A full
  /// tank lasts about 125 units at the base speed and about 1300 with everything bought (the war
  /// rig driven).
  std::filesystem::path DryRoads(const std::vector<int>& finishes, const std::string& name = "levels") {
    const auto levels = folder.Path() / name;
    std::filesystem::create_directories(levels);
    for (size_t i = 0; i < finishes.size(); ++i) {
      // The road goes on 20 units past the gate, so a finish at 250 gives a length of 270. With no
      // cans, obstacles or zombies, fuel is the only limit on the run.
      const nlohmann::json level = {{"name", "Dry " + std::to_string(i + 1)},
                                    {"length", finishes[i] + 20},
                                    {"restraint", {-4, 4}},
                                    {"finish", {{"z", finishes[i]}}},
                                    {"gas_cans", nlohmann::json::array()},
                                    {"obstacles", nlohmann::json::array()},
                                    {"targets", nlohmann::json::array()},
                                    {"zombies", nlohmann::json::array()}};
      // The stream is a temporary that closes at the end of this statement, so each file is
      // complete before the folder is returned. Index 0 becomes 01.json, the name that the failure
      // messages quote.
      std::ofstream(levels / fmt::format("{:02}.json", i + 1)) << level.dump();
    }
    return levels;
  }
};

}  // namespace

// The first release's ten levels show the checker's states; CI checks the fifty with the command.
TEST_F(LevelsCheckTest, TheFirstShippedLevelsPassUnderEveryUpgradeState) {
  FirstShippedLevels(10);
  app::LevelCheckOptions options;
  // One seed keeps the count simple: 10 levels times 3 upgrade states times 1 seed is the 30 runs
  // expected below.
  options.seeds = 1;
  int runs = 0, total = 0;
  std::string error;
  const auto levels = app::CheckLevels(
      options,
      [&](int done, int all) {
        // Each call overwrites the last, so after the check these hold the final progress report,
        // which must be 30 of 30.
        runs = done;
        total = all;
      },
      &error);
  // A fatal check, because front() and back() below need a list that is not empty.
  ASSERT_EQ(levels.size(), 10u) << error;
  EXPECT_EQ(runs, 30);
  EXPECT_EQ(total, 30);
  for (const app::LevelResult& level : levels) {
    // The message after << is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(level.failures.empty()) << level.failures.front();
    ASSERT_EQ(level.states.size(), 3u);
    EXPECT_EQ(level.State(app::UpgradeKind::Everything)->completed, 1) << "level " << level.level;
    // The order is fuel tank, guns, armour, gearbox, as the command's table spells out in the last
    // test.
    EXPECT_EQ(app::Purchases(level.State(app::UpgradeKind::Everything)->upgrades),
              (std::vector<int>{2, 2, 3, 4}));
    EXPECT_NE(app::DescribeUpgrades(level.State(app::UpgradeKind::Everything)->upgrades).find("warrig"),
              std::string::npos)
        << "everything: the garage's last vehicle too";
  }
  const app::LevelResult& first = levels.front();
  EXPECT_EQ(first.file, "01.json");
  EXPECT_EQ(first.name, "First Drive");
  EXPECT_EQ(first.State(app::UpgradeKind::None)->completed, 1);
  EXPECT_EQ(app::Purchases(first.State(app::UpgradeKind::Campaign)->upgrades), (std::vector<int>{0, 0, 0, 0}))
      << "the campaign has nothing before its first level";
  // Only the sum is checked, so the test does not depend on which upgrade the campaign buys first.
  const std::vector<int> late = app::Purchases(levels.back().State(app::UpgradeKind::Campaign)->upgrades);
  EXPECT_GT(late[0] + late[1] + late[2] + late[3], 0) << "by the last level the campaign has bought upgrades";
  const app::LevelStateResult& everything = *first.State(app::UpgradeKind::Everything);
  EXPECT_GT(everything.fuelAtGate.median, first.State(app::UpgradeKind::None)->fuelAtGate.median)
      << "a bigger tank and a faster car leave more fuel";
}

TEST_F(LevelsCheckTest, AFirstLevelThatNeedsAnUpgradeAndALevelNothingFinishesFailByName) {
  // With about 125 units on a base tank and 1300 with everything, 250 needs upgrades and 1800 is
  // out of reach for both states.
  content::LevelLibrary::SetFolder(DryRoads({250, 1800}));
  app::LevelCheckOptions options;
  // Two seeds make the counts read 0 of 2 and put two outcomes in the brackets of each message.
  options.seeds = 2;
  std::string error;
  const auto levels = app::CheckLevels(options, nullptr, &error);
  ASSERT_EQ(levels.size(), 2u) << error;
  EXPECT_EQ(levels[0].State(app::UpgradeKind::None)->completed, 0);
  EXPECT_EQ(levels[0].State(app::UpgradeKind::Everything)->completed, 2);
  // Exactly one failure is expected, which also guards the index below.
  ASSERT_EQ(levels[0].failures.size(), 1u);
  EXPECT_EQ(
      levels[0].failures[0],
      "level 1 (01.json) needs an upgrade: without any, 0 of 2 runs reached the gate (game_over, game_over)");
  EXPECT_EQ(levels[1].State(app::UpgradeKind::None)->completed, 0) << "only a first level must do without";
  ASSERT_EQ(levels[1].failures.size(), 1u);
  EXPECT_EQ(
      levels[1].failures[0],
      "level 2 (02.json) is not completed with everything bought: 0 of 2 runs reached the gate (game_over, "
      "game_over)");
}

TEST_F(LevelsCheckTest, TheCommandPrintsATablePerLevelOrJsonAndExitsOneOnAFailure) {
  // The first road, at 100, is within a base tank. The second, at 250, is not, but it still passes
  // because only the first level has to be finished without upgrades.
  const std::string levels = DryRoads({100, 250}).string();
  const test::CommandOutcome table =
      test::RunCommand({"levels", "check", "--levels", levels, "--seeds", "1"});
  EXPECT_EQ(table.exit, 0) << table.err;
  EXPECT_NE(table.out.find("level 1  01.json  \"Dry 1\""), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("  none        1/1       "), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("  everything  1/1       "), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("fuel tank 2, guns 2, armour 3, gearbox 4"), std::string::npos) << table.out;
  EXPECT_EQ(table.out.find("FAIL: level 1"), std::string::npos) << "a short first road does without upgrades";
  EXPECT_NE(table.out.find("2 levels from " + levels + ", 1 seeds each: every level passes"),
            std::string::npos)
      << table.out;

  const test::CommandOutcome json =
      test::RunCommand({"levels", "check", "--levels", levels, "--seeds", "1", "--json"});
  EXPECT_EQ(json.exit, 0);
  const nlohmann::json report = nlohmann::json::parse(json.out);
  EXPECT_TRUE(report["passed"].get<bool>());
  ASSERT_EQ(report["levels"].size(), 2u);
  // Picks the second road, 250 units long, in the state without upgrades; index 2 further down is
  // the state with everything bought.
  const nlohmann::json& none = report["levels"][1]["states"][0];
  EXPECT_EQ(none["upgrades"], "none");
  EXPECT_EQ(none["completed"], 0) << "250 units without a can is too far for the base tank";
  // No run reached the gate, so there is no fuel reading and the field is null rather than 0.
  EXPECT_TRUE(none["fuel_left_at_gate"].is_null());
  EXPECT_EQ(report["levels"][1]["states"][2]["bought"]["transmission"], 4);

  // The same 250 units now stand as the first level, which turns the pass above into a failure.
  // The separate folder name matters: writing into "levels" again would leave the earlier 02.json
  // beside the new 01.json, and the report would count two levels.
  const test::CommandOutcome failing =
      test::RunCommand({"levels", "check", "--levels", DryRoads({250}, "hard").string(), "--seeds", "1"});
  EXPECT_EQ(failing.exit, 1);
  EXPECT_NE(failing.out.find("  FAIL: level 1 (01.json) needs an upgrade"), std::string::npos) << failing.out;
  EXPECT_NE(failing.out.find("1 levels from"), std::string::npos);
  EXPECT_NE(failing.out.find(": 1 failed"), std::string::npos) << failing.out;
  EXPECT_NE(failing.err.find("horde-highway: level 1 (01.json) needs an upgrade"), std::string::npos)
      << failing.err;

  // This folder is never created. An unreadable folder exits with 2, which keeps it apart from the
  // 1 of a level that fails.
  const test::CommandOutcome bad =
      test::RunCommand({"levels", "check", "--levels", (folder.Path() / "none").string()});
  EXPECT_EQ(bad.exit, 2);
  EXPECT_NE(bad.err.find("cannot read the folder"), std::string::npos) << bad.err;
  // Equal first and last positions mean a single occurrence. Both would also be equal if the text
  // were absent, so the expectation before this one is needed too.
  EXPECT_EQ(bad.err.find("cannot read the folder"), bad.err.rfind("cannot read the folder")) << "said once";
}
