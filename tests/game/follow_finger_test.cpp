// The follow-finger controllers: the indicator's travel and its area, the object easing after it in
// each movement mode, continuous mode, the turn towards the heading, and the pivot's swing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "game/controllers/ControllerFollowFinger.h"
#include "game/controllers/ControllerFollowFingerRotate.h"

namespace {

using game::ControllerDirection;
using game::ControllerFollowFinger;
using game::ControllerFollowFingerRotate;
namespace math = engine::math;

constexpr float kFrame = 1.0f / 60.0f;
// Vertical drags below are given in widths too, since both directions share one scale.
constexpr float kWidth = 1080.0f;  // the engine's default screen: 1080 x 1920

// A scripted finger feeds the engine, and each frame the controller turns finger travel into an
// indicator position, which the object then follows or the pivot turns by. Input changes count
// only once a frame has run, so the helpers pair each change with frames. Travel is measured from
// the press, ten units to a screen width.
class ControllerFixture : public ::testing::Test {
 protected:
  ControllerFixture() { engine.input().SetSource(&input); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }
  /// Presses at `from` (pixels), then moves by `by` pixels in `steps` frames, still held.
  void Drag(glm::vec2 from, glm::vec2 by, int steps = 10) {
    // The press needs a frame of its own, so that the controller takes `from` as the start of the
    // travel before the finger moves.
    input.Press(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      // At the last step the fraction is exactly 1, so the finger ends at `from + by`.
      input.MoveTo(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
      Frames(1);
    }
  }
  // The extra frame lets the controller see the finger lifted; without it a following press could
  // look like the same drag.
  void Release() {
    input.Release();
    Frames(1);
  }

  // Declared before the engine, so it is destroyed after it: the engine was given a pointer to
  // this source.
  engine::ScriptedInput input;
  engine::Engine engine;
};

class FollowFingerTest : public ControllerFixture {
 protected:
  /// The holder with the object and the indicator at its origin, the object at height 0.5.
  ControllerFollowFinger& Build(ControllerDirection mode, ControllerFollowFinger::RangeType range,
                                bool named = true) {
    engine::Scene& scene = engine.scene();
    // Inside a build the components wait to wake until EndBuild, so the controller finds its mode,
    // range and indicator already set.
    scene.BeginBuild();
    // With any other name the parent is not recognised as the holder, which the yaw test relies
    // on.
    holder = &scene.CreateObject(named ? ControllerFollowFinger::kHolderName : "Parent");
    object = &scene.CreateObject("Player", &holder->transform());
    object->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    indicator = &scene.CreateObject("Indicator", &holder->transform());
    auto& controller = object->AddComponent<ControllerFollowFinger>();
    controller.movementType = mode;
    controller.rangeType = range;
    controller.indicatorChild = indicator;
    scene.EndBuild();
    // Gets the controller's start-up out of the way before a test presses or moves anything.
    Frames(1);
    return controller;
  }
  glm::vec3 Indicator() const { return indicator->transform().localPosition(); }
  glm::vec3 Object() const { return object->transform().localPosition(); }

  engine::GameObject* holder = nullptr;
  engine::GameObject* object = nullptr;
  engine::GameObject* indicator = nullptr;
};

// A drag of 0.3 widths gives 0.3 * 10 = 3 units. A full width would give 10, which the area cuts
// to 5, and meeting the edge leaves a reset pending.
TEST_F(FollowFingerTest, AScreenWidthOfTravelIsTenUnitsAndTheAreaStopsTheIndicatorAtFive) {
  const struct {
    float screens;
    float x;
    bool reset;
  } cases[] = {{0.3f, 3.0f, false}, {-0.3f, -3.0f, false}, {1.0f, 5.0f, true}, {-0.7f, -5.0f, true}};
  for (auto [screens, x, reset] : cases) {
    // The engine runs on across the rows; only the previous row's objects are removed.
    engine.scene().UnloadAll();
    ControllerFollowFinger& controller =
        Build(ControllerDirection::Both, ControllerFollowFinger::RangeType::RECTANGLE);
    Drag({540.0f, 600.0f}, {screens * kWidth, 0.0f});
    EXPECT_NEAR(Indicator().x, x, 1e-4f) << screens;
    EXPECT_EQ(controller.resetPending(), reset) << screens;
    EXPECT_EQ(controller.moveRange, glm::vec2(5.0f, 5.0f));
    Release();
  }
}

TEST_F(FollowFingerTest, DraggingUpMovesTheIndicatorForwardNeverUp) {
  Build(ControllerDirection::Both, ControllerFollowFinger::RangeType::RECTANGLE);
  indicator->transform().SetLocalPosition({0.0f, 0.7f, 0.0f});
  // This is 216 pixels, 2 units on the width's scale. Dividing by the height of 1920 would give
  // only 1.125.
  Drag({540.0f, 600.0f}, {0.0f, 0.2f * kWidth});
  EXPECT_NEAR(Indicator().z, 2.0f, 1e-4f) << "vertical travel shares the width's scale";
  EXPECT_FLOAT_EQ(Indicator().y, 0.7f);
  EXPECT_NEAR(Indicator().x, 0.0f, 1e-5f);
}

TEST_F(FollowFingerTest, ARoundAreaProjectsTheTargetOntoItsRim) {
  ControllerFollowFinger& controller =
      Build(ControllerDirection::Both, ControllerFollowFinger::RangeType::ROUND);
  Drag({100.0f, 100.0f}, {0.6f * kWidth, 0.8f * kWidth});  // a target of (6, 0, 8)
  // The target lies 10 from the centre and the rim at 5, so it is halved along its own direction
  // to (3, 0, 4). Clamping each axis would have given (5, 0, 5).
  EXPECT_NEAR(glm::length(Indicator() - glm::vec3(3.0f, 0.0f, 4.0f)), 0.0f, 1e-4f);
  EXPECT_TRUE(controller.resetPending());
}

TEST_F(FollowFingerTest, AtTheEdgeTheDragIsAnchoredAgainSoADragBackMovesAtOnce) {
  ControllerFollowFinger& controller =
      Build(ControllerDirection::Both, ControllerFollowFinger::RangeType::RECTANGLE);
  Drag({200.0f, 600.0f}, {0.8f * kWidth, 0.0f});  // 8 units of travel: 3 beyond the edge
  ASSERT_NEAR(Indicator().x, 5.0f, 1e-5f);
  Frames(11);  // 0.2 s since the edge was met (it stays met while the finger is beyond it)
  // The finger now stands 0.7 widths from the press, a target of 7 by the old anchor, which would
  // keep the indicator at 5. Measured from the new anchor it has moved back 0.1 widths, so the
  // indicator goes to 4.
  input.MoveTo({200.0f + 0.7f * kWidth, 600.0f});
  Frames(1);
  EXPECT_NEAR(Indicator().x, 4.0f, 1e-4f) << "back by one unit at once, the overshoot forgotten";
  (void)controller;
}

TEST_F(FollowFingerTest, EachModeFollowsItsAxesAndKeepsTheHeight) {
  struct Case {
    ControllerDirection mode;
    glm::vec3 expected;  // after one frame towards an indicator at (3, 0.5, 2)
  };
  // With moveSpeed 10 each frame covers a sixth of the remaining way, so the first one takes x
  // from 0 to 0.5 and z from 0 to about 0.33.
  const float step = 10.0f * kFrame;  // moveSpeed times the frame, of the way
  const Case cases[] = {
      {ControllerDirection::Horizontal, {3.0f * step, 0.5f, 0.0f}},
      {ControllerDirection::Vertical, {0.0f, 0.5f, 2.0f * step}},
      {ControllerDirection::Both, {3.0f * step, 0.5f, 2.0f * step}},
      {ControllerDirection::Line, {3.0f * step, 0.5f, 2.0f * step}},
  };
  for (const Case& c : cases) {
    engine.scene().UnloadAll();
    Build(c.mode, ControllerFollowFinger::RangeType::RECTANGLE);
    indicator->transform().SetLocalPosition({3.0f, 0.5f, 2.0f});
    input.Press({500.0f, 500.0f});  // held without moving: the indicator stays where it is
    Frames(1);
    EXPECT_NEAR(glm::length(Object() - c.expected), 0.0f, 1e-4f) << static_cast<int>(c.mode);
    // Each frame leaves five sixths of the gap, so after 120 frames almost nothing of it remains.
    Frames(120);
    const glm::vec3 settled = c.mode == ControllerDirection::Horizontal ? glm::vec3(3.0f, 0.5f, 0.0f)
                              : c.mode == ControllerDirection::Vertical ? glm::vec3(0.0f, 0.5f, 2.0f)
                                                                        : glm::vec3(3.0f, 0.5f, 2.0f);
    EXPECT_NEAR(glm::length(Object() - settled), 0.0f, 1e-3f) << static_cast<int>(c.mode);
    Release();
  }
}

// Both runs repeat the same drag, so the results are compared for exact equality. The second
// starts later on the same engine, so neither the movement nor the turn may depend on the time
// already elapsed.
TEST_F(FollowFingerTest, LineMovesAndTurnsExactlyLikeBoth) {
  glm::vec3 positions[2];
  glm::quat rotations[2];
  const ControllerDirection modes[] = {ControllerDirection::Both, ControllerDirection::Line};
  for (int i = 0; i < 2; ++i) {
    engine.scene().UnloadAll();
    Build(modes[i], ControllerFollowFinger::RangeType::RECTANGLE);
    Drag({300.0f, 400.0f}, {200.0f, 150.0f}, 20);
    Frames(15);
    positions[i] = Object();
    rotations[i] = object->transform().localRotation();
    Release();
  }
  EXPECT_EQ(positions[0], positions[1]);
  EXPECT_EQ(rotations[0], rotations[1]);
}

// Normal following eases to a stop at the indicator's x of 3. Here the object must gain more than
// one unit in each second and pass it, for as long as the finger is held.
TEST_F(FollowFingerTest, ContinuousModeDriftsWhileTheIndicatorIsOffCentre) {
  ControllerFollowFinger& controller =
      Build(ControllerDirection::Horizontal, ControllerFollowFinger::RangeType::RECTANGLE);
  controller.unStop = true;
  indicator->transform().SetLocalPosition({3.0f, 0.5f, 0.0f});
  input.Press({500.0f, 500.0f});
  float last = 0.0f;
  for (int second = 0; second < 3; ++second) {
    Frames(60);
    EXPECT_GT(Object().x, last + 1.0f) << "still drifting after " << second + 1 << " s";
    last = Object().x;
  }
  EXPECT_GT(Object().x, 3.0f) << "past the indicator";
  Release();
  // Read after the release frame, so any movement in the next 30 frames would show.
  const float stopped = Object().x;
  Frames(30);
  EXPECT_EQ(Object().x, stopped) << "released: nothing moves";
}

// Continuous mode is kept only for one-axis movement in a rectangular area.
TEST_F(FollowFingerTest, ContinuousModeIsSwitchedOffWhereItDoesNotApply) {
  const struct {
    ControllerDirection mode;
    ControllerFollowFinger::RangeType range;
    bool kept;
  } cases[] = {
      {ControllerDirection::Horizontal, ControllerFollowFinger::RangeType::RECTANGLE, true},
      {ControllerDirection::Vertical, ControllerFollowFinger::RangeType::RECTANGLE, true},
      {ControllerDirection::Both, ControllerFollowFinger::RangeType::RECTANGLE, false},
      {ControllerDirection::Horizontal, ControllerFollowFinger::RangeType::ROUND, false},
  };
  for (auto [mode, range, kept] : cases) {
    engine.scene().UnloadAll();
    ControllerFollowFinger& controller = Build(mode, range);
    // Set after start-up, so the check has to be made while frames run and not just once at the
    // start.
    controller.unStop = true;
    Frames(1);
    EXPECT_EQ(controller.unStop, kept) << static_cast<int>(mode) << " " << static_cast<int>(range);
  }
}

// Headings shorter than 0.1 are ignored, since a direction taken from so small an offset would
// make the object twitch as it settles.
TEST_F(FollowFingerTest, TheObjectTurnsTowardsItsHeadingButNotForShortOnes) {
  Build(ControllerDirection::Both, ControllerFollowFinger::RangeType::RECTANGLE);
  indicator->transform().SetLocalPosition({0.05f, 0.5f, 0.05f});  // a heading of 0.07
  input.Press({500.0f, 500.0f});
  Frames(10);
  EXPECT_EQ(object->transform().localRotation(), glm::quat(1, 0, 0, 0));
  Release();
  indicator->transform().SetLocalPosition({4.0f, 0.5f, 0.0f});  // to the right, anchored at the press
  input.Press({500.0f, 500.0f});
  Frames(1);
  const glm::quat right = math::LookRotation({1.0f, 0.0f, 0.0f});
  // The expected turn is 13.5 degrees. The slack allows for the object having crept to about
  // (0.04, 0.04) in the first part, so that its heading is not exactly to the right.
  EXPECT_NEAR(math::Angle(object->transform().localRotation(), glm::quat(1, 0, 0, 0)), 90.0f * 0.15f, 0.5f)
      << "15 percent of the turn a frame";
  Frames(60);  // the turn stops once the object is within 0.1 of the indicator, about 20 frames on
  // After about 20 frames 0.85^20, or 4 percent, of the 90 degrees is left, some 3.5 degrees, so
  // the limit is 5 and not zero.
  EXPECT_LT(math::Angle(object->transform().localRotation(), right), 5.0f);
}

// No finger is down here, so the rotation is reset on idle frames too, and about every axis, not
// only the yaw.
TEST_F(FollowFingerTest, WithoutFollowRotateAnyTurnIsUndoneTheNextFrame) {
  ControllerFollowFinger& controller =
      Build(ControllerDirection::Both, ControllerFollowFinger::RangeType::RECTANGLE);
  controller.FollowRotate = false;
  object->transform().SetEulerAngles({0.0f, 40.0f, 10.0f});
  Frames(1);
  EXPECT_EQ(object->transform().eulerAngles(), glm::vec3(0.0f));
}

TEST_F(FollowFingerTest, TheHolderTakesTheYawAndWithoutOneNoYawIsApplied) {
  ControllerFollowFinger& controller =
      Build(ControllerDirection::Both, ControllerFollowFinger::RangeType::RECTANGLE);
  controller.roteteAngleY = 30.0f;
  Frames(1);
  EXPECT_NEAR(holder->transform().eulerAngles().y, 30.0f, 1e-3f);

  engine.scene().UnloadAll();
  // The parent's name is not the holder's here, so it must keep its rotation, while dragging goes
  // on working in the parent's local space.
  ControllerFollowFinger& loose =
      Build(ControllerDirection::Both, ControllerFollowFinger::RangeType::RECTANGLE, false);
  loose.roteteAngleY = 30.0f;
  Drag({500.0f, 500.0f}, {0.3f * kWidth, 0.0f});
  EXPECT_EQ(holder->transform().eulerAngles(), glm::vec3(0.0f));
  EXPECT_NEAR(Indicator().x, 3.0f, 1e-4f) << "still relative to the object's own parent";
}

TEST_F(FollowFingerTest, CreateHolderBuildsTheHolderAndARedIndicatorAhead) {
  engine::GameObject& player = engine.scene().CreateObject("Player");
  player.transform().SetPosition({1.0f, 0.5f, 0.0f});
  auto& controller = player.AddComponent<ControllerFollowFinger>();
  // The return value only echoes the first argument and does not tell whether a holder was made;
  // the second call returns false although one exists.
  EXPECT_TRUE(controller.CreateHolder(true, "label"));
  EXPECT_FALSE(controller.CreateHolder(false, "")) << "returns its argument; the holder stays";
  engine::GameObject* made = engine.scene().Find(ControllerFollowFinger::kHolderName);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(player.transform().parent(), &made->transform());
  ASSERT_TRUE(controller.indicatorChild);
  const engine::Transform& marker = controller.indicatorChild->transform();
  EXPECT_EQ(marker.parent(), &made->transform());
  // Player and marker share the holder as parent, so their local positions can be compared: the
  // marker sits two units ahead along z.
  EXPECT_EQ(marker.localPosition(), player.transform().localPosition() + glm::vec3(0.0f, 0.0f, 2.0f));
  EXPECT_EQ(marker.localScale(), glm::vec3(0.4f));
  const auto* renderer = controller.indicatorChild->GetComponent<engine::Renderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->primitive, engine::Primitive::kSphere);
  EXPECT_EQ(renderer->drawnMaterial().color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

// ---- The rotate controller ----

class FollowFingerRotateTest : public ControllerFixture {
 protected:
  // The ball is made without a parent and away from its final place; the controller's start-up
  // hangs it under the pivot, so `center` must be set before the build ends.
  ControllerFollowFingerRotate& Build(glm::vec3 pivotAt = glm::vec3(0.0f)) {
    engine::Scene& scene = engine.scene();
    scene.BeginBuild();
    pivot = &scene.CreateObject("Pivot");
    pivot->transform().SetPosition(pivotAt);
    ball = &scene.CreateObject("Ball");
    auto& controller = ball->AddComponent<ControllerFollowFingerRotate>();
    controller.center = pivot;
    scene.EndBuild();
    Frames(1);
    return controller;
  }
  /// Degrees of the pivot's turn from no turn about `axis`; NaN when it turned about another axis.
  float TurnAbout(glm::vec3 axis) const {
    const glm::quat q = pivot->transform().localRotation();
    const float angle = math::Angle(glm::quat(1, 0, 0, 0), q);
    // The vector part of a rotation quaternion points along its axis and shrinks to zero with the
    // angle. Near no turn it cannot be normalised, so the asked axis stands in and the result is
    // about 0.
    const glm::vec3 turnAxis =
        glm::length(glm::vec3(q.x, q.y, q.z)) > 1e-6f ? glm::normalize(glm::vec3(q.x, q.y, q.z)) : axis;
    // A quaternion and its negative are the same rotation, so with a negative w the axis is
    // flipped before the sign is read.
    const float sign = glm::dot(turnAxis, axis) * (q.w < 0.0f ? -1.0f : 1.0f);
    // The product is 1 or -1 only for parallel axes. NaN makes any EXPECT_NEAR fail, so a turn
    // about the wrong axis cannot pass by its size alone.
    if (std::abs(std::abs(sign) - 1.0f) > 1e-3f) return std::nanf("");
    return sign > 0.0f ? angle : -angle;
  }

  engine::GameObject* pivot = nullptr;
  engine::GameObject* ball = nullptr;
};

// Also fixes the defaults: a controller that has been told nothing works in RotateZ,
// counter-clockwise.
TEST_F(FollowFingerRotateTest, StartPlacesTheObjectAboveTheOriginUnderThePivot) {
  ControllerFollowFingerRotate& controller = Build();
  EXPECT_EQ(ball->transform().position(), glm::vec3(0.0f, 5.0f, 0.0f));
  EXPECT_EQ(ball->transform().parent(), &pivot->transform());
  EXPECT_EQ(controller.mode(), "RotateZ");
  EXPECT_EQ(controller.direction(), "CCW");
}

TEST_F(FollowFingerRotateTest, ATenthOfTheScreenTurnsThePivotByTheModesAngle) {
  // The axis column holds what is measured, not what the mode's name suggests: RotateX turns about
  // y and RotateY about x. The sign differs as well, since CCW is positive for RotateZ but
  // negative for the other two.
  const struct {
    void (ControllerFollowFingerRotate::*mode)();
    void (ControllerFollowFingerRotate::*direction)();
    glm::vec3 axis;
    float degrees;
    glm::vec3 placed;
  } cases[] = {
      {&ControllerFollowFingerRotate::RotateZ,
       &ControllerFollowFingerRotate::CCW,
       {0, 0, 1},
       45.0f,
       {0, 5, 0}},
      {&ControllerFollowFingerRotate::RotateX,
       &ControllerFollowFingerRotate::CCW,
       {0, 1, 0},
       -45.0f,
       {5, 0, 0}},
      {&ControllerFollowFingerRotate::RotateY,
       &ControllerFollowFingerRotate::CCW,
       {1, 0, 0},
       -45.0f,
       {0, 0, 5}},
      {&ControllerFollowFingerRotate::RotateZ,
       &ControllerFollowFingerRotate::CW,
       {0, 0, 1},
       -45.0f,
       {0, 5, 0}},
      {&ControllerFollowFingerRotate::RotateX,
       &ControllerFollowFingerRotate::CW,
       {0, 1, 0},
       45.0f,
       {5, 0, 0}},
  };
  for (const auto& c : cases) {
    engine.scene().UnloadAll();
    ControllerFollowFingerRotate& controller = Build();
    (controller.*c.mode)();
    (controller.*c.direction)();
    // Checked before another frame runs: choosing a mode moves the ball to its place at once.
    EXPECT_NEAR(glm::length(ball->transform().position() - c.placed), 0.0f, 1e-4f) << controller.mode();
    // A tenth of the width is one unit of travel, worth 45 degrees while the pivot is at the
    // origin.
    Drag({300.0f, 500.0f}, {0.1f * kWidth, 0.0f});
    EXPECT_NEAR(controller.indicatorPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(TurnAbout(c.axis), c.degrees, 1e-2f) << controller.mode() << " " << controller.direction();
    Release();
  }
}

TEST_F(FollowFingerRotateTest, VerticalDragsMoveTheIndicatorButNeverTurnThePivot) {
  ControllerFollowFingerRotate& controller = Build();
  Drag({300.0f, 500.0f}, {0.0f, 0.3f * kWidth});
  EXPECT_NEAR(controller.indicatorPosition().z, 3.0f, 1e-4f);
  EXPECT_EQ(pivot->transform().localRotation(), glm::quat(1, 0, 0, 0));
}

// The angle gathered so far has to be kept at the press. The first drag leaves 45 degrees, a press
// elsewhere adds nothing, and the next tenth of the width adds 45 to make 90.
TEST_F(FollowFingerRotateTest, ANewDragCarriesOnFromTheCurrentAngleWithoutAJump) {
  Build();
  Drag({300.0f, 500.0f}, {0.1f * kWidth, 0.0f});
  Release();
  input.Press({800.0f, 200.0f});  // somewhere else entirely
  Frames(1);
  EXPECT_NEAR(TurnAbout({0, 0, 1}), 45.0f, 1e-2f) << "no jump at the press";
  input.MoveTo({800.0f + 0.1f * kWidth, 200.0f});
  Frames(1);
  EXPECT_NEAR(TurnAbout({0, 0, 1}), 90.0f, 1e-2f);
}

TEST_F(FollowFingerRotateTest, APivotAwayFromTheOriginChangesTheAngleFactor) {
  Build({1.0f, 1.0f, 0.0f});  // its angle is 45 degrees, so RotateZ turns 135 per unit of travel
  // The same drag that gives 45 degrees with the pivot at the origin gives 135 * 0.5 = 67.5 here.
  Drag({300.0f, 500.0f}, {0.1f * kWidth, 0.0f});
  EXPECT_NEAR(TurnAbout({0, 0, 1}), 135.0f * 0.5f, 1e-2f);
}

}  // namespace
