// What the physics reports: a contact point, a collision between two solid colliders, and the
// result of a raycast.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two volumes meet. `normal` is a unit vector pointing from the other
/// collider towards the one that receives the report; `separation` is negative when they overlap.
struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float separation = 0.0f;
};

/// Passed to OnCollisionEnter / OnCollisionExit; every pointer is the OTHER side's.
struct Collision {
  Collider* collider = nullptr;
  /// The other rigid body's object when it has one, else the other collider's object.
  GameObject* gameObject = nullptr;
  /// The other collider's attached rigid body, or nullptr.
  Rigidbody* rigidbody = nullptr;
  /// Velocity of the receiver's body minus the other's. A kinematic body's is how far its
  /// collider moved over the step, per second; a side without a body counts as still.
  glm::vec3 relativeVelocity{0.0f};
  /// Where they touch; on exit, where they last touched.
  ContactPoint contact;
};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace engine
