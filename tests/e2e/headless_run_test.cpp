// Whole runs with the bot, from the loading scene to the end of level 1.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/run/headless_run.h"
#include "app/run/window_play.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/math/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/preferences.h"
#include "game/core/GameManager.h"
#include "game/core/PauseManager.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/FuelBar.h"
#include "support/command_runner.h"
#include "support/run_fixture.h"
#include "support/temp_folder.h"

namespace {

using HeadlessRunTest = test::RunFixture;

}  // namespace

TEST_F(HeadlessRunTest, TheSteeringBotCompletesLevelOne) {
  app::RunSummary summary = Run(app::BotKind::Steer);
  // Stopping here on a level load error prints the loader's own message, rather than a string of
  // failed results that only follow from it.
  ASSERT_TRUE(content::LevelLibrary::error().empty()) << content::LevelLibrary::error();
  EXPECT_EQ(summary.result, "completed") << summary.ToLine();
  EXPECT_EQ(summary.level, 1);
  EXPECT_EQ(summary.nextLevel, 2);
  EXPECT_EQ(prefs.GetInt("Level"), 2);
  EXPECT_GT(summary.fuelLeft, 0.0f);

  // The preferences are deliberately not cleared between the two runs: the 2 stored by the first
  // is what makes the second start on level 2.
  app::RunSummary second = Run(app::BotKind::Steer);
  EXPECT_EQ(second.level, 2) << "the next run plays the stored level";
}

TEST_F(HeadlessRunTest, AnIdleBotRunsOutOfFuel) {
  app::RunSummary summary = Run(app::BotKind::Idle);
  EXPECT_EQ(summary.result, "game_over") << summary.ToLine();
  EXPECT_EQ(summary.nextLevel, 1);
  // The default of 1 lets this pass whether the key was never written or still holds 1; either way
  // the lost run has not advanced the level.
  EXPECT_EQ(prefs.GetInt("Level", 1), 1);
  EXPECT_FLOAT_EQ(summary.fuelLeft, 0.0f);
}

TEST(HeadlessRunCommandTest, ARunStoppedBeforeTheDriveShowsAFullTank) {
  test::TempFolder folder;
  const test::CommandOutcome outcome =
      test::RunCommand({"play", "--headless", "--max-seconds", "0.5", "--data-dir", folder.Path().string()});
  // Running into the time limit still counts as success for the command, so the timeout shows in
  // the summary and not in the exit code.
  EXPECT_EQ(outcome.exit, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("result=timeout"), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("fuel_left=1.000"), std::string::npos) << outcome.out;
}

TEST(HeadlessRunCommandTest, WithoutADisplayPlaySaysTheBotIsPlayingBeforeItsSummary) {
  test::TempFolder folder;
  // No display, as on a server; the test's own is given back after.
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  // Both values are copied into strings before the variables are unset, because a pointer from
  // getenv may not survive unsetenv. An empty string stands for a variable that was not set.
  std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  const test::CommandOutcome outcome = test::RunCommand(
      {"play", "--max-seconds", "0.5", "--level", "3", "--data-dir", folder.Path().string()});
  // The environment is restored before the first expectation, so no check can leave later tests
  // without a display.
  if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) ::setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  EXPECT_EQ(outcome.exit, 0) << outcome.err;
  const char* why = app::HasWindowBackend() ? "no display" : "this build has no window";
  // The whole of stderr is compared, so any extra line printed there fails the test.
  EXPECT_EQ(outcome.err, std::string("horde-highway: ") + why + ", so the bot is playing level 3 headless\n");
  EXPECT_NE(outcome.out.find("result=timeout level=3"), std::string::npos) << outcome.out;
}

TEST_F(HeadlessRunTest, RunsAreDeterministicForASeed) {
  app::RunSummary first = Run(app::BotKind::Steer, 7);
  // A completed run stores the next level, so without this the second run could start on another
  // level and differ for that reason alone.
  prefs.DeleteAll();
  app::RunSummary second = Run(app::BotKind::Steer, 7);
  EXPECT_EQ(first.ToJson(), second.ToJson());
}

/// What a played frame leaves: the car's place, the fuel, the coins and the state.
std::string FrameTrace(engine::Engine& engine) {
  // There is no manager until the game scene is up, so the frames before that all trace as the
  // same word.
  auto* manager = engine.scene().FindObjectOfType<game::GameManager>();
  if (!manager) return "loading";
  const glm::vec3 car = game::CarController::Instance().transform().position();
  // A missing fuel bar gives -1, which cannot be mistaken for an empty tank at 0.
  const float fuel = manager->fuelBar ? manager->fuelBar->fillImg->fillAmount() : -1.0f;
  return fmt::format("{} {:.5f} {:.5f} {:.5f} {} {}", game::GameStateName(game::GameManager::gameState),
                     car.x, car.z, fuel, manager->InGameCoin, game::GameManager::Coin);
}

TEST_F(HeadlessRunTest, APausedAndResumedRunEndsAsOneWithoutThePause) {
  std::vector<std::string> straightTrace;
  const app::RunSummary straight = Run(app::BotKind::Steer, 3, [&](engine::Engine& engine, int) {
    straightTrace.push_back(FrameTrace(engine));
  });
  // The straight run is the baseline for every comparison below, so it has to cover the level to
  // its end.
  ASSERT_EQ(straight.result, "completed") << straight.ToLine();
  // Pauses at moments with coins in the air, counts running and zombies on the move.
  const struct { int at, frames; } pauses[] = {{150, 1}, {320, 90}, {520, 600}};
  for (auto [at, length] : pauses) {
    prefs.DeleteAll();
    int pausedFrames = 0;
    std::vector<std::string> trace;
    const app::RunSummary paused =
        Run(app::BotKind::Steer, 3, [&, at, length](engine::Engine& engine, int frame) {
          // The pointer is used only at the pause and resume frames, so earlier frames may pass
          // without a pause manager.
          auto* pause = engine.scene().FindObjectOfType<game::PauseManager>();
          // The state is read before Pause or Resume is called. With {320, 90}, frame 320 is still
          // traced and then pauses, frames 321 to 410 are counted, and 410 resumes after being
          // counted: 90 in all.
          if (engine.paused())
            ++pausedFrames;
          else
            trace.push_back(FrameTrace(engine));
          if (frame == at) pause->Pause();
          if (frame == at + length) pause->Resume();
        });
    EXPECT_EQ(pausedFrames, length) << "paused at " << at;
    EXPECT_EQ(paused.ToJson(), straight.ToJson()) << "paused at " << at << " for " << length << " frames";
    // Paused frames are left out of the trace, so the two lists match only if play picks up
    // exactly where it stopped.
    EXPECT_EQ(trace, straightTrace) << "frame by frame, paused at " << at;
  }
}

TEST_F(HeadlessRunTest, ReplaysLeakNothing) {
  game::GameManager::ResetForTests();
  engine::Engine engine;
  engine.SetPrefs(&prefs);
  content::RegisterScenes(engine);
  engine.scenes().LoadScene(content::kGameSceneIndex);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Frame(app::kHeadlessFrame);
  };
  // The baseline is taken 30 frames after a load, and each replay is measured at the same point,
  // so the counts compare like with like.
  frames(30);
  const size_t objects = engine.objects().liveCount();
  const size_t sequences = engine.sequences().RunningCount();
  for (int replay = 0; replay < 20; ++replay) {
    engine.scenes().LoadScene(content::kGameSceneIndex);
    frames(30);
    EXPECT_EQ(engine.objects().liveCount(), objects) << "after replay " << replay + 1;
    EXPECT_EQ(engine.sequences().RunningCount(), sequences) << "after replay " << replay + 1;
  }
}

TEST_F(HeadlessRunTest, ABrokenLevelFileStopsTheBootWithItsName) {
  test::TempFolder levels;
  // Level 1 is well formed and only level 2 has a wrong type, so the error must come from checking
  // more than the level about to be played.
  test::WriteBytes(levels.Path() / "01.json",
                   R"({"length": 100, "restraint": [-4, 4], "finish": {"z": 90}})");
  test::WriteBytes(levels.Path() / "02.json",
                   R"({"length": 100, "restraint": [-4, 4], "finish": {"z": true}})");
  content::LevelLibrary::SetFolder(levels.Path());
  game::GameManager::ResetForTests();
  engine::Engine engine;
  engine.SetPrefs(&prefs);
  content::RegisterScenes(engine);
  app::RunSummary summary = app::RunHeadless(engine, {});
  EXPECT_NE(content::LevelLibrary::error().find("level 2 ("), std::string::npos)
      << content::LevelLibrary::error();
  EXPECT_NE(content::LevelLibrary::error().find("finish.z: expected a number"), std::string::npos);
  EXPECT_EQ(summary.result, "timeout") << "the run never reached play";
  EXPECT_EQ(summary.coinsCollected, 0);
  // The folder is static state that outlives this test, so it is reset for the tests that follow.
  // The checks above are EXPECTs, as a failed ASSERT would return before this line.
  content::LevelLibrary::SetFolder({});
}
