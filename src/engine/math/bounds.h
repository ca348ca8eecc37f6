// An axis-aligned box given by its centre and half-size, as renderers and colliders report.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size, never negative

  Bounds() = default;
  Bounds(glm::vec3 middle, glm::vec3 size) : center(middle), extents(glm::abs(size) * 0.5f) {}

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  void SetMinMax(glm::vec3 min, glm::vec3 max);

  /// Grows the box just enough to hold `point` (or `other`).
  void Encapsulate(glm::vec3 point);
  void Encapsulate(const Bounds& other);
  /// Grows the size by `amount` on every axis (half on each side).
  void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }

  /// Inside or on the surface.
  bool Contains(glm::vec3 point) const;
  /// True when the boxes overlap or touch.
  bool Intersects(const Bounds& other) const {
    const glm::vec3 gap = glm::abs(center - other.center) - (extents + other.extents);
    return gap.x <= 0.0f && gap.y <= 0.0f && gap.z <= 0.0f;
  }
  /// The point of the box nearest to `point` (`point` itself when inside).
  glm::vec3 ClosestPoint(glm::vec3 point) const;

  /// The axis-aligned box around this box carried through `matrix` (an affine transform).
  Bounds Transformed(const glm::mat4& matrix) const;

  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
