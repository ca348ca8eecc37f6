// Decorative effects: the arrow's bob, random colours within their ranges, spinning about the
// object's own axes, and a camera shake that ends and puts the camera back exactly.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/presentation/Arrow.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/RandomColor.h"
#include "game/presentation/Rotation.h"

namespace {

// Sixty of these make a second, so the frame counts below read as sixtieths of a second.
constexpr float kFrame = 1.0f / 60.0f;

// Each test gets a new engine with hand-made objects instead of the game's scene, adds the one
// effect it needs, steps frames and reads the transform or the material back. Effects that read
// their settings on waking need those set within a scene build, or need to be woken again.
class DecorationTest : public ::testing::Test {
 protected:
  // The random generator belongs to the class and not to the engine, so a new engine alone would
  // not reset it between tests.
  DecorationTest() { engine::Random::ResetForTests(); }
  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) engine.Frame(dt);
  }
  engine::GameObject& Object(glm::vec3 position = glm::vec3(0.0f)) {
    engine::GameObject& object = engine.scene().CreateObject("Object");
    object.transform().SetPosition(position);
    return object;
  }

  engine::Engine engine;
};

TEST_F(DecorationTest, TheArrowRisesOneUnitAndFallsBackOnceASecond) {
  engine::GameObject& arrow = Object({2.0f, 3.0f, 4.0f});
  arrow.AddComponent<game::Arrow>();
  // Seconds of the engine's time and the height above the start then.
  const struct {
    // Counts are totals, not steps: the row for 30 runs only 15 more frames after the row for 15.
    int frames;  // since the engine started
    float rise;
  } cases[] = {{15, 0.5f}, {30, 1.0f}, {45, 0.5f}, {60, 0.0f}, {75, 0.5f}, {90, 1.0f}};
  int done = 0;
  for (auto [frames, rise] : cases) {
    Frames(frames - done);
    done = frames;
    EXPECT_NEAR(arrow.transform().position().y, 3.0f + rise, 1e-3f) << frames;
    // The bob may change the height only; x and z must stay exactly as they were set.
    EXPECT_EQ(glm::vec2(arrow.transform().position().x, arrow.transform().position().z),
              glm::vec2(2.0f, 4.0f));
  }
}

TEST_F(DecorationTest, EqualMinimumsAndMaximumsGiveTheSameColourEveryTime) {
  auto shared = std::make_shared<engine::Material>(engine::Material{"Shared", {0.2f, 0.2f, 0.2f, 1.0f}});
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& object = Object();
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
    // Added outside a scene build, the component wakes before the ranges below are set, which is
    // why Awake is run again.
    auto& colour = object.AddComponent<game::RandomColor>();
    // With minimum equal to maximum nothing is left to chance. Hue runs from 0 to 1, so 0.5 is 180
    // degrees, which at full saturation and value is (0, 1, 1).
    colour.hueMin = colour.hueMax = 0.5f;
    colour.saturationMin = colour.saturationMax = 1.0f;
    colour.valueMin = colour.valueMax = 1.0f;
    colour.Awake();  // as when it wakes in a scene after its ranges are set
    const auto& renderer = *object.GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer.hasOwnMaterial());
    EXPECT_EQ(renderer.drawnMaterial().color, glm::vec4(0.0f, 1.0f, 1.0f, 1.0f)) << "cyan";
  }
  EXPECT_EQ(shared->color, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f)) << "the shared material is left alone";
}

TEST_F(DecorationTest, RandomColoursStayInsideTheirRangesAndSpreadOverThem) {
  // Hues 0..1/6 run from red to yellow: red stays at the value, blue at value * (1 - saturation).
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    engine.scene().BeginBuild();  // wake it after its ranges are set, as a scene build does
    engine::GameObject& holder = engine.scene().CreateObject("Holder");
    auto& renderer = holder.AddComponent<engine::MeshRenderer>();
    auto& colour = holder.AddComponent<game::RandomColor>();
    colour.hueMin = 0.0f, colour.hueMax = 1.0f / 6.0f;
    colour.saturationMin = colour.saturationMax = 0.5f;
    colour.valueMin = colour.valueMax = 0.8f;
    engine.scene().EndBuild();
    // At value 0.8 and saturation 0.5, red is 0.8 and blue 0.8 * (1 - 0.5) = 0.4, while green
    // climbs from 0.4 to 0.8 with the hue.
    const glm::vec4 c = renderer.drawnMaterial().color;
    EXPECT_NEAR(c.x, 0.8f, 1e-5f);
    EXPECT_NEAR(c.z, 0.4f, 1e-5f);
    EXPECT_GE(c.y, 0.4f - 1e-5f);
    EXPECT_LE(c.y, 0.8f + 1e-5f);
    EXPECT_EQ(c.w, 1.0f);
    lowest = std::min(lowest, c.y);
    highest = std::max(highest, c.y);
  }
  // Each limit cuts off an eighth of green's range of 0.4. With evenly spread hues, 200 draws
  // practically cannot miss either end.
  EXPECT_LT(lowest, 0.45f);
  EXPECT_GT(highest, 0.75f);
}

// The speed of 90 gives 1.5 degrees a frame, so 60 frames make a quarter turn. The starting yaw
// keeps the object's own x axis away from the world's, so a turn about the wrong one would show.
TEST_F(DecorationTest, RotationTurnsItsSpeedInDegreesASecondAboutItsOwnAxis) {
  engine::GameObject& spinner = Object({1.0f, 2.0f, 3.0f});
  spinner.transform().SetRotation(
      engine::math::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f}));  // its right is world -z
  auto& rotation = spinner.AddComponent<game::Rotation>();
  rotation.x = true;
  rotation.speed = 90;
  Frames(60);
  // The right-hand factor applies first: the starting yaw, then the quarter turn about world -z.
  const glm::quat expected = engine::math::AngleAxis(90.0f, {0.0f, 0.0f, -1.0f}) *
                             engine::math::AngleAxis(90.0f, {0.0f, 1.0f, 0.0f});
  // Sixty small turns add up rounding, hence a tolerance in degrees instead of equality.
  EXPECT_NEAR(engine::math::Angle(spinner.transform().rotation(), expected), 0.0f, 0.05f);
  EXPECT_EQ(spinner.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f)) << "it turns in place";
}

TEST_F(DecorationTest, EachAxisTurnsAboutTheAxisAsTheTurnsBeforeLeftIt) {
  // One frame of a third of a second at 270 degrees a second: 90 degrees about each enabled axis.
  const struct {
    bool x, y, z, reverse;
    glm::vec3 forward;  // where the object's forward ends up
  } cases[] = {
      {true, true, false, false, {1, 0, 0}},   // x first (forward goes down), then the turned up (forward)
      {true, true, false, true, {-1, 0, 0}},   // the same the other way round
      {false, true, false, false, {1, 0, 0}},  // y alone
      {true, false, false, false, {0, -1, 0}},
      {false, false, true, false, {0, 0, 1}},  // about forward itself
  };
  for (const auto& c : cases) {
    // A new engine for each row, so that exactly one long frame has passed and no earlier spinner
    // is running.
    engine::Engine fresh;
    engine::GameObject& object = fresh.scene().CreateObject("Spinner");
    auto& rotation = object.AddComponent<game::Rotation>();
    rotation.x = c.x, rotation.y = c.y, rotation.z = c.z, rotation.reverse = c.reverse;
    rotation.speed = 270;
    fresh.Frame(1.0f / 3.0f);
    const glm::vec3 forward = object.transform().forward();
    EXPECT_NEAR(glm::length(forward - c.forward), 0.0f, 1e-4f)
        << c.x << c.y << c.z << c.reverse << " forward " << forward.x << " " << forward.y << " " << forward.z;
  }
}

class CameraShakeTest : public DecorationTest {
 protected:
  // The lens hangs under a rig away from the origin and rests off its centre, so a shake that
  // mixed up world and local positions, or returned to zero, would be caught. It starts disabled
  // because ShakeCamera is expected to enable it.
  game::CameraShake& Shaker() {
    engine::GameObject& rig = Object({0.0f, 7.0f, -17.0f});
    engine::GameObject& lens = engine.scene().CreateObject("Lens", &rig.transform());
    lens.transform().SetLocalPosition(kRest);
    auto& shake = lens.AddComponent<game::CameraShake>();
    shake.SetEnabled(false);
    return shake;
  }
  static constexpr glm::vec3 kRest{0.25f, -0.5f, 1.0f};
};

TEST_F(CameraShakeTest, AShakeStaysWithinItsAmountThenPutsTheCameraBackExactly) {
  game::CameraShake& shake = Shaker();
  engine::Transform& lens = shake.transform();
  Frames(3);
  shake.ShakeCamera(0.5f, 0.3f);
  EXPECT_TRUE(shake.enabled());
  float farthest = 0.0f;
  int shaking = 0;
  // The limit of 60 frames ends the loop even if the shake does not stop by itself.
  for (int i = 0; i < 60 && shake.shaketrue; ++i) {
    Frames(1);
    farthest = std::max(farthest, glm::length(lens.localPosition() - kRest));
    // Checked again after the frame, so the frame that ends the shake is not counted.
    if (shake.shaketrue) ++shaking;
  }
  EXPECT_LE(farthest, 0.3f + 1e-5f);
  EXPECT_GT(farthest, 0.05f) << "it did shake";
  EXPECT_NEAR(shaking, 30, 1) << "half a second at 60 frames a second";
  EXPECT_FALSE(shake.shaketrue);
  EXPECT_FALSE(shake.enabled());
  EXPECT_EQ(lens.localPosition(), kRest);
  Frames(10);
  EXPECT_EQ(lens.localPosition(), kRest) << "it stays put once it is over";
}

// A shake of 0.2 s is 12 frames, so the second one starts at frame 5 with the lens displaced.
// Taking that place as the rest position would leave the camera off for good. Forty frames outlast
// both shakes together.
TEST_F(CameraShakeTest, ANewShakeDuringOneStillReturnsToWhereTheFirstBegan) {
  game::CameraShake& shake = Shaker();
  shake.ShakeCamera(0.2f, 0.5f);
  Frames(5);
  shake.ShakeCamera(0.2f, 0.5f);
  Frames(40);
  EXPECT_EQ(shake.transform().localPosition(), kRest);
}

TEST_F(CameraShakeTest, AShakeOfNoTimeLeavesTheCameraWhereItWasAfterOneFrame) {
  // Zero and negative durations must still restore the position and disable the component, instead
  // of shaking without end.
  for (float duration : {0.0f, -1.0f}) {
    game::CameraShake& shake = Shaker();
    shake.ShakeCamera(duration, 0.3f);
    Frames(1);
    EXPECT_EQ(shake.transform().localPosition(), kRest) << duration;
    EXPECT_FALSE(shake.enabled()) << duration;
    EXPECT_FALSE(shake.shaketrue) << duration;
  }
}

}  // namespace
