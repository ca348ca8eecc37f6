// Haptics: the feedback kinds as presets, repetitions with their pauses, the support flag and
// the stored setting, and the light tap of every spread coin that lands.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/scene.h"
#include "engine/platform/haptics.h"
#include "game/economy/SpreadCollectable.h"
#include "game/economy/UICoin.h"
#include "game/presentation/TapticManager.h"
#include "support/game_fixture.h"

using engine::HapticPreset;
using engine::RecordingHaptics;
using game::HapticTypes;
using game::TapticManager;

namespace {

// Swaps the global haptics backend for one that writes down each play with its preset and time.
// Tests then drive the game manager's haptics component, step frames and read that record. The
// recorder goes in after the game has loaded, so it starts out empty.
class HapticsTest : public test::GameFixture {
 protected:
  HapticsTest() {
    LoadGame();
    // SetCurrent takes ownership and hands back the installed backend; the cast is valid because
    // that backend is the one just made. kit is a plain pointer into it, good only while it stays
    // installed.
    kit = &static_cast<RecordingHaptics&>(engine::Haptics::SetCurrent(std::make_unique<RecordingHaptics>()));
    start = engine.time().time();
  }
  // The backend is global and would otherwise carry over into the next test.
  ~HapticsTest() override { engine::Haptics::ResetForTests(); }

  TapticManager& Taptic() { return *Manager().tapticManager; }
  // Adding 0.5 before the cut rounds to the nearest frame: a quotient of 29.9999 gives 30 frames
  // and not 29.
  void Wait(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  std::vector<HapticPreset> Presets() const {
    std::vector<HapticPreset> presets;
    for (const auto& play : kit->Plays()) presets.push_back(play.preset);
    return presets;
  }

  RecordingHaptics* kit = nullptr;
  double start = 0.0;
};

TEST_F(HapticsTest, TheGameManagerKeepsItsHapticsComponent) {
  EXPECT_EQ(Manager().tapticManager, Manager().GetComponent<TapticManager>());
  ASSERT_NE(Manager().tapticManager, nullptr);
}

TEST_F(HapticsTest, EachKindPlaysItsPresetAndAKindOutOfRangeTheLightOne) {
  const struct {
    HapticTypes type;
    HapticPreset preset;
  } cases[] = {{HapticTypes::LightImpact, HapticPreset::LightImpact},
               {HapticTypes::MediumImpact, HapticPreset::MediumImpact},
               {HapticTypes::HeavyImpact, HapticPreset::HeavyImpact},
               {HapticTypes::Failure, HapticPreset::Failure},
               {HapticTypes::Success, HapticPreset::Success},
               {static_cast<HapticTypes>(7), HapticPreset::LightImpact},
               {static_cast<HapticTypes>(-1), HapticPreset::LightImpact}};
  // GetType is static and needs no scene. The casts of 7 and -1 lie outside the named kinds on
  // both sides, and both fall back to the light preset.
  for (auto c : cases) EXPECT_EQ(TapticManager::GetType(c.type), c.preset) << static_cast<int>(c.type);
  // The same fallback through the real call. With a count of one the play is recorded inside
  // Impact, so no frame is needed before the check.
  Taptic().Impact(static_cast<HapticTypes>(9), 0.0f, 1);
  EXPECT_EQ(Presets(), std::vector<HapticPreset>{HapticPreset::LightImpact});
}

TEST_F(HapticsTest, RepetitionsFollowTheirPauseAndACountOfZeroPlaysNothing) {
  Taptic().Impact(HapticTypes::HeavyImpact, 0.0f, 0);
  Wait(1.0);
  EXPECT_TRUE(kit->Plays().empty());

  // Times are compared relative to this moment, since the second spent on the empty case has
  // already moved the clock.
  const double from = engine.time().time();
  Taptic().Impact(HapticTypes::HeavyImpact, 0.5f, 3);
  // The last repetition is due at 1.0 s; the second after it would show a fourth.
  Wait(2.0);
  ASSERT_EQ(kit->Plays().size(), 3u);
  const double expected[] = {0.0, 0.5, 1.0};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(kit->Plays()[i].preset, HapticPreset::HeavyImpact);
    // A pause can end only on a frame, so a play may come up to one frame late.
    EXPECT_NEAR(kit->Plays()[i].time - from, expected[i], kFrame + 1e-6) << i;
  }

  const size_t before = kit->Plays().size();
  Taptic().Impact(HapticTypes::LightImpact, 0.0f, 3);
  EXPECT_EQ(kit->Plays().size(), before + 1) << "the first at once";
  Frames(2);
  EXPECT_EQ(kit->Plays().size(), before + 3) << "a pause of 0 spaces them a frame apart";
}

TEST_F(HapticsTest, PatternsAreFiveLightTapsForSuccessAndOneFailure) {
  // A kind without a pattern of its own stays silent; it does not fall back to the light tap as
  // Impact does.
  Taptic().ImpactPattern(HapticTypes::MediumImpact);
  Wait(1.0);
  EXPECT_TRUE(kit->Plays().empty());
  Taptic().ImpactPattern(HapticTypes::Success);
  Wait(1.0);
  EXPECT_EQ(Presets(), std::vector<HapticPreset>(5, HapticPreset::LightImpact));
  // Five taps have four gaps of about 0.1 s, so the first and last are 0.4 s apart. The two frames
  // of tolerance cover waits that end on frame edges.
  EXPECT_NEAR(kit->Plays()[4].time - kit->Plays()[0].time, 0.4, 2 * kFrame);
  Taptic().ImpactPattern(HapticTypes::Failure);
  Wait(0.2);
  EXPECT_EQ(Presets().back(), HapticPreset::Failure);
  // The five taps of before plus a single failure play; the record is not cleared between
  // patterns.
  EXPECT_EQ(kit->Plays().size(), 6u);
}

TEST_F(HapticsTest, NothingPlaysWithoutSupportOrWithTheSettingOff) {
  // The setting is looked up on each call: the same component is silent with 0 and plays again
  // with 1, without a reload.
  prefs.SetInt(TapticManager::kSettingKey, 0);
  Taptic().Impact(HapticTypes::HeavyImpact, 0.0f, 2);
  Wait(0.5);
  EXPECT_TRUE(kit->Plays().empty()) << "turned off";
  prefs.SetInt(TapticManager::kSettingKey, 1);
  Taptic().Impact(HapticTypes::HeavyImpact, 0.0f, 1);
  EXPECT_EQ(kit->Plays().size(), 1u) << "turned on";

  // The false makes the backend report no support. The setting is still on, so the silence can
  // come only from that flag. Installing it replaces the first recorder, so kit must not be read
  // from here on.
  auto& unsupported =
      static_cast<RecordingHaptics&>(engine::Haptics::SetCurrent(std::make_unique<RecordingHaptics>(false)));
  Taptic().Impact(HapticTypes::HeavyImpact, 0.0f, 2);
  Wait(0.5);
  EXPECT_TRUE(unsupported.Plays().empty());
}

TEST_F(HapticsTest, EverySpreadCoinTapsOnceAsItLands) {
  engine::GameObject& target = engine.scene().CreateObject("Target");
  engine::GameObject& spawner = engine.scene().CreateObject("Spawner");
  auto& spread = spawner.AddComponent<game::SpreadCollectable>();
  // Built in code and bare except for UICoin, so the taps come from the coin's own landing and not
  // from other parts of a full prefab.
  spread.spawnObject = engine::Prefab("SpreadCoin", [](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& coin = scene.CreateObject("SpreadCoin");
    coin.AddComponent<game::UICoin>();
    return coin;
  });
  spread.targetObject = &target;
  // The count is one less than the coins that appear: 4 gives five coins and so five taps.
  spread.spawnCount = 4;
  spread.Spawn();
  // The landings fall between 1.5 and 2.5 s after the spawn. Checking both sides shows that the
  // tap belongs to the landing and not to the spawn.
  Wait(1.5);
  EXPECT_TRUE(kit->Plays().empty()) << "before the coins land";
  Wait(1.0);
  EXPECT_EQ(Presets(), std::vector<HapticPreset>(5, HapticPreset::LightImpact)) << "one light tap per coin";
}

}  // namespace
