// The smooth joystick controller: each mode's step from the stick's readings, its limits, and no
// motion outside Play.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/math/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/controllers/ControllerJoystickSmooth.h"
#include "game/core/GameManager.h"

namespace {

using game::ControllerDirection;
using game::ControllerJoystickSmooth;
using game::GameManager;
using game::GameState;
namespace math = engine::math;

constexpr float kStep = 0.02f;  // one frame is one physics tick
// The point where the press lands on the pad. A press here is no push at all, so the later move
// alone sets the reading.
constexpr glm::vec2 kCentre{540.0f, 960.0f};
constexpr float kTravel = 80.0f;  // the stick's reading is its push over 80 pixels, no dead zone

// Builds a small scene with a game manager, one stick and one object under the controller. Hold
// sets a reading and a starting pose, Step runs a single tick, and the test compares the pose with
// the result worked out by hand.
class JoystickSmoothTest : public ::testing::Test {
 protected:
  JoystickSmoothTest() {
    // The manager's state is static, so it is cleared before the scene is built and again in the
    // destructor.
    GameManager::ResetForTests();
    engine.input().SetSource(&input);
    engine::Scene& scene = engine.scene();
    scene.CreateObject("GameManager").AddComponent<GameManager>();
    engine::GameObject& canvas = engine::CreateCanvas(scene, "Canvas");
    engine::GameObject& pad = engine::CreateUiObject(scene, "Stick", &canvas.transform());
    pad.GetComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 200.0f});
    stick = &pad.AddComponent<engine::Joystick>();
    // Goes with kTravel: 0.4 of the pad's 200 pixels is 80. If the two drift apart, the asserts in
    // Hold fail first.
    stick->SetKnobSize(0.4f);
    stick->SetDeadZone(0.0f);
    object = &scene.CreateObject("Player");
    controller = &object->AddComponent<ControllerJoystickSmooth>();
    controller->joystick = stick;
    engine.Frame(kStep);  // the manager asks for Start
    engine.Frame(kStep);
    // Set after both frames; any earlier, the manager's request for Start would take Play's place.
    GameManager::gameState = GameState::Play;
  }
  ~JoystickSmoothTest() override { GameManager::ResetForTests(); }

  /// Holds the stick at `reading` and places the object; the next frame's tick reads it.
  void Hold(glm::vec2 reading, glm::vec3 at) {
    // Pressing at the centre and then moving makes the push a pure offset: a reading of 0.6 is 48
    // pixels.
    input.Press(kCentre);
    input.MoveTo(kCentre + reading * kTravel);
    engine.Frame(kStep);  // the stick takes the reading in this frame's Update
    // A failed ASSERT leaves only this helper and the test goes on, so look at this message first
    // when a later check fails too.
    ASSERT_NEAR(stick->Horizontal(), reading.x, 1e-5f);
    ASSERT_NEAR(stick->Vertical(), reading.y, 1e-5f);
    // The frame above also ran the controller, which may have moved and turned the object. Placing
    // it afterwards wipes that out, so Step measures one tick from a known pose.
    object->transform().SetPosition(at);
    object->transform().SetRotation(glm::quat(1, 0, 0, 0));
  }
  glm::vec3 Step() {
    engine.Frame(kStep);
    return object->transform().position();
  }

  // Declared before the engine, which keeps a pointer to it: members are destroyed in reverse
  // order, so the input outlives its user.
  engine::ScriptedInput input;
  engine::Engine engine;
  engine::Joystick* stick = nullptr;
  engine::GameObject* object = nullptr;
  ControllerJoystickSmooth* controller = nullptr;
};

TEST_F(JoystickSmoothTest, OutsidePlayNothingMovesInAnyMode) {
  for (GameState state : {GameState::Start, GameState::GameOver, GameState::Finishing}) {
    for (ControllerDirection mode : {ControllerDirection::Horizontal, ControllerDirection::Vertical,
                                     ControllerDirection::Both, ControllerDirection::Line}) {
      controller->controllerDirection = mode;
      Hold({0.6f, 0.6f}, {1.0f, 0.0f, 1.0f});
      // Changed after Hold, so the stick already has a full reading and only the state can stop
      // the motion.
      GameManager::gameState = state;
      EXPECT_EQ(Step(), glm::vec3(1.0f, 0.0f, 1.0f)) << static_cast<int>(mode);
      EXPECT_EQ(object->transform().rotation(), glm::quat(1, 0, 0, 0));
      // Back to Play so that the next Hold runs under the same conditions as the first.
      GameManager::gameState = GameState::Play;
    }
  }
}

TEST_F(JoystickSmoothTest, TheSlidesMoveAtMoveSpeedAndStopAtTheRange) {
  // The cases fit one rule: the target is the present coordinate plus the reading, limited to
  // -5..5, and the object moves toward it by at most 0.2 a tick. From 4.9 a push of 1 aims at 5.9,
  // cut to 5. From 0 a push of -0.1 aims at -0.1, nearer than a full step. From 7 a push of 1 is
  // cut to 5, so the object goes back to 6.8. The other axis of the reading is ignored.
  const struct {
    ControllerDirection mode;
    glm::vec2 reading;
    glm::vec3 from, to;
  } cases[] = {
      {ControllerDirection::Horizontal,
       {1.0f, 0.0f},
       {4.9f, 0.0f, 2.0f},
       {5.0f, 0.0f, 2.0f}},  // arrives in one step
      {ControllerDirection::Horizontal,
       {0.5f, 0.3f},
       {0.0f, 1.0f, 2.0f},
       {0.2f, 1.0f, 2.0f}},  // 10 x 0.02 a step
      {ControllerDirection::Horizontal,
       {-0.1f, 0.0f},
       {0.0f, 0.0f, 0.0f},
       {-0.1f, 0.0f, 0.0f}},  // the target is near
      {ControllerDirection::Vertical,
       {0.0f, -1.0f},
       {0.0f, 0.0f, -5.0f},
       {0.0f, 0.0f, -5.0f}},  // stays at the range
      {ControllerDirection::Vertical, {0.6f, 0.8f}, {3.0f, 0.0f, 1.0f}, {3.0f, 0.0f, 1.2f}},
      {ControllerDirection::Vertical, {0.0f, 1.0f}, {0.0f, 0.0f, 7.0f}, {0.0f, 0.0f, 6.8f}},  // back inside
  };
  for (const auto& c : cases) {
    controller->controllerDirection = c.mode;
    Hold(c.reading, c.from);
    const glm::vec3 at = Step();
    EXPECT_NEAR(glm::length(at - c.to), 0.0f, 1e-5f) << static_cast<int>(c.mode) << " from " << c.from.x
                                                     << "," << c.from.z << " got " << at.x << "," << at.z;
  }
}

TEST_F(JoystickSmoothTest, FreeSteeringTurnsTowardsThePushAndEasesAlongIt) {
  controller->controllerDirection = ControllerDirection::Both;
  // The length of the push is what counts: the root of 0.05² + 0.05² is about 0.07.
  Hold({0.05f, 0.05f}, {1.0f, 0.0f, 1.0f});
  EXPECT_EQ(Step(), glm::vec3(1.0f, 0.0f, 1.0f)) << "a push of 0.07 does nothing";
  EXPECT_EQ(object->transform().rotation(), glm::quat(1, 0, 0, 0));

  Hold({1.0f, 0.0f}, {1.0f, 0.0f, 1.0f});
  const glm::vec3 at = Step();
  // Unlike the slides, the step is a share of the push and not a fixed length: 10 x 0.02 = 0.2 of
  // it. For a full push the two happen to agree.
  EXPECT_NEAR(glm::length(at - glm::vec3(1.2f, 0.0f, 1.0f)), 0.0f, 1e-5f) << "a fifth of the push a step";
  const float turned = math::Angle(glm::quat(1, 0, 0, 0), object->transform().rotation());
  // Facing right is 90 degrees from the start and one tick covers a fifth of it, so 18 degrees.
  EXPECT_NEAR(turned, 90.0f * 0.2f, 0.1f) << "rotateSpeed 10 times the step of the way to facing right";
}

TEST_F(JoystickSmoothTest, LineHeadsForTheLinesInTheMainDirectionsAndTheOriginOtherwise) {
  controller->controllerDirection = ControllerDirection::Line;
  // From (2, 0, 1), a push mainly up or down keeps x and heads for z = 5 or -5; one mainly
  // sideways keeps z and heads for x = 5 or -5. With both axes equally strong the target is the
  // origin.
  const struct {
    glm::vec2 reading;
    glm::vec3 target;
  } cases[] = {
      {{0.2f, 0.9f}, {2.0f, 0.0f, 5.0f}},  {{0.2f, -0.9f}, {2.0f, 0.0f, -5.0f}},
      {{0.9f, -0.2f}, {5.0f, 0.0f, 1.0f}}, {{-0.9f, 0.3f}, {-5.0f, 0.0f, 1.0f}},
      {{0.6f, 0.6f}, {0.0f, 0.0f, 0.0f}},  {{-0.3f, 0.3f}, {0.0f, 0.0f, 0.0f}},
  };
  for (auto [reading, target] : cases) {
    Hold(reading, {2.0f, 0.0f, 1.0f});
    const glm::vec3 from{2.0f, 0.0f, 1.0f};
    const glm::vec3 at = Step();
    // At most 0.2 a tick: the first case reaches z = 1.2, and a diagonal push ends near (1.82, 0,
    // 0.91), 0.2 along the way to the origin.
    const glm::vec3 expected = math::MoveTowards(from, target, 10.0f * kStep);
    EXPECT_NEAR(glm::length(at - expected), 0.0f, 1e-5f) << reading.x << "," << reading.y;
    // The turn is complete after one tick, where free steering only eases toward its direction.
    EXPECT_LT(math::Angle(object->transform().rotation(), math::LookRotation(target - from)), 0.01f)
        << "it faces the target";
  }
}

TEST_F(JoystickSmoothTest, LineDoesNothingWhenOneAxisIsExactlyZero) {
  controller->controllerDirection = ControllerDirection::Line;
  // A strong push along one axis is not enough: both readings must differ from zero. Pressing at
  // the centre and moving straight along one axis leaves the other at exactly zero, which a real
  // finger seldom does.
  for (glm::vec2 reading : {glm::vec2(0.0f, 0.9f), glm::vec2(-0.8f, 0.0f), glm::vec2(0.0f)}) {
    Hold(reading, {2.0f, 0.0f, 1.0f});
    EXPECT_EQ(Step(), glm::vec3(2.0f, 0.0f, 1.0f)) << reading.x << "," << reading.y;
    EXPECT_EQ(object->transform().rotation(), glm::quat(1, 0, 0, 0));
  }
}

TEST_F(JoystickSmoothTest, WithoutAStickFromTheSceneItTakesTheFirstOneThere) {
  // Cleared after the controller has already run with a stick, so the search cannot be limited to
  // its very first frame.
  controller->joystick = nullptr;
  controller->controllerDirection = ControllerDirection::Horizontal;
  Hold({1.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
  EXPECT_NEAR(Step().x, 0.2f, 1e-5f);
  EXPECT_EQ(controller->joystick.get(), stick);
}

}  // namespace
