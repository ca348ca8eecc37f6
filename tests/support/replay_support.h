// Recording and playing back runs in tests: an engine with a recorder open on a file, a recorded
// bot run, and a playback from a fresh start on the recorded store, as `replay --headless` does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/run/headless_run.h"
#include "app/replay/replay_player.h"
#include "app/replay/replay_recorder.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "engine/prefs/preferences.h"
#include "game/core/GameManager.h"

namespace test {

/// The class-level state a process starts with.
inline void FreshStart() {
  game::GameManager::ResetForTests();
  content::LevelLibrary::ResetForTests();
  engine::Analytics::ResetForTests();
}

/// An engine on `prefs`, with the scenes, as a fresh process has it, and a recorder opened on
/// `file` with the header of a run that starts now.
struct RecordingEngine {
  RecordingEngine(engine::Preferences& prefs, const std::filesystem::path& file, const std::string& mode,
                  uint32_t seed = 1) {
    FreshStart();
    engine.SetPrefs(&prefs);
    content::RegisterScenes(engine);
    app::ReplayHeader header = app::ReplayRecorder::HeaderNow(engine);
    header.mode = mode;
    header.seed = seed;
    std::string error;
    EXPECT_TRUE(recorder.Open(file, header, &error)) << error;
  }

  engine::Engine engine;
  app::ReplayRecorder recorder{engine};
};

/// A bot run on `prefs` recorded to `file`, as play --headless --record does it.
inline app::RunSummary RecordBotRun(engine::Preferences& prefs, const std::filesystem::path& file,
                                    float maxSeconds) {
  RecordingEngine run(prefs, file, "headless");
  app::RunOptions options;
  options.maxSeconds = maxSeconds;
  options.recorder = &run.recorder;
  const app::RunSummary summary = app::RunHeadless(run.engine, options);
  run.recorder.Finish();
  EXPECT_EQ(run.recorder.error(), "");
  return summary;
}

/// Plays `replay` headless to its end and judges it.
inline app::PlaybackVerdict PlayBack(const app::Replay& replay) {
  FreshStart();
  const auto store = app::ReplayPlayer::RecordedStore(replay);
  engine::Engine engine;
  engine.SetPrefs(store.get());
  content::RegisterScenes(engine);
  app::ReplayPlayer player(engine, replay);
  player.Begin();
  while (player.Step()) {
  }
  EXPECT_TRUE(player.finished());
  return app::Judge(engine, replay, player);
}

/// Reads `file` and plays it back.
inline app::PlaybackVerdict PlayBack(const std::filesystem::path& file) {
  std::string error;
  const auto replay = app::ReadReplayFile(file, &error);
  EXPECT_TRUE(replay) << error;
  return replay ? PlayBack(*replay) : app::PlaybackVerdict{};
}

}  // namespace test
