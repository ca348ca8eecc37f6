// Collider components: a box, a sphere or a capsule placed on an object, solid or a trigger.
// A collider takes part in the physics while it is enabled on an active object.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/physics/shape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger reports OnTriggerEnter/Exit instead of collisions and never blocks anything.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  /// Centre of the volume in the object's local space.
  glm::vec3 center() const { return center_; }
  void SetCenter(glm::vec3 center);

  /// The object's world placement now.
  Placement placement() const;
  /// World volume at the transform's current placement.
  WorldShape worldShape() const { return ComputeShape(placement()); }
  /// World axis-aligned box around the volume, at the transform's current placement.
  Bounds bounds() const;
  /// The point of bounds() nearest to `point` (the point itself when inside).
  glm::vec3 ClosestPointOnBounds(glm::vec3 point) const;
  /// The rigid body that moves this collider: the object's own or the nearest parent's; nullptr
  /// when none. Only enabled bodies count.
  Rigidbody* attachedRigidbody() const;
  /// Known to the physics world (enabled on an active object).
  bool registered() const { return world_ != nullptr; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  /// The volume at a given placement.
  virtual WorldShape ComputeShape(const Placement& placement) const = 0;
  /// Called by the setters of the volume: the physics builds it again.
  void MarkChanged();

 private:
  friend class ColliderRegistry;
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  uint32_t slot_ = 0;
  glm::vec3 center_{0.0f};
  bool isTrigger_ = false;
};

class BoxCollider final : public Collider {
 public:
  /// Full size along the local axes, before the object's scale.
  glm::vec3 size() const { return size_; }
  void SetSize(glm::vec3 size);

 protected:
  WorldShape ComputeShape(const Placement& placement) const override;

 private:
  glm::vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
 public:
  /// Scaled by the largest axis of the object's scale.
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  WorldShape ComputeShape(const Placement& placement) const override;

 private:
  float radius_ = 0.5f;
};

/// A sphere swept along a segment: `height` is the full length, caps included, along the local
/// axis `direction` (0 x, 1 y, 2 z).
class CapsuleCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  int direction() const { return direction_; }
  /// Values outside 0..2 are clamped.
  void SetDirection(int axis);

 protected:
  WorldShape ComputeShape(const Placement& placement) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
