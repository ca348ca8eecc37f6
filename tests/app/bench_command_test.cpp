// The horde benchmark: its level, its command line, and a short timed run of the real game.
#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/bench/horde_bench.h"
#include "app/cli/bench_command.h"
#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "support/temp_folder.h"

namespace {

// Checks the horde benchmark at three depths: the level it builds, the options and memory limit
// that guard it, and short runs of the game itself. The fixture gives each test a data folder of
// its own and resets the analytics state first, so one test's stored values don't reach the next.
// The command-line test only parses into a BenchOptions and starts nothing; the others call the
// app's functions directly. The last test plays the same options twice, because its outcome has to
// follow from the seed and not from timing.
class BenchCommandTest : public ::testing::Test {
 protected:
  BenchCommandTest() {
    // Members are constructed before this body runs, so `folder` is ready when its path is taken.
    engine::DataFolder::SetOverride(folder.Path());
    engine::Analytics::ResetForTests();
  }
  // The body runs before `folder` is destroyed, so the override is dropped while its folder still
  // stands.
  ~BenchCommandTest() override { engine::DataFolder::ResetForTests(); }
  test::TempFolder folder;
};

TEST_F(BenchCommandTest, TheLevelSpreadsTheZombiesAlongARoadLongEnoughForTheRun) {
  // Few zombies for a long time and many for a short one: the drive asks for 15 * 30 = 450 units
  // in the first case and 75 in the second, while the other lower bound on the length grows with
  // the count.
  const struct {
    int zombies;
    float seconds;
  } cases[] = {{10, 30.0f}, {1000, 5.0f}};
  for (auto [zombies, seconds] : cases) {
    const game::LevelData level = app::HordeLevel({zombies, seconds, 3});
    ASSERT_EQ(static_cast<int>(level.zombies.size()), zombies);
    EXPECT_GE(level.length, 15.0f * seconds) << "the car never reaches the finish";
    EXPECT_GE(level.length, app::kRoadPerZombie * static_cast<float>(zombies));
    EXPECT_LT(level.finishZ, level.length);
    for (const auto& z : level.zombies) {
      EXPECT_GE(z.z, 30.0f);
      EXPECT_LE(z.z, level.length);
      EXPECT_GT(z.x, level.restraint[0]);
      EXPECT_LT(z.x, level.restraint[1]);
    }
    EXPECT_TRUE(level.gasCans.empty());
    EXPECT_TRUE(level.obstacles.empty());
  }
  // 100 zombies 12 units apart need 100 * 12 = 1200 units, far above the 15 that one second of
  // driving asks for, so the spacing alone decides here.
  EXPECT_GE(app::HordeLevel({100, 1.0f, 3, 12.0f}).length, 1200.0f) << "a sparser horde, a longer road";
  const auto a = app::HordeLevel({50, 5.0f, 9});
  const auto b = app::HordeLevel({50, 5.0f, 9});
  EXPECT_EQ(a.zombies.back().z, b.zombies.back().z) << "a seed gives one layout";
}

TEST_F(BenchCommandTest, TheCommandLineTakesCountSecondsSeedAndJson) {
  CLI::App cli;
  app::BenchOptions options;
  CLI::App& bench = app::AddBenchCommand(cli, options);
  // The second argument tells CLI11 that the text begins with the program's name, which is then
  // not read as a subcommand.
  cli.parse("horde-highway bench horde --zombies 250 --seconds 2.5 --seed 7 --spacing 12 --json", true);
  EXPECT_TRUE(bench.parsed());
  EXPECT_EQ(options.zombies, 250);
  EXPECT_FLOAT_EQ(options.seconds, 2.5f);
  EXPECT_EQ(options.seed, 7u);
  EXPECT_FLOAT_EQ(options.spacing, 12.0f);
  EXPECT_TRUE(options.json);
  CLI::App other;
  app::BenchOptions ignored;
  app::AddBenchCommand(other, ignored);
  EXPECT_THROW(other.parse("horde-highway bench horde --zombies -3", true), CLI::ValidationError);
}

TEST_F(BenchCommandTest, AHordeThatWouldNeedMoreThanAGigabyteIsRefusedBeforeItIsBuilt) {
  const struct {
    int zombies;
    float spacing;
    bool allowed;
  } cases[] = {
      {1000, 3.0f, true},    {60000, 3.0f, true},     {70000, 3.0f, false}, {1000000, 3.0f, false},
      {1000, 1000.0f, true}, {10000, 1000.0f, false}, {0, 1000.0f, true},
  };
  for (auto [zombies, spacing, allowed] : cases) {
    SCOPED_TRACE(zombies);
    const app::HordeBenchSetup setup{zombies, 10.0f, 1, spacing};
    EXPECT_EQ(app::HordeBenchBytes(setup) <= app::kMaxHordeBenchBytes, allowed);
    // The limit is tried from both sides: `most` zombies fit and one more does not, so it is exact
    // and not merely cautious.
    const int most = app::MaxHordeBenchZombies(setup);
    EXPECT_EQ(zombies <= most, allowed);
    EXPECT_LE(app::HordeBenchBytes({most, 10.0f, 1, spacing}), app::kMaxHordeBenchBytes);
    EXPECT_GT(app::HordeBenchBytes({most + 1, 10.0f, 1, spacing}), app::kMaxHordeBenchBytes);
  }
  app::BenchOptions options;
  options.zombies = 1000000;
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::RunBench("", options), 64);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("--zombies 1000000 at a spacing of 3 would need about 14.9 GB of memory"),
            std::string::npos)
      << said;
  // The setup spells out the spacing of 3 that the message names; its count of one zombie differs
  // from the million asked for, as the limit must not depend on the request.
  EXPECT_NE(
      said.find("at most " + std::to_string(app::MaxHordeBenchZombies({1, 10.0f, 1, 3.0f})) + " zombies"),
      std::string::npos)
      << said;
}

TEST_F(BenchCommandTest, AShortRunPlaysEveryFrameWithTheGunsAndReports) {
  app::BenchOptions options;
  options.zombies = 200;
  options.seconds = 4.0f;
  const app::BenchReport report = app::RunHordeBench(options);
  EXPECT_EQ(report.result, "played");
  // 4 s at 60 frames a second make 240 frames.
  EXPECT_EQ(report.frames, 240u);
  EXPECT_NEAR(report.simSeconds, 4.0, 1e-4);
  EXPECT_GT(report.zombiesKilled, 0) << report.ToLine();
  EXPECT_GT(report.carZ, 30.0f) << "the bot drove into the horde";
  EXPECT_GT(report.framesPerSecond, 0.0);
  EXPECT_GE(report.p99Micros, 0.0);
  EXPECT_GT(report.peakRssMiB, 0.0);

  const auto json = nlohmann::json::parse(report.ToJson());
  for (const char* key :
       {"zombies", "frames", "sim_fps", "mean_us", "p99_us", "peak_rss_mib", "zombies_killed"})
    EXPECT_TRUE(json.contains(key)) << key;
  EXPECT_EQ(json["zombies"], 200);

  const app::BenchReport again = app::RunHordeBench(options);
  EXPECT_EQ(again.zombiesKilled, report.zombiesKilled) << "the same seed plays the same run";
  // Compared exactly: a repeated run must reproduce the same arithmetic, not just land close.
  EXPECT_EQ(again.carZ, report.carZ);
}

}  // namespace
