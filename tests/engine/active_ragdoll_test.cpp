// The active ragdoll: no body while alive, the fall to rest when dead, and the modes and states.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/active_ragdoll.h"
#include "engine/physics/collider.h"
#include "engine/physics/ground_plane.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {

// Builds a fresh engine for each test with a ground plane and one upright box, then changes the
// ragdoll's state or mode and lets Steps advance time. Position and Up read the transform that the
// simulation moves, while the body and collider pointers tell whether physics still holds the
// object and where its box ends up. Changes of state are checked both at once and after a number
// of frames, so the order of SetState, Steps and the reads matters.
constexpr float kStep = 0.02f;  // one frame, one fixed step
constexpr float kHeight = 1.8f;

class RagdollTest : public ::testing::Test {
 protected:
  RagdollTest() {
    engine.scene().CreateObject("ground").AddComponent<GroundPlane>();
    GameObject& object = engine.scene().CreateObject("Body");
    object.transform().SetPosition({0.0f, 0.0f, 5.0f});
    body = &object.AddComponent<Rigidbody>();
    ragdoll = &object.AddComponent<ActiveRagdoll>();
    GameObject& model = engine.scene().CreateObject("Model", &object.transform());
    auto& box = model.AddComponent<BoxCollider>();
    box.SetSize({0.5f, kHeight, 0.4f});
    // Half the height, 0.9, puts the box from y = 0 to y = 1.8 with the object's origin at the
    // feet. The ground checks on bounds().min().y depend on this.
    box.SetCenter({0.0f, kHeight * 0.5f, 0.0f});
    box.SetTrigger(true);
    collider = &box;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kStep);
  }
  glm::vec3 Position() const { return ragdoll->transform().position(); }
  glm::vec3 Up() const { return ragdoll->transform().up(); }

  Engine engine;
  Rigidbody* body = nullptr;
  ActiveRagdoll* ragdoll = nullptr;
  Collider* collider = nullptr;
};

TEST_F(RagdollTest, AliveItHasNoBodyAndFollowsItsObject) {
  Steps(3);
  EXPECT_FALSE(body->registered());
  // The ground's collider is in the scene but does not count as a body, so zero is exact.
  EXPECT_EQ(engine.physics().bodyCount(), 0u);
  ragdoll->transform().SetPosition({1.0f, 0.0f, 6.0f});
  Steps(3);
  EXPECT_EQ(Position(), glm::vec3(1.0f, 0.0f, 6.0f)) << "nothing pulls a standing body";
  EXPECT_NEAR(collider->bounds().center.z, 6.0f, 1e-5f);
}

TEST_F(RagdollTest, DeadItIsPushedTipsOverAndComesToRestOnTheGround) {
  Steps(1);
  // The push is given while still alive and has to carry over into the fall.
  ragdoll->AddImpulse({2.0f, 0.0f, 0.0f});
  ragdoll->SetState(RagdollState::kDead);
  EXPECT_TRUE(ragdoll->simulating());
  Steps(10);
  // At 2 m/s, slowed by 0.6 * 9.81 = 5.89 m/s^2, 0.2 s covers about 0.4 - 0.12 = 0.28 m, so 0.2
  // leaves some room.
  EXPECT_GT(Position().x, 0.2f) << "pushed along +x";
  // The slide itself ends after about 2 / 5.89 = 0.34 s; the 3 s here also cover tipping over and
  // falling asleep.
  Steps(150);
  EXPECT_FALSE(ragdoll->simulating()) << "asleep once still";
  EXPECT_FALSE(body->registered());
  EXPECT_FLOAT_EQ(ragdoll->fallProgress(), 1.0f);
  EXPECT_NEAR(Up().x, 1.0f, 1e-4f) << "lying, head toward the push";
  // It slid about v^2 / (2 friction g) and lies on the road, not in it.
  EXPECT_NEAR(Position().x, 4.0f / (2.0f * 0.6f * 9.81f), 0.05f);
  EXPECT_NEAR(collider->bounds().min().y, 0.0f, 1e-3f);
  const glm::vec3 rest = Position();
  Steps(20);
  // Compared without a tolerance, since a sleeping body must not drift at all.
  EXPECT_EQ(Position(), rest);
}

TEST_F(RagdollTest, UnpushedItFallsBackwards) {
  Steps(1);
  ragdoll->SetState(RagdollState::kDead);
  Steps(60);
  EXPECT_NEAR(Up().z, -1.0f, 1e-4f);
}

TEST_F(RagdollTest, MappingWeightZeroKeepsTheStandingPose) {
  ragdoll->mappingWeight = 0.0f;
  Steps(1);
  ragdoll->SetState(RagdollState::kDead);
  Steps(60);
  EXPECT_NEAR(Up().y, 1.0f, 1e-5f);
  EXPECT_NEAR(collider->bounds().min().y, 0.0f, 1e-3f) << "the body still rests on the ground";
}

TEST_F(RagdollTest, KinematicFollowsItsCarryAndDisabledDoesNothing) {
  const RagdollMode modes[] = {RagdollMode::kKinematic, RagdollMode::kDisabled};
  for (RagdollMode mode : modes) {
    ragdoll->SetMode(mode);
    ragdoll->SetState(RagdollState::kDead);
    const glm::vec3 carried(2.0f, 1.5f, 8.0f);
    // Starts 1.5 m up, so that gravity, if it acted during the 0.6 s below, would show as a drop.
    ragdoll->transform().SetPosition(carried);
    Steps(30);
    EXPECT_FALSE(ragdoll->simulating());
    EXPECT_EQ(Position(), carried) << "no gravity, no fall";
    EXPECT_NEAR(Up().y, 1.0f, 1e-5f);
    // Both modes share one object, so it goes back to alive before the next mode is set.
    ragdoll->SetState(RagdollState::kAlive);
  }
}

TEST_F(RagdollTest, FrozenItHoldsWhereItIsAndResumesWhenDeadAgain) {
  Steps(1);
  ragdoll->AddImpulse({0.0f, 0.0f, 3.0f});
  ragdoll->SetState(RagdollState::kDead);
  // After 0.16 s the body is still sliding and tipping, so freezing catches it in mid-fall.
  Steps(8);
  ragdoll->SetState(RagdollState::kFrozen);
  const glm::vec3 held = Position();
  const float progress = ragdoll->fallProgress();
  Steps(30);
  EXPECT_EQ(Position(), held);
  EXPECT_FLOAT_EQ(ragdoll->fallProgress(), progress);
  ragdoll->SetState(RagdollState::kDead);
  Steps(120);
  EXPECT_FLOAT_EQ(ragdoll->fallProgress(), 1.0f);
}

TEST_F(RagdollTest, AHiddenBodyStopsAndFallsOnWhenShownAgain) {
  Steps(1);
  ragdoll->SetState(RagdollState::kDead);
  Steps(5);
  ragdoll->gameObject().SetActive(false);
  // Read with no frame in between: hiding must take the body out of physics at once.
  EXPECT_FALSE(ragdoll->simulating());
  EXPECT_FALSE(body->registered());
  // The state is not set again. It stays dead while hidden, and that alone must resume the fall.
  ragdoll->gameObject().SetActive(true);
  Steps(60);
  EXPECT_FLOAT_EQ(ragdoll->fallProgress(), 1.0f);
}

}  // namespace
