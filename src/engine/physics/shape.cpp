// World shapes: construction from a collider's placement and their axis-aligned boxes.
#include "engine/physics/shape.h"

#include <cmath>

namespace engine {

// Builds world-space spheres, boxes and capsules through factories that fill in the fields their
// kind uses, then derives the axis-aligned box from the centre and Reach(), which switches on that
// kind.
WorldShape WorldShape::Sphere(glm::vec3 center, float radius) {
  WorldShape s;
  s.kind = ShapeKind::kSphere;
  s.center = center;
  s.radius = std::fabs(radius);
  return s;
}

WorldShape WorldShape::Box(glm::vec3 center, const glm::mat3& axes, glm::vec3 half) {
  WorldShape s;
  s.kind = ShapeKind::kBox;
  s.center = center;
  for (int i = 0; i < 3; ++i) s.axes[i] = axes[i];
  s.half = glm::abs(half);
  return s;
}

WorldShape WorldShape::Capsule(glm::vec3 a, glm::vec3 b, float radius) {
  WorldShape s;
  s.kind = ShapeKind::kCapsule;
  s.a = a;
  s.b = b;
  s.center = (a + b) * 0.5f;
  s.halfSegment = (b - a) * 0.5f;
  s.radius = std::fabs(radius);
  return s;
}

glm::vec3 WorldShape::Reach() const {
  switch (kind) {
    case ShapeKind::kSphere:
      return glm::vec3(radius);
    case ShapeKind::kBox:
      // Each world axis sums what the three box axes contribute to it: a box with half (2, 1, 1)
      // turned 90 degrees about z reaches (1, 2, 1).
      return glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
    case ShapeKind::kCapsule:
      return glm::abs(halfSegment) + glm::vec3(radius);
  }
  return glm::vec3(0.0f);
}

Bounds WorldShape::bounds() const {
  return Bounds(center, Reach() * 2.0f);
}

}  // namespace engine
