// A character's physical body: while alive the object's own placement drives it; when it dies a
// rigid body takes over, it tips over and slides to rest on the ground.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Rigidbody;

enum class RagdollMode : uint8_t {
  kActive,     // simulated once dead
  kKinematic,  // always follows the object's placement (set by code, e.g. a carry)
  kDisabled,   // no physics at all
};

enum class RagdollState : uint8_t {
  kAlive,   // follows the object's placement
  kDead,    // falls: in active mode the body tips over and slides to rest
  kFrozen,  // holds its placement and pose where it is
};

/// Needs a Rigidbody on the same object; the ragdoll keeps it disabled except while a dead
/// body is simulated, so that a standing character costs the physics nothing extra. Once the
/// fallen body has lain still for a moment the body is switched off again (it sleeps).
class ActiveRagdoll : public Component {
 public:
  /// How far the object shows the physical pose, 0..1: 1 lies down fully when dead, 0 keeps the
  /// pose the object had when the body took over.
  float mappingWeight = 1.0f;
  /// Seconds the fall takes from standing to lying.
  float fallSeconds = 0.45f;

  RagdollMode mode() const { return mode_; }
  void SetMode(RagdollMode mode);
  RagdollState state() const { return state_; }
  void SetState(RagdollState state);
  /// Mass-dependent push, given to the body when it starts simulating (at once when it already
  /// does). Pushes received before death add up. Its horizontal direction is where the body falls.
  void AddImpulse(glm::vec3 impulse);

  /// The body is being simulated now (dead, active mode, not yet asleep).
  bool simulating() const { return simulating_; }
  /// How far the fall has come, 0 standing to 1 lying.
  float fallProgress() const;
  Rigidbody* body() const { return body_.get(); }

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  void Refresh();
  void BeginSimulation();
  void EndSimulation();

  Handle<Rigidbody> body_;
  RagdollMode mode_ = RagdollMode::kActive;
  RagdollState state_ = RagdollState::kAlive;
  bool simulating_ = false;
  bool asleep_ = false;
  glm::vec3 pendingImpulse_{0.0f};
  glm::vec3 fallDirection_{0.0f};
  glm::quat standing_{1, 0, 0, 0};
  float fallTime_ = 0.0f;
  int stillSteps_ = 0;
};

}  // namespace engine
