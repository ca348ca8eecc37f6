// Rigid bodies: forces, integration and the ground plane.
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// Shortens v by `amount`, stopping at zero.
glm::vec3 Slow(glm::vec3 v, float amount) {
  const float length = glm::length(v);
  // A zero vector takes the first branch for any amount from zero up, so there is no division by
  // zero. Length 3 less 1 scales v by 2/3.
  return length <= amount ? glm::vec3(0.0f) : v * ((length - amount) / length);
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::OnEnable() {
  engine().physics().Register(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  // The ground pass skips kinematic bodies, so an old `true` would otherwise stay set.
  grounded_ = false;
  kinematic_ = kinematic;
}

float Rigidbody::EffectiveMass() const {
  // The floor keeps the divisions by mass finite when mass is zero or negative.
  return std::max(mass, 1e-7f);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::kForce:
      // Gathered until the next Integrate, which uses and clears it; a lasting push must be added
      // again for every step. Impulses change velocity at once.
      force_ += force;
      break;
    case ForceMode::kAcceleration:
      acceleration_ += force;
      break;
    case ForceMode::kImpulse:
      velocity += force / EffectiveMass();
      break;
    case ForceMode::kVelocityChange:
      velocity += force;
      break;
  }
}

void Rigidbody::MovePosition(glm::vec3 position) {
  // Held until the next step's ApplyMoves; a second call before then replaces the first.
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(glm::quat rotation) {
  moveRotation_ = rotation;
  hasMoveRotation_ = true;
}

glm::vec3 Rigidbody::position() const {
  return transform().position();
}

glm::quat Rigidbody::rotation() const {
  return transform().rotation();
}

void Rigidbody::ApplyMoves() {
  Transform& t = transform();
  if (hasMovePosition_) t.SetPosition(movePosition_);
  if (hasMoveRotation_) t.SetRotation(moveRotation_);
  hasMovePosition_ = hasMoveRotation_ = false;
}

void Rigidbody::Integrate(float dt, glm::vec3 gravity) {
  Transform& t = transform();
  // Reset before PlaceColliders lowers it to the bottom of the body's colliders; infinity
  // afterwards means it has none.
  lowest_ = std::numeric_limits<float>::infinity();
  lift_ = 0.0f;
  glm::vec3 accel = acceleration_ + force_ / EffectiveMass();
  if (useGravity) accel += gravity;
  force_ = acceleration_ = glm::vec3(0.0f);
  // Velocity changes before position, so the new speed already counts: from rest with gravity
  // -9.81 and dt 0.02, velocity.y is -0.1962 and the body drops 0.003924.
  velocity += accel * dt;
  // Without the floor at zero, drag * dt above 1 would reverse the motion.
  velocity *= std::max(0.0f, 1.0f - drag * dt);
  angularVelocity *= std::max(0.0f, 1.0f - angularDrag * dt);

  t.SetPosition(t.position() + velocity * dt);
  if (glm::dot(angularVelocity, angularVelocity) > 0.0f) {
    const glm::quat q = t.rotation();
    const glm::quat spin(0.0f, angularVelocity.x, angularVelocity.y, angularVelocity.z);
    // A first-order rotation step lengthens the quaternion slightly, so it is normalised.
    t.SetRotation(glm::normalize(q + spin * q * (0.5f * dt)));
  }
}

void Rigidbody::RestOnGround(float groundHeight, float friction, float gravity, float dt) {
  Transform& t = transform();
  // A body without colliders rests on its own position.
  const float lowest = std::isfinite(lowest_) ? lowest_ : t.position().y;
  grounded_ = lowest < groundHeight + 1e-4f;
  if (grounded_) {
    if (lowest < groundHeight) {
      // PhysicsWorld adds the same lift to the colliders' stored positions afterwards, which keeps
      // them in line with the object.
      lift_ = groundHeight - lowest;
      t.SetPosition(t.position() + glm::vec3(0.0f, lift_, 0.0f));
    }
    // Upward speed is kept, so a body can leave the ground.
    if (velocity.y < 0.0f) velocity.y = 0.0f;
    // Sliding friction takes a fixed amount of speed per second, so a pushed body stops.
    const float drop = friction * gravity * dt;
    const glm::vec3 sliding = Slow(glm::vec3(velocity.x, 0.0f, velocity.z), drop);
    velocity.x = sliding.x;
    velocity.z = sliding.z;
    angularVelocity = Slow(angularVelocity, drop);
  }
}

}  // namespace engine
