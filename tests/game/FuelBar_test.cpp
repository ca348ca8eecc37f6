// The fuel gauge and the gas cans: drain, colour bands and flash, needle, refills that end
// without a final write, the empty tank, and pickups by the car only.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "support/vehicle_fixture.h"

namespace {

namespace math = engine::math;
using game::GameState;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// This tint differs from white and is put on the background before a case, so any write to the
// background shows up as a change of colour.
constexpr glm::vec4 kMarker{0.5f, 0.4f, 0.3f, 1.0f};

void ExpectColour(glm::vec4 actual, glm::vec4 expected) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
}

class FuelTest : public test::VehicleFixture {
 protected:
  // The fill amount of the image serves as the tank level: the tests set the level through the
  // same image and read it back here, with 1 for a full tank and 0 for an empty one.
  float Level() const { return fillImage->fillAmount(); }
};

TEST_F(FuelTest, AFullTankLastsAboutEightPointThreeSecondsOfPlay) {
  BuildScene();
  EXPECT_FLOAT_EQ(Level(), 1.0f);
  StartPlaying();
  double played = 0.0;
  // The limit of 20 seconds ends the loop if the tank never runs dry, and the check below then
  // fails instead of the test hanging.
  while (Level() > 0.0f && played < 20.0) {
    Frames(1, kFrame60);
    played += kFrame60;
  }
  // A drain of 0.12 per second empties a full tank in 1 / 0.12 = 8.33 seconds. The tolerance of
  // 0.05 is three frames of a sixtieth of a second.
  EXPECT_NEAR(played, 1.0 / 0.12, 0.05);
}

TEST_F(FuelTest, TheFuelTankUpgradeSetsTheDrainRate) {
  // The rate has to be stored before BuildScene, because the bar is expected to hold it as soon as
  // the scene is built.
  prefs.SetFloat("FuelSpeed", 0.08f);  // after one purchase
  BuildScene();
  EXPECT_FLOAT_EQ(fuel->fuelSpeed, 0.08f);
  StartPlaying();
  Frames(50);  // one second
  // One second at 0.08 per second takes a full tank from 1 to 0.92.
  EXPECT_NEAR(Level(), 0.92f, 1e-4f);
}

TEST_F(FuelTest, ColourBandsAndTheNeedleFollowTheLevel) {
  BuildScene();
  fuel->fuelSpeed = 0.0f;  // no drain, so UpdateVal shows exactly the level set
  // Each border level belongs to the upper band: 0.5 is still band 1 and 0.25 is still band 2, so
  // the flash starts just below 0.25. The needle angle is 100 * level - 50 degrees, which gives
  // -25 for a quarter tank.
  const struct {
    float level;
    int band;  // 1, 2, or 3 (flashing)
    float needle;
  } cases[] = {
      {1.0f, 1, 50.0f},   {0.5f, 1, 0.0f},       {0.49f, 2, -1.0f},
      {0.25f, 2, -25.0f}, {0.2499f, 3, -25.01f}, {0.1f, 3, -40.0f},
  };
  for (auto [level, band, needleAngle] : cases) {
    SCOPED_TRACE(level);
    fillImage->SetFillAmount(level);
    backgroundImage->SetColor(kMarker);
    fuel->UpdateVal();
    // For a rotation about z alone, the quaternion holds the sine of half the angle in z and the
    // cosine in w, so twice the atan2 of the two gives the signed angle in radians.
    const float angle =
        2.0f * std::atan2(needle->transform().localRotation().z, needle->transform().localRotation().w);
    EXPECT_NEAR(angle * math::Rad2Deg, needleAngle, 1e-3f);
    if (band == 1) ExpectColour(fillImage->color(), fuel->col1);
    if (band == 2) ExpectColour(fillImage->color(), fuel->col2);
    if (band < 3) {
      ExpectColour(backgroundImage->color(), kMarker);  // untouched outside the flash
      continue;
    }
    // This rebuilds the expected flash from the engine clock as a triangle wave. Taking x modulo 2
    // makes the wave repeat every half second: at 0.125 s x is 0.5 and a is 0.5, at 0.25 s x is 1
    // and a peaks at 1, and at 0.5 s a is back at 0.
    const double x = engine.time().time() * 4.0;
    const float a = static_cast<float>(1.0 - std::abs(x - std::floor(x / 2.0) * 2.0 - 1.0));
    const glm::vec4 col3 = fuel->col3;
    ExpectColour(fillImage->color(), {col3.x, col3.y, col3.z, a});
    // The background moves against the fill: it is white when the fill is transparent (a = 0) and
    // reaches col3 when the fill is opaque (a = 1).
    ExpectColour(backgroundImage->color(), kWhite + (col3 - kWhite) * a);
  }
}

TEST_F(FuelTest, TheLowFuelWordsShowExactlyWhileTheGaugeFlashes) {
  engine::GameObject* made = nullptr;
  // The callback hands the cue to the fuel bar while the scene is being built, so the bar already
  // has it when play starts. The pointer carries the object out of the callback.
  BuildScene([&](engine::Scene& scene) {
    made = &scene.CreateObject("LowFuel");
    fuel->lowFuelCue = made;
  });
  engine::GameObject& cue = *made;
  fuel->fuelSpeed = 0.0f;
  StartPlaying();
  EXPECT_FALSE(cue.activeSelf()) << "hidden on a full tank";
  // The cue shares its border with the flash, so 0.25 still hides it and 0.2499 shows it. The last
  // case goes back up to 0.3 to check that the words disappear again after a refill.
  const struct {
    float level;
    bool shown;
  } cases[] = {{1.0f, false}, {0.5f, false}, {0.25f, false}, {0.2499f, true}, {0.0f, true}, {0.3f, false}};
  for (auto [level, shown] : cases) {
    fillImage->SetFillAmount(level);
    fuel->UpdateVal();
    EXPECT_EQ(cue.activeSelf(), shown) << level;
  }
}

TEST_F(FuelTest, TheFlashRisesAndFallsEveryHalfSecond) {
  BuildScene();
  fuel->fuelSpeed = 0.0f;
  fillImage->SetFillAmount(0.1f);
  // Thirty frames cover one whole wave. The alpha moves by 4 / 60 = 0.067 per frame, so a frame
  // can miss the exact peak or trough by about 0.03, which the limits 0.1 and 0.9 allow for.
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 30; ++i) {  // half a second
    Frames(1, kFrame60);
    // The game is not in play here, so the test updates the gauge itself after each frame has
    // moved the clock on.
    fuel->UpdateVal();
    lowest = std::min(lowest, fillImage->color().w);
    highest = std::max(highest, fillImage->color().w);
  }
  EXPECT_LT(lowest, 0.1f);
  EXPECT_GT(highest, 0.9f);
}

TEST_F(FuelTest, ARefillNearlyFullStopsAtOne) {
  BuildScene();
  // A refill adds 0.2, which would make 1.1 from here, so the level must be held at 1.
  fillImage->SetFillAmount(0.9f);
  fuel->FuelIncrease();
  EXPECT_FLOAT_EQ(Level(), 0.9f) << "the first step leaves the level unchanged";
  Frames(12, kFrame60);  // 0.2 s
  EXPECT_FLOAT_EQ(Level(), 1.0f);
}

TEST_F(FuelTest, ARefillEndsJustShortOfAFifthAndWhitensTheBackground) {
  BuildScene();  // in Start: nothing drains
  fillImage->SetFillAmount(0.1f);
  backgroundImage->SetColor(kMarker);
  fuel->FuelIncrease();
  Frames(20, kFrame60);
  // The refill takes 12 frames of 0.2 / 12 = 0.0167 each. The last value written is that of the
  // eleventh step, 0.1 + 0.2 * 11 / 12 = 0.283, which lies between the two limits.
  EXPECT_GT(Level(), 0.28f);
  EXPECT_LT(Level(), 0.3f) << "no final write of the target";
  ExpectColour(backgroundImage->color(), kWhite);
}

TEST_F(FuelTest, DuringPlayTheRefillsWriteWinsOverTheDrain) {
  BuildScene();
  StartPlaying();
  Frames(1, kFrame60);  // the refill counts the frame durations from the frame of the pickup
  fillImage->SetFillAmount(0.5f);
  fuel->FuelIncrease();
  Frames(1, kFrame60);
  // One frame of refill gives 0.5167. Had the drain also counted, the level would be 0.002 lower,
  // which is 200 times the tolerance.
  EXPECT_NEAR(Level(), 0.5f + 0.2f * (kFrame60 / 0.2f), 1e-5f);
  Frames(14, kFrame60);  // the refill is over; the drain goes on from its last value
  const float after = Level();
  Frames(1, kFrame60);
  EXPECT_NEAR(Level(), after - kFrame60 * 0.12f, 1e-5f);
}

TEST_F(FuelTest, AnEmptyTankRequestsTheGameOverInEachFrameOfPlay) {
  BuildScene();
  StartPlaying();
  fillImage->SetFillAmount(0.0f);
  // The count is taken before the frame, so the check below sees only the sequences that this
  // frame starts.
  const size_t running = engine.sequences().RunningCount();
  Frames(1, kFrame60);
  EXPECT_TRUE(car->isSlow);
  EXPECT_EQ(engine.sequences().RunningCount(), running + 2)
      << "one request: its panel switch and state change";
  // The request takes effect one frame later: after the first frame the panel is still hidden and
  // the state is still Play, and both change in the next one.
  EXPECT_FALSE(panels->gameOverPanel->activeSelf());
  EXPECT_EQ(game::GameManager::gameState, GameState::Play);
  const float angle =
      2.0f * std::atan2(needle->transform().localRotation().z, needle->transform().localRotation().w);
  EXPECT_NEAR(angle * math::Rad2Deg, -50.0f, 1e-3f);

  Frames(1, kFrame60);
  EXPECT_TRUE(panels->gameOverPanel->activeSelf());
  EXPECT_EQ(game::GameManager::gameState, GameState::GameOver);
  const size_t afterwards = engine.sequences().RunningCount();
  Frames(5, kFrame60);
  // The count may fall as running sequences finish, so the test only demands that it does not
  // grow.
  EXPECT_LE(engine.sequences().RunningCount(), afterwards) << "no more requests once the state has changed";
}

TEST_F(FuelTest, TheLevelFreezesOutsidePlay) {
  BuildScene();
  StartPlaying();
  Frames(10);
  for (GameState state : {GameState::Finishing, GameState::Completed, GameState::GameOver}) {
    game::GameManager::gameState = state;
    const float level = Level();
    // Ten frames of play would drain 10 * 0.02 * 0.12 = 0.024, far more than the comparison
    // tolerates.
    Frames(10);
    EXPECT_FLOAT_EQ(Level(), level) << game::GameStateName(state);
  }
}

/// Counts the trigger contacts that reach its object.
struct TriggerProbe : engine::Component {
  int entered = 0;
  void OnTriggerEnter(engine::Collider&) override { ++entered; }
};

class GasCanTest : public FuelTest {};

TEST_F(GasCanTest, SpinsFourDegreesPerFrameInEveryState) {
  BuildScene();
  engine::GameObject& can = Place(content::GasCanTemplate(), {30.0f, 0.0f, 0.0f});
  Frames(10);  // Start
  // Two unit quaternions describe the same rotation when their dot product is 1 or -1, hence the
  // absolute value. Ten frames of 4 degrees make 40, and the five below bring it to 60.
  EXPECT_NEAR(std::abs(glm::dot(can.transform().rotation(), math::AngleAxis(40.0f, {0, 1, 0}))), 1.0f, 1e-5f);
  game::GameManager::gameState = GameState::GameOver;
  Frames(5);
  EXPECT_NEAR(std::abs(glm::dot(can.transform().rotation(), math::AngleAxis(60.0f, {0, 1, 0}))), 1.0f, 1e-5f);
}

TEST_F(GasCanTest, TheCarPicksItUpOnce) {
  BuildScene();
  engine::GameObject& can = Place(content::GasCanTemplate(), {0.0f, 0.0f, 6.0f});
  StartPlaying();
  fillImage->SetFillAmount(0.5f);
  // Stepping one frame at a time stops the loop in the frame of the pickup, so the 15 frames below
  // are counted from there. The limit of 100 keeps a missed can from looping forever.
  for (int i = 0; i < 100 && can.activeSelf(); ++i) Frames(1, kFrame60);
  ASSERT_FALSE(can.activeSelf()) << "the car drove through the can";
  engine::GameObject* burst = engine.scene().Find("GasCanParticle");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->transform().position(), can.transform().position());
  Frames(15, kFrame60);
  // The level stays under 0.5 + 0.2 because the tank drains on the way to the can and the refill
  // leaves out its last step.
  EXPECT_GT(Level(), 0.65f) << "refilled by nearly a fifth";
  EXPECT_LT(Level(), 0.7f);
}

TEST_F(GasCanTest, OnlyTheCarPicksItUp) {
  BuildScene();
  engine::GameObject& can = Place(content::GasCanTemplate(), {30.0f, 0.0f, 0.0f});
  engine::GameObject& crate = engine.scene().CreateObject("Crate");
  crate.transform().SetPosition({30.0f, 0.5f, 0.0f});
  crate.AddComponent<engine::BoxCollider>();
  auto& probe = crate.AddComponent<TriggerProbe>();
  StartPlaying();
  Frames(3);
  // This proves that the two really met. Without it, the checks below would also pass if the crate
  // had never reached the can.
  EXPECT_GE(probe.entered, 1) << "the crate touched the can";
  EXPECT_TRUE(can.activeSelf());
  EXPECT_EQ(engine.scene().Find("GasCanParticle"), nullptr);
}

}  // namespace
