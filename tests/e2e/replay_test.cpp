// Replays of headless runs: a recorded bot run plays back identically from the recorded store, a
// changed input is found at the next check, a crash leaves a replay that plays up to the crash,
// and the play --record and replay --verify commands.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/run/bot.h"
#include "app/run/headless_run.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/math/random.h"
#include "support/child_process.h"
#include "support/command_runner.h"
#include "support/replay_support.h"
#include "support/run_fixture.h"
#include "support/temp_folder.h"

namespace {

// Records bot-driven runs to a file, then plays them back in process or through the command line
// and compares states, frame numbers and exit codes. Tests that need a mismatch edit the pointer
// in the text of the recording and expect the difference at the first comparison after the edited
// frame. Comparisons fall on every 60th frame and at the end of the recording, which explains the
// frame numbers expected throughout. The crash test records in a child process, so that the parent
// survives to read what was left behind.
class ReplayTest : public test::RunFixture {
 protected:
  app::RunSummary Record(const std::filesystem::path& file, float maxSeconds = 120.0f) {
    return test::RecordBotRun(prefs, file, maxSeconds);
  }

  /// Replaces the pointer's x in frame `number` of `file`.
  void MovePointer(const std::filesystem::path& file, int number, float x) {
    const std::string text = test::ReadBytes(file);
    // The comma closes the number, so looking for frame 28 cannot stop at frame 281.
    const std::string tag = "{\"f\":" + std::to_string(number) + ",";
    const size_t start = text.find(tag);
    // A failed assertion leaves only this helper, with the file unchanged; the calling test
    // carries on.
    ASSERT_NE(start, std::string::npos) << number;
    const size_t end = text.find('\n', start);
    // The ordered JSON type keeps the keys in their recorded order, so that only the value of x is
    // meant to change in the line.
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(text.substr(start, end - start));
    line["x"] = x;
    // The rest of the text starts with the line's own newline, so none is added. The temporary
    // stream closes at the end of this statement, before the file is played back.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << text.substr(0, start) << line.dump() << text.substr(end);
  }
};

/// Gives what the bot gives, and ends the process in the middle of frame `at`.
class CrashAt : public engine::InputSource {
 public:
  CrashAt(engine::InputSource& inner, uint64_t at) : inner_(inner), at_(at) {}
  void Sample(uint64_t frame, engine::InputState& state) override {
    // The inner source fills the state first, but the abort comes before control returns to the
    // recorder wrapped around this one, so frame `at` is not recorded.
    inner_.Sample(frame, state);
    if (frame == at_) std::abort();
  }

 private:
  engine::InputSource& inner_;
  uint64_t at_;
};

}  // namespace

TEST_F(ReplayTest, ABotRunPlaysBackIdenticallyFromTheRecordedStore) {
  const auto file = folder.Path() / "run.hhr";
  // Set before recording, so that the replay's header carries 120 coins and playback starts from
  // them and not from the total the run left in the store.
  prefs.SetInt("Coin", 120);
  const app::RunSummary run = Record(file);
  ASSERT_EQ(run.result, "completed");
  ASSERT_EQ(prefs.GetInt("Level"), 2) << "the run moved the store on";

  const app::PlaybackVerdict verdict = test::PlayBack(file);
  EXPECT_TRUE(verdict.identical()) << verdict.Describe();
  EXPECT_TRUE(verdict.hasEnd);
  EXPECT_EQ(verdict.summary.frames, run.frames);
  EXPECT_EQ(verdict.summary.state, "Completed");
  EXPECT_EQ(verdict.summary.playedLevel, run.level) << "the replay names the level that play named: 1";
  EXPECT_NE(verdict.summary.ToLine().find("level=1 stored_level=2"), std::string::npos)
      << verdict.summary.ToLine();
  EXPECT_EQ(verdict.summary.coinTotal, 120 + run.coinsCollected);
  EXPECT_EQ(prefs.GetInt("Coin"), run.coinTotal) << "the replay never touched the store";

  std::string error;
  const auto replay = app::ReadReplayFile(file, &error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->frames.size(), run.frames);
  // Frames are counted from 1 and the last one is left to the end record: 360 frames give 359 / 60
  // = 5 checks, at frames 60 to 300.
  EXPECT_EQ(replay->checks.size(), (run.frames - 1) / app::kReplayCheckEvery) << "a check every 60 frames";
  EXPECT_EQ(replay->header.prefs.at("Coin"), engine::PrefValue(120));
}

TEST_F(ReplayTest, AChangedInputIsFoundAtTheNextCheck) {
  const auto file = folder.Path() / "run.hhr";
  const app::RunSummary run = Record(file);
  ASSERT_EQ(run.result, "completed");
  // The bot holds the pointer down by frame 300; moved far aside, the car turns.
  MovePointer(file, 281, 5.0f);
  const app::PlaybackVerdict moved = test::PlayBack(file);
  ASSERT_TRUE(moved.difference) << moved.Describe();
  // Frame 281 lies between the checks at 240 and 300, so 240 still matches and 300 is the first
  // that can show the change.
  EXPECT_EQ(moved.difference->frame, 300u);
  EXPECT_EQ(moved.difference->lastMatched, 240u);
  EXPECT_FALSE(moved.identical());
  EXPECT_NE(moved.Describe().find("differs from the recording at frame 300 (it still matched at frame 240)"),
            std::string::npos)
      << moved.Describe();
}

TEST_F(ReplayTest, AChangeAfterTheLastCheckIsFoundAtTheEnd) {
  const auto file = folder.Path() / "run.hhr";
  const app::RunSummary run = Record(file, 6.0f);  // 360 frames, the car on the road at the end
  ASSERT_EQ(run.frames, 360u);
  // Frame 330 comes after the last periodic check at 300, so only the end of the recording, at
  // frame 360, can reveal the change.
  MovePointer(file, 330, 5.0f);
  const app::PlaybackVerdict moved = test::PlayBack(file);
  ASSERT_TRUE(moved.difference) << moved.Describe();
  EXPECT_EQ(moved.difference->frame, 360u);
  EXPECT_EQ(moved.difference->lastMatched, 300u);
  EXPECT_TRUE(moved.hashDiffers);
}

TEST_F(ReplayTest, ACrashLeavesAReplayThatPlaysUpToTheFrameItStoppedIn) {
  const auto file = folder.Path() / "crash.hhr";
  // The abort kills the child only; the parent then reads the file that the child was writing.
  const test::ChildResult crashed = test::RunInChild([&] {
    test::RecordingEngine run(prefs, file, "headless");
    app::Bot bot(run.engine, app::BotKind::Steer);
    CrashAt crash(bot, 500);
    engine::Random::Seed(1);
    // The recorder wraps the crashing source, which wraps the bot, so the frames before the crash
    // are recorded as the bot played them.
    run.engine.input().SetSource(&run.recorder.Wrap(crash));
    run.engine.scenes().LoadScene(content::kLoadingSceneIndex);
    // The loop goes well past frame 500, so a child that returns 0 did not crash, and the signal
    // assertion below stops the test.
    for (int frame = 0; frame < 1000; ++frame) run.engine.Frame(app::kHeadlessFrame);
    return 0;
  });
  ASSERT_EQ(crashed.signal, SIGABRT) << crashed.err;

  std::string error;
  const auto replay = app::ReadReplayFile(file, &error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->frames.size(), 499u) << "every frame before the one it crashed in";
  // 499 frames hold 8 full stretches of 60, the last check being at frame 480.
  EXPECT_EQ(replay->checks.size(), 8u);
  // The process died before the recording could be finished, so there is no end record and
  // playback has to manage without one.
  EXPECT_FALSE(replay->end);
  const app::PlaybackVerdict verdict = test::PlayBack(file);
  EXPECT_FALSE(verdict.hasEnd);
  EXPECT_TRUE(verdict.identical()) << verdict.Describe();
  EXPECT_EQ(verdict.summary.frames, 499u);
  EXPECT_EQ(verdict.summary.state, "Play") << "the crash came in the middle of the drive";
}

TEST(ReplayCommandTest, APlayedRunReplaysIdenticallyAndATamperedOneExitsOneNamingTheFrame) {
  test::TempFolder folder;
  const std::string data = (folder.Path() / "data").string();
  const std::string file = (folder.Path() / "run.hhr").string();
  const test::CommandOutcome played =
      test::RunCommand({"play", "--headless", "--json", "--record", file, "--data-dir", data});
  ASSERT_EQ(played.exit, 0) << played.err;
  const nlohmann::json summary = nlohmann::json::parse(played.out);
  // The store's bytes are kept from before the replay, because the replay is given the same data
  // folder and must leave them as they are.
  const std::string saved = test::ReadBytes(folder.Path() / "data" / "prefs.json");

  const test::CommandOutcome replayed =
      test::RunCommand({"replay", file, "--headless", "--verify", "--json", "--data-dir", data});
  EXPECT_EQ(replayed.exit, 0) << replayed.err;
  const nlohmann::json verdict = nlohmann::json::parse(replayed.out);
  EXPECT_TRUE(verdict["identical"].get<bool>()) << replayed.out;
  EXPECT_EQ(verdict["summary"]["frames"], summary["frames"]);
  EXPECT_EQ(verdict["summary"]["coin_total"], summary["coin_total"]);
  EXPECT_EQ(test::ReadBytes(folder.Path() / "data" / "prefs.json"), saved) << "a replay saves nothing";

  // The pointer far aside in frame 400, the car in the middle of its drive.
  std::string text = test::ReadBytes(file);
  const size_t at = text.find("{\"f\":400,");
  // The search for x starts at frame 400's own line, and the 4 skips the characters of the key and
  // its colon, leaving the position of the value. The replacement then runs up to the next comma.
  const size_t x = text.find("\"x\":", at) + 4;
  text.replace(x, text.find(',', x) - x, "3.0");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  const test::CommandOutcome tampered = test::RunCommand({"replay", file, "--headless", "--verify"});
  EXPECT_EQ(tampered.exit, 1);
  // 400 lies between 360 and 420, both multiples of 60, so those are the last matching and the
  // first differing check.
  EXPECT_NE(
      tampered.out.find("the state differs from the recording at frame 420 (it still matched at frame 360)"),
      std::string::npos)
      << tampered.out;
  // The same altered file gives exit code 1 with --verify and 0 without it, so scripts that need a
  // verdict must pass the flag.
  EXPECT_EQ(test::RunCommand({"replay", file, "--headless"}).exit, 0)
      << "without --verify a difference is only told";
}

TEST(ReplayCommandTest, AFileThatIsNoReplayOrCannotBeWrittenIsAClearError) {
  test::TempFolder folder;
  const std::string newer = (folder.Path() / "newer.hhr").string();
  std::ofstream(newer) << "{\"replay\":\"horde-highway\",\"version\":2}\n";
  const test::CommandOutcome foreign = test::RunCommand({"replay", newer, "--headless"});
  // An unreadable replay exits with 2, unlike the 1 used for a state difference or for a recording
  // that cannot be written.
  EXPECT_EQ(foreign.exit, 2);
  EXPECT_EQ(foreign.err, "horde-highway: " + newer +
                             ": line 1: a replay of format version 2; this program reads version 1\n");

  // The parent folder is never created, so opening the file fails with the system's own message,
  // which the error must pass on.
  const std::string nowhere = (folder.Path() / "no-folder" / "run.hhr").string();
  const test::CommandOutcome unwritable = test::RunCommand(
      {"play", "--headless", "--record", nowhere, "--data-dir", (folder.Path() / "data").string()});
  EXPECT_EQ(unwritable.exit, 1) << "a file that could not be written";
  EXPECT_NE(unwritable.err.find("cannot write the replay " + nowhere + ": No such file or directory"),
            std::string::npos)
      << unwritable.err;
}
