// A collider's volume in world space: a sphere, an oriented box or a capsule (a swept sphere),
// with its axis-aligned box. Colliders build one from their transform; the tests read it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

#include "engine/core/transform.h"
#include "engine/math/bounds.h"

namespace engine {

enum class ShapeKind : uint8_t { kSphere, kBox, kCapsule };

/// World placement of a collider's object: position, rotation and the scale of the whole
/// parent chain (skew from non-uniform parent scale is ignored).
struct Placement {
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1.0f};
  bool operator==(const Placement&) const = default;
};

/// The transform's world placement; a root transform is read without refreshing its matrix.
inline Placement PlacementOf(const Transform& t) {
  if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  return {t.position(), t.rotation(), t.lossyScale()};
}

struct WorldShape {
  ShapeKind kind = ShapeKind::kSphere;
  /// Sphere and box centre; the capsule's segment midpoint.
  glm::vec3 center{0.0f};
  /// Box: unit axes and half sizes along them.
  glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  glm::vec3 half{0.0f};
  /// Capsule: the segment's ends (equal for a capsule no longer than its diameter), and half
  /// the segment from a to b.
  glm::vec3 a{0.0f}, b{0.0f};
  glm::vec3 halfSegment{0.0f};
  float radius = 0.0f;

  static WorldShape Sphere(glm::vec3 center, float radius);
  /// `axes` holds the box's unit axes as columns.
  static WorldShape Box(glm::vec3 center, const glm::mat3& axes, glm::vec3 half);
  static WorldShape Capsule(glm::vec3 a, glm::vec3 b, float radius);

  /// Half the size of the axis-aligned world box around the shape, which the centre halves.
  glm::vec3 Reach() const;
  /// Axis-aligned world box around the shape.
  Bounds bounds() const;
  /// Puts the centre at `newCenter`, keeping orientation and size.
  void MoveTo(glm::vec3 newCenter) {
    center = newCenter;
    if (kind != ShapeKind::kCapsule) return;
    a = center - halfSegment;
    b = center + halfSegment;
  }
};

}  // namespace engine
