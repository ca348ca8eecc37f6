// The game's sound over whole runs: what is played and when, first as the game asks for it, then
// as SDL's disk driver hears it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "app/run/game_audio.h"
#include "app/run/headless_run.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/platform/analytics.h"
#include "engine/platform/audio.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/preferences.h"
#include "game/core/GameManager.h"
#include "game/core/Settings.h"
#include "game/presentation/GameSounds.h"
#include "game/zombies/Zombie.h"
#include "support/disk_audio.h"
#include "support/run_fixture.h"
#include "support/temp_folder.h"

namespace {

class GameAudioTest : public test::RunFixture {
 protected:
  /// Level 1 with the steering bot. `afterFrame` gets the engine after each frame.
  app::RunSummary Run(const std::function<void(engine::Engine&)>& afterFrame) {
    return RunFixture::Run(app::BotKind::Steer, 1, [&](engine::Engine& engine, int) { afterFrame(engine); });
  }
};

int Dead(engine::Engine& engine) {
  int dead = 0;
  for (auto* zombie : engine.scene().FindObjectsOfType<game::Zombie>(true)) dead += zombie->isDead ? 1 : 0;
  return dead;
}

TEST_F(GameAudioTest, ALevelPlaysASoundForEveryEventAndMusicForEachScreen) {
  auto& audio = dynamic_cast<engine::RecordingAudio&>(
      engine::Audio::SetCurrent(std::make_unique<engine::RecordingAudio>()));
  const app::RunSummary summary = Run([](engine::Engine&) {});
  ASSERT_EQ(summary.result, "completed") << summary.ToLine();
  EXPECT_EQ(audio.Count("coin"), summary.coinsCollected / 10) << "one chime per coin";
  EXPECT_EQ(audio.Count("zombie_hit"), summary.zombiesKilled);
  EXPECT_EQ(audio.Count("doors"), 1);
  EXPECT_EQ(audio.Count("level_complete"), 1);
  EXPECT_EQ(audio.Count("game_over"), 0);
  EXPECT_GE(audio.Count("button"), 1) << "the play button";
  EXPECT_EQ(audio.Count("music_home"), 1);
  EXPECT_EQ(audio.Count("music_drive"), 1);
  EXPECT_EQ(audio.Count("engine"), 1);
  std::set<float> coinPitches;
  const float spread = game::InfoOf(game::Sound::Coin).pitchSpread;
  for (const auto& voice : audio.Voices()) {
    if (voice.sound != "coin") continue;
    coinPitches.insert(voice.params.pitch);
    EXPECT_NEAR(voice.params.pitch, 1.0f, spread + 1e-6f);
  }
  EXPECT_GT(coinPitches.size(), 1u) << "a burst of coins is not one note";
  for (const auto& voice : audio.Voices())
    if (voice.params.loop) {
      EXPECT_FALSE(voice.playing) << voice.sound << " has ended with the level";
    }
}

TEST_F(GameAudioTest, SoundRunsOrNotLeaveTheGameUnchanged) {
  const app::RunSummary silent = Run([](engine::Engine&) {});
  prefs.DeleteAll();
  engine::Audio::SetCurrent(std::make_unique<engine::RecordingAudio>());
  const app::RunSummary heard = Run([](engine::Engine&) {});
  EXPECT_EQ(heard.ToJson(), silent.ToJson());
}

/// Through SDL's disk driver: the run's sound, one frame's worth after each frame.
class DiskAudioTest : public GameAudioTest {
 protected:
  std::vector<float> RunAndListen(const std::function<void(engine::Engine&)>& afterFrame) {
    test::DiskAudio disk(folder.Path());
    {
      app::GameAudio audio(true);
      if (!audio.open()) {
        skipped = audio.problem();
        return {};
      }
      Run([&](engine::Engine& engine) {
        afterFrame(engine);
        audio.Advance(engine.time().deltaTime());
      });
    }
    return disk.Samples();
  }
  static constexpr int kRate = 44100;
  std::string skipped;
};

TEST_F(DiskAudioTest, AHitAndACoinAreHeardAtTheirMoments) {
  prefs.SetFloat(game::settings::kMusicVolume, 0.0f);  // the effects alone
  struct Event {
    bool hit;
    double at;
  };
  std::vector<Event> events;
  int dead = 0, coins = 0;
  const std::vector<float> out = RunAndListen([&](engine::Engine& engine) {
    // Output time of the frame just played: its sound starts where the previous frames' ended.
    const double start = engine.time().time() - engine.time().deltaTime();
    auto* manager = engine.scene().FindObjectOfType<game::GameManager>();
    if (!manager) return;
    if (Dead(engine) > dead) events.push_back({true, start});
    if (manager->InGameCoin > coins) events.push_back({false, start});
    dead = Dead(engine);
    coins = manager->InGameCoin;
  });
  if (!skipped.empty()) GTEST_SKIP() << skipped;
  // Hits come in bunches and each coin lands 0.3 s after its hit: take events with no other
  // event just before or just after them.
  auto alone = [&](const Event& e, double before) {
    return std::none_of(events.begin(), events.end(), [&](const Event& other) {
      return &other != &e && other.at > e.at - before && other.at < e.at + 0.1;
    });
  };
  const auto hit =
      std::find_if(events.begin(), events.end(), [&](const Event& e) { return e.hit && alone(e, 0.5); });
  const auto coin =
      std::find_if(events.begin(), events.end(), [&](const Event& e) { return !e.hit && alone(e, 0.25); });
  ASSERT_NE(hit, events.end());
  ASSERT_NE(coin, events.end());
  ASSERT_GT(out.size(), static_cast<size_t>((coin->at + 0.1) * kRate));
  // Before each, the engine's hum at most; the hit and the coin stand well out of it.
  const float hum = test::DiskAudio::Peak(out, kRate, hit->at - 0.2, hit->at - 0.01);
  EXPECT_GT(hum, 0.01f) << "the engine hums while the car drives";
  EXPECT_GT(test::DiskAudio::Peak(out, kRate, hit->at, hit->at + 0.05), 2.5f * hum)
      << "the hit at " << hit->at;
  const float beforeCoin = test::DiskAudio::Peak(out, kRate, coin->at - 0.05, coin->at - 0.01);
  EXPECT_GT(test::DiskAudio::Peak(out, kRate, coin->at, coin->at + 0.05), 1.5f * beforeCoin)
      << "the coin at " << coin->at;
}

TEST_F(DiskAudioTest, MutedTheWholeRunIsSilent) {
  prefs.SetFloat(game::settings::kSoundVolume, 0.0f);
  prefs.SetFloat(game::settings::kMusicVolume, 0.0f);
  const std::vector<float> out = RunAndListen([](engine::Engine&) {});
  if (!skipped.empty()) GTEST_SKIP() << skipped;
  ASSERT_GT(out.size(), static_cast<size_t>(10 * kRate));
  EXPECT_EQ(test::DiskAudio::Peak(out, kRate, 0.0, 1e9), 0.0f);
}

}  // namespace
