// The camera rig and the finish gate: reset and follow in z, the finish view that stops just
// short, the doors that end exactly on their yaws, the confetti, and the rig's z for the helpers.
#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/util/A.h"
#include "support/vehicle_fixture.h"

namespace {

namespace math = engine::math;
using game::GameState;

class CameraRigTest : public test::VehicleFixture {
 protected:
  /// Builds the scene with a finish gate at z.
  void BuildWithGate(float z) {
    // The lambda captures z and the fixture by reference, so BuildScene has to run it before
    // returning. The quaternion is written w first, which makes this one the identity.
    BuildScene([&](engine::Scene& scene) {
      gate = scene.Instantiate(content::FinishGateTemplate(), {0.0f, 0.0f, z}, glm::quat(1, 0, 0, 0))
                 .GetComponent<game::EndGate>();
    });
  }
  // Returns a copy, so a position saved before a frame can be compared with the one after it.
  glm::vec3 RigPosition() const { return rig->transform().position(); }

  // Null unless the test calls BuildWithGate; tests that use plain BuildScene must not touch it.
  game::EndGate* gate = nullptr;
};

TEST_F(CameraRigTest, InitPutsTheRigBehindTheCarAndItFollowsInZOnly) {
  BuildScene();
  car->StartPos();
  // A deliberately wrong place, so the next checks pass only if Init really writes the position.
  rig->transform().SetPosition({3.0f, 1.0f, 40.0f});
  rig->Init();
  EXPECT_EQ(RigPosition(), glm::vec3(0.0f, 7.15f, -17.67f));
  // The offset is the rig's position minus the car's: 7.15 - 6.975 fits a car standing at y =
  // 0.175, and z matches a car at 0.
  EXPECT_NEAR(rig->offset.x, 0.0f, 1e-6f);
  EXPECT_NEAR(rig->offset.y, 6.975f, 1e-5f);
  EXPECT_NEAR(rig->offset.z, -17.67f, 1e-5f);
  const glm::vec3 angles = rig->transform().eulerAngles();
  EXPECT_NEAR(angles.x, 15.0f, 1e-4f);

  StartPlaying();
  input.Press(AtViewport(0.5f));
  // Gives the press a frame of its own before the pointer moves, so the move is a drag from the
  // middle.
  Frames(1);
  input.MoveTo(AtViewport(0.6f));  // the car moves right; the rig does not
  for (int i = 0; i < 60; ++i) {
    Frames(1, kFrame60);
    ASSERT_NEAR(RigPosition().z - CarPosition().z, -17.67f, 1e-3f) << "frame " << i;
    ASSERT_FLOAT_EQ(RigPosition().x, 0.0f);
    ASSERT_FLOAT_EQ(RigPosition().y, 7.15f);
  }
  // Shows that the car did move sideways; without this, the rig's constant x would prove nothing.
  EXPECT_GT(CarPosition().x, 1.0f);
}

TEST_F(CameraRigTest, FromItsStartTheCameraSeesTheCarAndTheRoadsWidth) {
  BuildScene();
  car->StartPos();
  rig->Init();
  // The body's isVisible() below needs a visibility step to have run.
  Frames(1);
  engine::Camera* camera = engine::Camera::main(engine);
  ASSERT_NE(camera, nullptr);
  const glm::vec3 carOnScreen = camera->WorldToViewportPoint(CarPosition());
  EXPECT_NEAR(carOnScreen.x, 0.5f, 1e-4f);
  EXPECT_GT(carOnScreen.y, 0.25f);
  EXPECT_LT(carOnScreen.y, 0.5f) << "below the middle, the road ahead above it";
  for (float edge : car->restraint) {
    // Tests points a fifth beyond each restraint, on the ground at z = 0. Viewport x runs from 0
    // to 1 across the screen, so both must fall strictly between.
    const float x = camera->WorldToViewportPoint({edge * 1.2f, 0.0f, 0.0f}).x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 1.0f);
  }
  auto* body = carObject->transform()
                   .Find("Look_hatchback")
                   ->Find("Body")
                   ->gameObject()
                   .GetComponent<engine::Renderer>();
  EXPECT_TRUE(body->isVisible());
}

TEST_F(CameraRigTest, TheRigFollowsOnlyInPlayAndFinishing) {
  BuildScene();
  StartPlaying();
  for (GameState state : {GameState::Start, GameState::Completed, GameState::GameOver}) {
    // Sets the static state directly, without the game's own transitions, so only the rig's
    // reaction to the state is tested.
    game::GameManager::gameState = state;
    const glm::vec3 before = RigPosition();
    // Moves the car by hand, so a rig that still followed would jump about 5 units in z.
    carObject->transform().SetPosition(CarPosition() + glm::vec3(0.0f, 0.0f, 5.0f));
    Frames(1);
    EXPECT_EQ(RigPosition(), before) << game::GameStateName(state);
  }
  game::GameManager::gameState = GameState::Finishing;
  // The three moves above left the rig 15 units behind, and one frame closes the gap: z is taken
  // from the car, not eased towards it.
  Frames(1);
  EXPECT_NEAR(RigPosition().z - CarPosition().z, -17.67f, 1e-3f);
}

TEST_F(CameraRigTest, TheFinishViewEndsJustShortOfTheViewpoint) {
  BuildWithGate(50.0f);
  StartPlaying();
  // In this state the rig no longer follows the car, so the movement below comes from FinishView
  // alone.
  game::GameManager::gameState = GameState::Completed;
  const glm::vec3 p0 = RigPosition();
  const glm::quat r0 = rig->transform().rotation();
  rig->FinishView();
  EXPECT_EQ(RigPosition(), p0) << "the first step leaves the rig where it is";
  Frames(60, kFrame60);  // a second
  const engine::Transform& target = gate->CameraTarget->transform();
  // The part of the way still left: 1 at the start, 0 on the viewpoint. At 60 frames a second a
  // 1/54 share per frame means a move of 0.9 s, so the 60 frames above outlast it.
  const float share =
      math::Distance(RigPosition(), target.position()) / math::Distance(p0, target.position());
  EXPECT_GT(share, 0.0f);
  EXPECT_LE(share, 1.0f / 54.0f + 1e-4f) << "short by at most one frame's share of the way";
  // A quaternion and its negative are the same rotation, hence the absolute value; 1 would mean
  // fully aligned. The rig must end closer than it began, yet not exactly there.
  EXPECT_LT(std::abs(glm::dot(rig->transform().rotation(), target.rotation())), 1.0f - 1e-7f);
  EXPECT_GT(std::abs(glm::dot(rig->transform().rotation(), target.rotation())),
            std::abs(glm::dot(r0, target.rotation())));
  const glm::vec3 rested = RigPosition();
  Frames(30, kFrame60);
  EXPECT_EQ(RigPosition(), rested) << "no final write, and nothing moves it afterwards";
}

TEST_F(CameraRigTest, TheFinishViewReadsTheViewpointEveryFrame) {
  BuildWithGate(50.0f);
  StartPlaying();
  game::GameManager::gameState = GameState::Completed;
  rig->FinishView();
  // Half of the 54-frame move, so the viewpoint shifts while the rig is on its way.
  Frames(27, kFrame60);
  engine::Transform& target = gate->CameraTarget->transform();
  target.SetPosition(target.position() + glm::vec3(20.0f, 0.0f, 0.0f));
  Frames(40, kFrame60);
  // Aiming at the old viewpoint would miss by about 20. Following the new one leaves at most about
  // 20/54 = 0.37 from the shift, plus the small remainder of the original way.
  EXPECT_NEAR(RigPosition().x, target.position().x, 1.0f);
}

TEST_F(CameraRigTest, DoorsEndExactlyOnTheirYawsAndConfettiShowsAtOnce) {
  BuildWithGate(50.0f);
  EXPECT_FALSE(gate->confetti->activeSelf()) << "hidden when the gate starts";
  engine::Transform& door1 = gate->door1->transform();
  engine::Transform& door2 = gate->door2->transform();
  // Nonzero pitch and roll show that closing replaces the yaw and keeps the other two angles.
  door1.SetLocalEulerAngles({5.0f, 0.0f, 3.0f});
  const glm::quat q1 = door1.localRotation();
  const glm::quat q2 = door2.localRotation();

  gate->DoorClose();
  EXPECT_TRUE(gate->confetti->activeSelf()) << "in the frame of the call";
  EXPECT_NEAR(std::abs(glm::dot(door1.localRotation(), q1)), 1.0f, 1e-6f);
  EXPECT_NEAR(std::abs(glm::dot(door2.localRotation(), q2)), 1.0f, 1e-6f);
  Frames(1, kFrame60);
  EXPECT_LT(std::abs(glm::dot(door1.localRotation(), q1)), 1.0f - 1e-4f) << "moving from the next frame";
  Frames(30, kFrame60);

  const glm::vec3 a1 = math::EulerAngles(q1);
  const glm::vec3 a2 = math::EulerAngles(q2);
  // Exact equality, because the doors finish by landing on the end rotation, unlike the rig's
  // finish view. The expected value is built from the starting pitch and roll read back as Euler
  // angles, so that rounding matches too.
  EXPECT_EQ(door1.localRotation(), math::Euler({a1.x, 111.0f, a1.z}));
  EXPECT_EQ(door2.localRotation(), math::Euler({a2.x, 68.0f, a2.z}));
  const glm::vec3 end1 = math::EulerAngles(door1.localRotation());
  EXPECT_NEAR(end1.x, 5.0f, 1e-3f);
  EXPECT_NEAR(end1.y, 111.0f, 1e-3f);
  EXPECT_NEAR(end1.z, 3.0f, 1e-3f);
  EXPECT_NEAR(math::EulerAngles(door2.localRotation()).y, 68.0f, 1e-3f);
}

TEST_F(CameraRigTest, ViewportToWorldUsesTheRigsZ) {
  BuildScene();
  car->StartPos();
  rig->Init();
  // Move the lens off the rig: the helper still meets the plane at the rig's z.
  engine::Transform& lens = rig->transform().GetChild(0);
  // With the rig pitched 15 degrees, 2 units back along its own axis is about 1.93 in world z, far
  // more than the tolerance, so using the lens's z would fail.
  lens.SetLocalPosition({0.0f, 0.0f, -2.0f});
  EXPECT_NEAR(game::A::ViewportToWorld(0.5f, 0.5f).z, RigPosition().z, 1e-4f);
}

}  // namespace
