// A minimal rigid body: velocity, gravity, forces and impulses, resting on the ground plane.
// Its colliders are its own object's and its children's.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

#include "engine/core/component.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode : uint8_t {
  kForce,           // mass-dependent, over the next step
  kAcceleration,    // mass-independent, over the next step
  kImpulse,         // mass-dependent, at once
  kVelocityChange,  // mass-independent, at once
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  /// Moved only by its transform or MovePosition: no gravity, forces or ground. Contacts measure
  /// its speed from how far its colliders moved over the step; `velocity` is left as it is.
  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity = true;
  /// Kilograms; values below 1e-7 count as 1e-7.
  float mass = 1.0f;
  /// Linear damping per second (0 = none).
  float drag = 0.0f;
  /// Angular damping per second.
  float angularDrag = 0.05f;
  /// World velocity in units per second.
  glm::vec3 velocity{0.0f};
  /// World angular velocity in radians per second.
  glm::vec3 angularVelocity{0.0f};

  /// Ignored on kinematic bodies.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::kForce);
  /// Puts the body there at the next physics step.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);

  glm::vec3 position() const;
  glm::quat rotation() const;
  /// Touched the ground plane at the last physics step.
  bool isGrounded() const { return grounded_; }
  bool registered() const { return world_ != nullptr; }

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class ColliderRegistry;
  friend class PhysicsWorld;

  float EffectiveMass() const;
  /// Applies a pending MovePosition / MoveRotation.
  void ApplyMoves();
  /// Integrates a dynamic body over one step.
  void Integrate(float dt, glm::vec3 gravity);
  /// Lifts a dynamic body out of the ground and slows it by friction while it touches it.
  void RestOnGround(float groundHeight, float friction, float gravity, float dt);

  bool kinematic_ = false;
  PhysicsWorld* world_ = nullptr;
  glm::vec3 force_{0.0f};
  glm::vec3 acceleration_{0.0f};
  glm::vec3 movePosition_{0.0f};
  glm::quat moveRotation_{1, 0, 0, 0};
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  bool grounded_ = false;
  float lowest_ = 0.0f;     // lowest point of its colliders this step
  float lift_ = 0.0f;       // how far the ground pushed it up this step
  uint32_t colliders_ = 0;  // the registered colliders it moves
};

}  // namespace engine
