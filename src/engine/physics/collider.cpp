// Colliders: registration with the physics world and the world volume of each shape.
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
// Scales the local centre first, then rotates and translates it: centre (0, 1, 0) at scale 2 and
// position (5, 0, 0), unrotated, lands on (5, 2, 0). The matrix goes back through rotation so that
// box and capsule can orient themselves with it.
glm::vec3 WorldCenter(const Placement& p, glm::vec3 localCenter, glm::mat3& rotation) {
  // Transforms keep their rotations unit length; normalise only what has drifted.
  const float length2 = glm::dot(p.rotation, p.rotation);
  // mat3_cast expects a unit quaternion; any other length would distort the matrix and so the
  // shape. The tolerance applies to the squared length.
  rotation = glm::mat3_cast(std::fabs(length2 - 1.0f) < 1e-5f ? p.rotation : glm::normalize(p.rotation));
  return p.position + rotation * (p.scale * localCenter);
}
}  // namespace

Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() {
  engine().physics().Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::MarkChanged() {
  if (world_) world_->ColliderChanged(*this);
}

// No MarkChanged() here: the flag plays no part in ComputeShape().
void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
}

void Collider::SetCenter(glm::vec3 center) {
  center_ = center;
  MarkChanged();
}

Placement Collider::placement() const {
  return PlacementOf(transform());
}

Bounds Collider::bounds() const {
  return worldShape().bounds();
}

glm::vec3 Collider::ClosestPointOnBounds(glm::vec3 point) const {
  return bounds().ClosestPoint(point);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (world_) return world_->BodyOf(*this);
  return ColliderRegistry::FindBody(transform(), false);
}

void BoxCollider::SetSize(glm::vec3 size) {
  size_ = size;
  MarkChanged();
}

WorldShape BoxCollider::ComputeShape(const Placement& p) const {
  glm::mat3 rotation;
  const glm::vec3 center = WorldCenter(p, this->center(), rotation);
  // size_ holds full edge lengths, hence the half: size 2 at scale 3 gives a half extent of 3.
  return WorldShape::Box(center, rotation, p.scale * size_ * 0.5f);
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkChanged();
}

WorldShape SphereCollider::ComputeShape(const Placement& p) const {
  glm::mat3 rotation;
  const glm::vec3 center = WorldCenter(p, this->center(), rotation);
  const glm::vec3 scale = glm::abs(p.scale);
  // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2, 3) becomes
  // 1.5.
  return WorldShape::Sphere(center, radius_ * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  MarkChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // ComputeShape() indexes the scale and the rotation columns with this, so it must stay within
  // 0..2.
  direction_ = std::clamp(axis, 0, 2);
  MarkChanged();
}

WorldShape CapsuleCollider::ComputeShape(const Placement& p) const {
  glm::mat3 rotation;
  const glm::vec3 mid = WorldCenter(p, center(), rotation);
  const glm::vec3 scale = glm::abs(p.scale);
  const float along = scale[direction_];
  const float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
  const float radius = std::fabs(radius_) * across;
  // The height includes both round caps: height 2 and radius 0.5 at scale 1 leave a half segment
  // of 0.5. A height below the diameter gives 0, so both ends coincide and the capsule becomes a
  // sphere.
  const float halfSegment = std::max(std::fabs(height_) * along * 0.5f - radius, 0.0f);
  const glm::vec3 axis = rotation[direction_];
  return WorldShape::Capsule(mid - axis * halfSegment, mid + axis * halfSegment, radius);
}

}  // namespace engine
