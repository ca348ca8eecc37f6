// Determinism: a seeded run of level 1 with the bot, and a replay recorded once and kept, end in
// the same state on every build, natively and in WebAssembly. The pinned values change only when
// the game's behaviour changes; then they are pinned again on purpose (and the replay recorded
// again with `play --headless --level 1 --seed 1 --record`).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/replay/replay_file.h"
#include "app/replay/replay_player.h"
#include "app/replay/state_hash.h"
#include "app/run/headless_run.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/math/random.h"
#include "engine/platform/analytics.h"
#include "engine/prefs/preferences.h"
#include "game/core/GameManager.h"

namespace {

constexpr const char* kLevelOneSummary =
    "result=completed level=1 next_level=2 coins_collected=50 coin_total=50 zombies_killed=5 fuel_left=0.607 "
    "sim_seconds=13.75 frames=825 seed=1 saved=true";
// The kept replay is a recording of this same run, so it ends in the same state.
constexpr uint64_t kLevelOneHash = 0xc823424bfeed0fd0ull;

void FreshStart() {
  game::GameManager::ResetForTests();
  content::LevelLibrary::ResetForTests();
  engine::Analytics::ResetForTests();
  engine::Random::ResetForTests();
}

std::filesystem::path KeptReplay() {
  const char* root = std::getenv("HORDE_SOURCE_DIR");
  return std::filesystem::path(root ? root : HORDE_SOURCE_DIR) / "tests/e2e/data/level-1-seed-1.hhr";
}

TEST(DeterminismTest, ASeededLevelOneRunEndsInThePinnedState) {
  FreshStart();
  engine::Preferences prefs;
  prefs.SetInt("Level", 1);
  engine::Engine engine;
  engine.SetPrefs(&prefs);
  content::RegisterScenes(engine);
  const uint64_t drawsAtStart = engine::Random::Draws();
  app::RunOptions options;
  options.seed = 1;
  const app::RunSummary summary = app::RunHeadless(engine, options);
  EXPECT_EQ(summary.ToLine(), kLevelOneSummary);
  EXPECT_EQ(app::HashGameState(engine, drawsAtStart), kLevelOneHash)
      << std::hex << "0x" << app::HashGameState(engine, drawsAtStart);
}

TEST(DeterminismTest, TheKeptReplayPlaysToThePinnedStateAndMatchesItsRecording) {
  std::string error;
  const auto replay = app::ReadReplayFile(KeptReplay(), &error);
  ASSERT_TRUE(replay) << error;
  FreshStart();
  const auto store = app::ReplayPlayer::RecordedStore(*replay);
  engine::Engine engine;
  engine.SetPrefs(store.get());
  content::RegisterScenes(engine);
  app::ReplayPlayer player(engine, *replay);
  player.Begin();
  while (player.Step()) {
  }
  const app::PlaybackVerdict verdict = app::Judge(engine, *replay, player);
  EXPECT_TRUE(verdict.identical()) << verdict.Describe();
  EXPECT_EQ(verdict.hash, kLevelOneHash) << std::hex << "0x" << verdict.hash;
}

}  // namespace
