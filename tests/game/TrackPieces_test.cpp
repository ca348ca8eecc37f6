// Wheels, obstacles and the level progress bar.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/presentation/CameraShake.h"
#include "game/vehicle/LevelSlider.h"
#include "game/vehicle/Wheel.h"
#include "support/vehicle_fixture.h"

namespace {

namespace math = engine::math;
using game::GameState;

/// Pitch of a rotation about the x axis only, in degrees.
float Pitch(glm::quat q) {
  // For a turn by angle a about x, q.x is sin(a/2) and q.w is cos(a/2), so twice their arctangent
  // gives a back. At -90.71 degrees they are about -0.711 and 0.703. Any y or z part is ignored,
  // which is why the wheel test checks y separately.
  return 2.0f * std::atan2(q.x, q.w) * math::Rad2Deg;
}

class TrackTest : public test::VehicleFixture {
 protected:
  // Needs BuildScene to have run. The wheel is found by the names of the objects in the car, so
  // renaming either one breaks this lookup.
  game::Wheel& RearWheel() {
    return *carObject->transform()
                .Find("Look_hatchback")
                ->Find("RearWheelL")
                ->gameObject()
                .GetComponent<game::Wheel>();
  }
};

TEST_F(TrackTest, AWheelSettlesNearMinusNinetyDegreesInPlayAndHoldsThere) {
  BuildScene();
  engine::Transform& wheel = RearWheel().transform();
  Frames(10);  // Start
  EXPECT_EQ(wheel.localRotation(), glm::quat(1, 0, 0, 0)) << "wheels stand outside Play";
  StartPlaying();
  Frames(60, kFrame60);
  const float settled = Pitch(wheel.localRotation());
  EXPECT_NEAR(settled, -90.71f, 0.05f);
  EXPECT_NEAR(wheel.localRotation().y, 0.0f, 1e-6f);
  // A wheel that kept turning would have moved on during these extra frames; a settled one stays
  // within a thousandth of a degree.
  Frames(30, kFrame60);
  EXPECT_NEAR(Pitch(wheel.localRotation()), settled, 1e-3f) << "it is not a spin";
  game::GameManager::gameState = GameState::Finishing;
  // Put upright by hand, so that any pitch still applied outside Play would show in the next
  // frames.
  wheel.SetLocalRotation(glm::quat(1, 0, 0, 0));
  Frames(5);
  EXPECT_EQ(wheel.localRotation(), glm::quat(1, 0, 0, 0));
}

/// Counts the collisions that reach its object.
struct CollisionProbe : engine::Component {
  int entered = 0;
  void OnCollisionEnter(const engine::Collision&) override { ++entered; }
};

TEST_F(TrackTest, EveryCollisionWithTheCarCostsArmorObstacle) {
  BuildScene();
  Place(content::ObstacleTemplate({1.6f, 1.0f, 1.0f}), {0.0f, 0.0f, 8.0f});
  StartPlaying();
  int hits = 0;
  float speed = manager->CarSpeed;
  for (int pass = 0; pass < 2; ++pass) {
    // Put back in front of the obstacle at z 8, so that the second pass meets it as a new
    // collision.
    carObject->transform().SetPosition({0.0f, 0.175f, 2.0f});
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      // A hit is recognised by a drop of more than 2 within one frame. Otherwise the speed eases
      // toward 15 by a hundredth of the gap: from 15 a hit gives 15 + 0 - 3 = 12, and a frame
      // without one then gives 12.03.
      if (manager->CarSpeed < speed - 2.0f) {
        ++hits;
        EXPECT_NEAR(manager->CarSpeed, speed + (15.0f - speed) * 0.01f - 3.0f, 1e-3f);
        EXPECT_TRUE(car->skidMarks[0]->emitting);
      }
      // Updated every frame, so the comparison is between neighbouring frames and one collision is
      // counted once.
      speed = manager->CarSpeed;
    }
  }
  EXPECT_EQ(hits, 2) << "two separate collisions, two costs";
}

/// The stored "Shake" setting: 1 shakes the camera on a hit, 0 keeps it still.
class ShakeSettingTest : public TrackTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShakeSettingTest, AnObstacleHitShakesTheCameraUnlessThePlayerTurnedShakesOff) {
  const bool allowed = GetParam() == 1;
  BuildScene();
  prefs.SetInt("Shake", GetParam());
  Place(content::ObstacleTemplate({1.6f, 1.0f, 1.0f}), {0.0f, 0.0f, 8.0f});
  StartPlaying();
  engine::Camera& camera = *engine::Camera::main(engine.scene());
  engine::Transform& lens = camera.transform();
  // Taken before the car is moved near the obstacle, so it is the position the camera must return
  // to.
  const glm::vec3 rest = lens.localPosition();
  carObject->transform().SetPosition({0.0f, 0.175f, 2.0f});
  bool moved = false;
  int shakeFrames = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // Latched, because the lens is back at rest by the end of the loop and a check made only there
    // would miss the shake.
    moved = moved || lens.localPosition() != rest;
    if (camera.GetComponent<game::CameraShake>()->shaketrue) ++shakeFrames;
  }
  EXPECT_EQ(moved, allowed);
  EXPECT_NEAR(shakeFrames, allowed ? 15 : 0, 2) << "about 0.3 s at 50 frames a second";
  EXPECT_EQ(lens.localPosition(), rest);
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, ShakeSettingTest, ::testing::Values(1, 0));

TEST_F(TrackTest, ACollisionWithAnythingElseCostsNothing) {
  BuildScene();
  engine::GameObject& obstacle = Place(content::ObstacleTemplate({1.6f, 1.0f, 1.0f}), {30.0f, 0.0f, 0.0f});
  // Proves that the collision happened. Without it the test would also pass if the two objects
  // never touched.
  auto& probe = obstacle.AddComponent<CollisionProbe>();
  engine::GameObject& crate = engine.scene().CreateObject("Crate");
  crate.transform().SetPosition({30.0f, 0.5f, 3.0f});
  crate.AddComponent<engine::BoxCollider>();
  // Kinematic, so the crate is placed by the test instead of being moved by forces.
  crate.AddComponent<engine::Rigidbody>().SetKinematic(true);
  StartPlaying();
  car->isSlow = true;  // the car stands, so its speed stays 15 unless something costs it
  // Moved from 3 units away onto the obstacle during Play, so the contact begins while the game
  // would charge for it.
  crate.transform().SetPosition({30.0f, 0.5f, 0.0f});
  Frames(2);
  EXPECT_EQ(probe.entered, 1) << "the crate hit the obstacle";
  EXPECT_FLOAT_EQ(manager->CarSpeed, 15.0f);
  EXPECT_FALSE(car->skidMarks[0]->emitting);
}

class ProgressBarTest : public test::VehicleFixture {
 protected:
  /// A finish trigger 200 units ahead of the car, and a bar that starts with the scene.
  void SetUp() override {
    BuildScene([&](engine::Scene& scene) {
      // The fixture relies on the finish trigger lying 3 units past the gate's origin: a gate at
      // 197 gives the 200 units expected below.
      scene.Instantiate(content::FinishGateTemplate(), {0.0f, 0.0f, 197.0f}, glm::quat(1, 0, 0, 0));
      engine::GameObject& bar = scene.CreateObject("ProgressBar");
      barFill = &scene.CreateObject("Fill", &bar.transform()).AddComponent<engine::Image>();
      barFill->SetFillAmount(0.0f);
      // Added and wired inside the scene callback, so the slider already has its car when it
      // starts and measures the total distance.
      slider = &bar.AddComponent<game::LevelSlider>();
      slider->player = carObject;
      slider->fill = barFill;
    });
  }
  void PutCarAt(float z) { carObject->transform().SetPosition({0.0f, 0.175f, z}); }

  engine::Image* barFill = nullptr;
  game::LevelSlider* slider = nullptr;
};

TEST_F(ProgressBarTest, FillsWithTheShareOfTheWayCovered) {
  EXPECT_NEAR(slider->totalDistance, 200.0f, 0.01f);
  EXPECT_EQ(slider->target, game::EndGate::Instance().finishTrigger);
  StartPlaying();
  // The fill is one minus the remaining share: at z 50, 150 of 200 units remain, which gives 0.25.
  // At z -10 the remainder is 210, so the raw result of -0.05 has to be held at 0.
  const struct { float z, fill; } cases[] = {{50.0f, 0.25f}, {100.0f, 0.5f}, {150.0f, 0.75f}, {-10.0f, 0.0f}};
  for (auto [z, fill] : cases) {
    car->isSlow = true;  // held still for the tick; the car's frame tick clears it again
    PutCarAt(z);
    Frames(1);
    EXPECT_NEAR(barFill->fillAmount(), fill, 1e-3f) << z;
  }
}

TEST_F(ProgressBarTest, FreezesOutsidePlay) {
  StartPlaying();
  car->isSlow = true;
  PutCarAt(50.0f);
  Frames(1);
  const float shown = barFill->fillAmount();
  for (GameState state : {GameState::Finishing, GameState::Completed, GameState::GameOver}) {
    game::GameManager::gameState = state;
    // During Play this position would fill the bar to 0.6, so a bar that still followed the car
    // could not keep the 0.25 shown before.
    PutCarAt(120.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(barFill->fillAmount(), shown) << game::GameStateName(state);
  }
}

TEST_F(ProgressBarTest, SkipsItsWorkWithoutACar) {
  StartPlaying();
  slider->player = nullptr;
  // An arbitrary fill that no car position here produces; any recalculation would overwrite it.
  barFill->SetFillAmount(0.4f);
  Frames(2);
  EXPECT_FLOAT_EQ(barFill->fillAmount(), 0.4f);
}

}  // namespace
