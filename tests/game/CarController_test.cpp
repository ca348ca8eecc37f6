// The car: steering within the track edges, tilt, front wheels, hits and speed recovery,
// skid marks, the start position, the avoid text, and a physics tick that allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "game/levels/LevelData.h"
#include "support/allocation_counter.h"
#include "support/vehicle_fixture.h"

namespace {

namespace math = engine::math;
using game::GameState;

/// Same rotation (either sign of the quaternion).
void ExpectSameRotation(glm::quat actual, glm::quat expected, float tolerance = 1e-5f) {
  // For unit quaternions the absolute dot product is the cosine of half the angle between the
  // rotations, and it is 1 when both turn alike. The cosine is flat near 1, so the default
  // tolerance of 1e-5 still passes a difference of about half a degree.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, tolerance)
      << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

class CarTest : public test::VehicleFixture {
 protected:
  void SetUp() override { BuildScene(); }
  // True only when there is at least one trail and every trail emits. It turns false as soon as
  // one trail stops, so a false result does not say that all are off.
  bool SkidMarksOn() const {
    for (const auto& trail : car->skidMarks)
      if (!trail->emitting) return false;
    return !car->skidMarks.empty();
  }
  bool AvoidTextShown() const { return manager->avoidText->activeSelf(); }
};

TEST_F(CarTest, TheNarrowestRoadALevelMayHaveIsAsWideAsTheCar) {
  const auto* box = car->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // The collider's size is local and needs the object's world scale to be compared with road
  // units. The bounds tie the limit to the car from both sides: at a limit of 1.6 the width must
  // be above 1.44 and at most 1.6.
  const float width = box->size().x * car->transform().lossyScale().x;
  EXPECT_LE(width, game::level_limits::kMinRoadWidth);
  EXPECT_GT(width, 0.9f * game::level_limits::kMinRoadWidth) << "the limit follows the car's width";
}

TEST_F(CarTest, ADragConvergesOnItsTarget) {
  // Wider than the template's edges of -4 and 4, which would stop the car short of the target at x
  // 5.
  car->restraint = {-8.0f, 8.0f};
  StartPlaying();
  input.Press(AtViewport(0.5f));
  Frames(1);
  EXPECT_TRUE(car->holding);
  EXPECT_FLOAT_EQ(CarPosition().x, 0.0f);
  EXPECT_NEAR(CarPosition().z, 15.0f * kTick, 1e-5f) << "forward at CarSpeed per tick";

  // A quarter of the screen to the right: the target is 5 units right of the drag's start.
  input.MoveTo(AtViewport(0.75f));
  Frames(1);
  // turnAngle holds the distance to the target from before the step: 0.25 of a screen at 20 units
  // per screen is 5, and a fifth of that is driven in this tick.
  EXPECT_NEAR(car->turnAngle, 5.0f, 1e-4f);
  EXPECT_NEAR(CarPosition().x, 1.0f, 1e-4f);
  Frames(1);
  EXPECT_NEAR(CarPosition().x, 1.8f, 1e-4f) << "a fifth of the remaining way per tick";
  // Each tick leaves 0.8 of the remaining way, so after 42 ticks 5 * 0.8^42, about 0.0004, is
  // left.
  Frames(40);
  EXPECT_NEAR(CarPosition().x, 5.0f, 1e-3f);
  EXPECT_FALSE(car->edge);
}

TEST_F(CarTest, ADragPastTheEdgeStopsThereAndReAnchors) {
  StartPlaying();  // the template's edges are -4 and 4
  input.Press(AtViewport(0.5f));
  Frames(1);
  input.MoveTo(AtViewport(1.0f));  // target 10 units right
  Frames(2);
  EXPECT_NEAR(CarPosition().x, 3.6f, 1e-4f);
  EXPECT_FALSE(car->edge);
  Frames(1);  // 4.88 would be past the edge
  EXPECT_FLOAT_EQ(CarPosition().x, 4.0f);
  EXPECT_TRUE(car->edge);
  // Hitting the edge moves the drag's start to the clamped x and the finger's present place. From
  // the old start, the later move to 0.9 would still aim at x 8 and hold the car at the edge. From
  // the new one it aims at 4 - 0.1 * 20 = 2, and a fifth of the way there is 3.6.
  EXPECT_FLOAT_EQ(car->startX, 4.0f);
  EXPECT_FLOAT_EQ(car->startMouse.x, 1.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(CarPosition().x, 4.0f);

  // Back to the left by a twentieth of the screen: the car leaves the edge at once.
  input.MoveTo(AtViewport(0.9f));
  Frames(1);
  EXPECT_NEAR(CarPosition().x, 3.6f, 1e-4f);
  EXPECT_FALSE(car->edge);
}

TEST_F(CarTest, WithNoFingerTheSteeringRelaxesAndTheCarKeepsItsX) {
  car->restraint = {-8.0f, 8.0f};
  StartPlaying();
  input.Press(AtViewport(0.5f));
  Frames(1);
  input.MoveTo(AtViewport(0.6f));
  Frames(1);
  EXPECT_NEAR(car->turnAngle, 2.0f, 1e-4f) << "no relaxing while the finger steers";
  const float x = CarPosition().x;
  input.Release();
  // Without a finger each tick keeps 0.8 of turnAngle, starting from 2. The car's x must not
  // follow these leftover amounts.
  for (float expected : {1.6f, 1.28f, 1.024f}) {
    Frames(1);
    EXPECT_FALSE(car->holding);
    EXPECT_NEAR(car->turnAngle, expected, 1e-4f);
    EXPECT_FLOAT_EQ(CarPosition().x, x);
  }
}

TEST_F(CarTest, LiftingTheFingerAtAnEdgeFreezesTheTiltUntilADragLeavesIt) {
  StartPlaying();
  input.Press(AtViewport(0.5f));
  Frames(1);
  input.MoveTo(AtViewport(1.0f));
  Frames(3);
  ASSERT_TRUE(car->edge);
  input.Release();
  // Forty ticks shrink turnAngle to nearly nothing, so a tilt that still followed it would be
  // level by now.
  Frames(40);
  EXPECT_NEAR(car->turnAngle, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(car->rotZ, 5.0f) << "frozen at the last value off the edge";
  EXPECT_FLOAT_EQ(car->rotX, -2.0f);

  input.Press(AtViewport(0.5f));
  Frames(1);
  // Measured from the edge, the new target is 4 - 0.05 * 20 = 3. That gives a turnAngle of -1,
  // enough to push the roll to its other limit.
  input.MoveTo(AtViewport(0.45f));
  Frames(1);
  EXPECT_FALSE(car->edge);
  EXPECT_FLOAT_EQ(car->rotZ, -5.0f);
}

TEST_F(CarTest, TiltFollowsTheSteeringAmount) {
  StartPlaying();
  // The rows fit a roll of 90 * amount held within 5 degrees, a pitch of -30 * |amount| no lower
  // than -2, and a yaw of 40 * amount up to 10. An amount of 0.1 meets the roll and pitch limits
  // but not the yaw limit, and -0.05 meets none.
  const struct {
    float amount, roll, pitch, yaw;
  } cases[] = {
      {0.1f, 5.0f, -2.0f, 4.0f},
      {-0.05f, -4.5f, -1.5f, -2.0f},
      {0.5f, 5.0f, -2.0f, 10.0f},
      {0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (auto [amount, roll, pitch, yaw] : cases) {
    SCOPED_TRACE(amount);
    // The tick blends from the present rotation, so each row has to start from the identity for
    // its expected value to hold.
    carObject->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    car->turnAngle = amount / 0.8f;  // the tick relaxes it by a fifth first
    Frames(1);
    EXPECT_NEAR(car->turnAngle, amount, 1e-5f);
    EXPECT_NEAR(car->rotZ, roll, 1e-4f);
    EXPECT_NEAR(car->rotX, pitch, 1e-4f);
    const glm::quat expected =
        math::Lerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), math::Euler({pitch, yaw, roll}), 0.3f);
    ExpectSameRotation(carObject->transform().rotation(), expected);
  }
}

TEST_F(CarTest, FrontWheelsTakeTheRawQuaternionComponentsAsDegrees) {
  StartPlaying();
  engine::Transform& right = car->RWheel->transform();
  engine::Transform& left = car->LWheel->transform();
  // With this tilt q.x is about 0.17 and q.z about 0.09, far from the 20 and 10 degrees they came
  // from, so the two readings give different targets.
  right.SetLocalRotation(math::Euler({20.0f, 0.0f, 10.0f}));
  const glm::quat q = right.localRotation();
  car->turnAngle = 0.25f / 0.8f;  // 0.25 after relaxing: a steering angle of 22.5
  Frames(1);
  ExpectSameRotation(right.localRotation(), math::Lerp(q, math::Euler({q.x, 22.5f, q.z}), 0.1f));
  // Guards the check above: if the target built from the real angles lay within that check's
  // tolerance, the check would pass for either formula.
  EXPECT_LT(
      std::abs(glm::dot(right.localRotation(), math::Lerp(q, math::Euler({20.0f, 22.5f, 10.0f}), 0.1f))),
      1.0f - 1e-4f)
      << "not the Euler angles";
  ExpectSameRotation(left.localRotation(),
                     math::Lerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), math::Euler({0.0f, 22.5f, 0.0f}), 0.1f));

  left.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  car->turnAngle = 2.0f / 0.8f;  // far past the steering limit of 45 degrees
  Frames(1);
  ExpectSameRotation(left.localRotation(),
                     math::Lerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), math::Euler({0.0f, 45.0f, 0.0f}), 0.1f));
}

TEST_F(CarTest, HitsCostSpeedThatCreepsBack) {
  StartPlaying();
  // A hit subtracts n unless the speed is already below 0. Each tick then closes a hundredth of
  // the gap to startSpeed, from either side: 1 - 3 = -2, then -2 + 0.01 * 17 = -1.83.
  const struct {
    float speed, base, n, afterHit, afterTick;
  } cases[] = {
      {1.0f, 15.0f, 3.0f, -2.0f, -1.83f},   // backwards until the speed is won back
      {-1.0f, 15.0f, 3.0f, -1.0f, -0.84f},  // already below 0: unchanged
      {15.0f, 15.0f, 0.5f, 14.5f, 14.505f},
      {16.0f, 15.0f, 0.0f, 16.0f, 15.99f},  // above the base speed it comes down
  };
  for (auto [speed, base, n, afterHit, afterTick] : cases) {
    SCOPED_TRACE(speed);
    manager->CarSpeed = speed;
    car->startSpeed = base;
    car->DecreaseSpeed(n);
    EXPECT_FLOAT_EQ(manager->CarSpeed, afterHit);
    EXPECT_TRUE(SkidMarksOn());
    const float z = CarPosition().z;
    Frames(1);
    EXPECT_NEAR(manager->CarSpeed, afterTick, 1e-4f);
    // The distance matches the speed after recovery, so the tick must adjust CarSpeed before it
    // moves the car.
    EXPECT_NEAR(CarPosition().z - z, afterTick * kTick, 1e-5f);
  }
}

TEST_F(CarTest, SkidMarksGoOffAfterTheFirstOfOverlappingHits) {
  StartPlaying();
  EXPECT_FALSE(SkidMarksOn()) << "off when the car starts";
  const double first = engine.time().time();
  car->DecreaseSpeed(0.0f);
  Frames(10);
  // Ten ticks are 0.2 s, so this hit's own 0.4 s would end at 0.6 s. The upper bound below rules
  // that out: the first hit's timer switches the marks off for both.
  car->DecreaseSpeed(0.0f);
  while (SkidMarksOn() && engine.time().time() - first < 2.0) Frames(1);
  const double elapsed = engine.time().time() - first;
  EXPECT_GE(elapsed, 0.4 - 1e-6);
  EXPECT_LE(elapsed, 0.4 + kTick + 1e-6);
}

TEST_F(CarTest, StartPosResetsPositionYawAndScale) {
  engine::Transform& t = carObject->transform();
  t.SetPosition({2.0f, 1.0f, 50.0f});
  t.SetEulerAngles({3.0f, 40.0f, 2.0f});
  t.SetLocalScale(glm::vec3(1.0f));
  car->StartPos();
  EXPECT_EQ(t.position(), glm::vec3(0.0f, 0.175f, 0.0f));
  const glm::vec3 angles = t.eulerAngles();
  EXPECT_NEAR(angles.x, 3.0f, 1e-3f);
  // A yaw of zero can read back as just under 360 degrees, so the distance to the nearer end is
  // checked.
  EXPECT_NEAR(std::min(angles.y, 360.0f - angles.y), 0.0f, 1e-3f);
  EXPECT_NEAR(angles.z, 2.0f, 1e-3f);
  EXPECT_EQ(t.localScale(), glm::vec3(0.27f));
}

TEST_F(CarTest, TheCarStandsOutsidePlayAndFinishingAndWhileSlow) {
  input.Press(AtViewport(0.5f));
  Frames(5);  // state Start
  EXPECT_EQ(CarPosition(), glm::vec3(0.0f, 0.175f, 0.0f));
  StartPlaying();
  // The car's frame tick clears isSlow (and sends the catcher pack): set it before every tick.
  for (int i = 0; i < 5; ++i) {
    car->isSlow = true;
    Frames(1);
  }
  EXPECT_FLOAT_EQ(CarPosition().z, 0.0f);
  car->isSlow = false;
  game::GameManager::gameState = GameState::Finishing;
  Frames(1);
  EXPECT_GT(CarPosition().z, 0.0f) << "it still drives in Finishing";
  const glm::vec3 before = CarPosition();
  game::GameManager::gameState = GameState::GameOver;
  Frames(5);
  EXPECT_EQ(CarPosition(), before);
}

TEST_F(CarTest, EachTargetMarkerShowsTheAvoidTextForASecondFromItsOwnStart) {
  StartPlaying();
  EXPECT_FALSE(AvoidTextShown()) << "hidden when the car starts";
  engine::GameObject& marker = Place(content::TargetTemplate(), {100.0f, 0.0f, 0.0f});
  auto& trigger = *marker.GetComponent<engine::BoxCollider>();
  const double first = engine.time().time();
  car->OnTriggerEnter(trigger);
  EXPECT_TRUE(AvoidTextShown());
  Frames(25);  // a second marker half a second later
  car->OnTriggerEnter(trigger);
  while (AvoidTextShown() && engine.time().time() - first < 3.0) Frames(1);
  const double elapsed = engine.time().time() - first;
  EXPECT_GE(elapsed, 1.0 - 1e-6);
  EXPECT_LE(elapsed, 1.0 + kTick + 1e-6) << "the first sequence hides it, 0.5 s after the second marker";
}

TEST_F(CarTest, ThePhysicsTickAllocatesNothing) {
  StartPlaying();
  input.Press(AtViewport(0.5f));
  Frames(1);
  input.MoveTo(AtViewport(1.0f));  // steering, then the edge
  Frames(1);
  const long before = test::Allocations();
  // Calling FixedUpdate directly keeps the rest of the engine's frame out of the count. The first
  // call steers from x 2 to 3.6 and the second is stopped at 4, so both paths are counted.
  for (int i = 0; i < 50; ++i) car->FixedUpdate();
  EXPECT_EQ(test::Allocations() - before, 0);
  EXPECT_TRUE(car->edge);
}

}  // namespace
