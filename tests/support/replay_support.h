// Recording and playing back runs in tests: a recorder opened on a file for an engine, and a
// playback from a fresh start on the recorded store, as `replay --headless` does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/replay/replay_player.h"
#include "app/replay/replay_recorder.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "game/core/GameManager.h"

namespace test {

/// The class-level state a process starts with.
inline void FreshStart() {
  game::GameManager::ResetForTests();
  content::LevelLibrary::ResetForTests();
  engine::Analytics::ResetForTests();
}

/// Opens `recorder` on `file` with the header of a run on its engine that starts now.
inline void OpenRecording(app::ReplayRecorder& recorder, engine::Engine& engine,
                          const std::filesystem::path& file, const std::string& mode, uint32_t seed = 1) {
  app::ReplayHeader header = app::ReplayRecorder::HeaderNow(engine);
  header.mode = mode;
  header.seed = seed;
  std::string error;
  ASSERT_TRUE(recorder.Open(file, header, &error)) << error;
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
