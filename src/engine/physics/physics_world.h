// The physics step: moves rigid bodies, finds contacts between colliders and reports them.
// Also answers raycasts and overlap queries against the registered colliders.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/broadphase.h"
#include "engine/physics/collider_registry.h"
#include "engine/physics/collision.h"
#include "engine/physics/contacts.h"

namespace engine {

class Collider;
class GroundPlane;
class Rigidbody;
class Transform;

/// Contact rules, checked every step:
/// - a pair where either collider is a trigger reports OnTriggerEnter/Exit (argument: the other
///   collider);
/// - a pair of solid colliders where at least one has a rigid body reports
///   OnCollisionEnter/Exit;
/// - colliders on the same object, or moved by the same rigid body, never pair.
/// Reports go to every component of the collider's object and, when different, of its rigid
/// body's object, when that object has a component that overrides a contact callback; each
/// begin and each end is reported once. A collider that is disabled, deactivated or destroyed
/// drops its pairs without exit reports.
class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  /// Moves the bodies by one fixed step, then finds and reports the contacts.
  void FixedStep() override;

  /// The nearest collider that a ray from `origin` along `direction` enters within `maxDistance`,
  /// at the colliders' current placement. Rays starting inside a collider do not hit it.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
               bool hitTriggers = true) const;
  /// Fills `out` with every collider that overlaps or touches the sphere; returns how many.
  int OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& out,
                    bool hitTriggers = true) const;

  size_t colliderCount() const { return registry_.colliderCount(); }
  size_t bodyCount() const { return registry_.bodies().size(); }
  /// Pairs in contact after the last step whose colliders are still registered.
  size_t contactCount() const { return contacts_.Count(registry_); }

 private:
  friend class Collider;
  friend class GroundPlane;
  friend class Rigidbody;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(GroundPlane& ground);
  void Unregister(GroundPlane& ground);
  Rigidbody* BodyOf(const Collider& collider);
  void ColliderChanged(const Collider& collider);

  void MoveBodies(float dt);
  /// Each collider's volume at its object's placement, and how fast it moved; those that no
  /// dynamic body moves go into the broadphase.
  void PlaceColliders(float dt);
  void AddToBroadphase(uint32_t slot);
  /// The highest enabled ground plane, or nullptr.
  const GroundPlane* Ground() const;
  /// Lifts dynamic bodies onto the ground, then puts their colliders into the broadphase.
  void RestBodiesOnGround(float dt);

  Engine& engine_;
  ColliderRegistry registry_;
  Broadphase broadphase_;
  std::vector<uint32_t> fallingSlots_;  // colliders of dynamic bodies, this step
  std::vector<Broadphase::Pair> pairs_;
  ContactTracker contacts_;
  std::vector<GroundPlane*> grounds_;
};

}  // namespace engine
