// Axis-aligned box operations.
#include "engine/math/bounds.h"

namespace engine {

void Bounds::SetMinMax(glm::vec3 lo, glm::vec3 hi) {
  extents = glm::abs(hi - lo) * 0.5f;
  center = (lo + hi) * 0.5f;
}

void Bounds::Encapsulate(glm::vec3 point) {
  SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(glm::vec3 point) const {
  glm::vec3 lo = min(), hi = max();
  return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
         point.z <= hi.z;
}

glm::vec3 Bounds::ClosestPoint(glm::vec3 point) const {
  return glm::clamp(point, min(), max());
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  // The new half-size on each axis is the sum of the absolute contributions of the old axes.
  glm::mat3 linear(matrix);
  glm::mat3 absolute(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
  Bounds out;
  out.center = glm::vec3(matrix * glm::vec4(center, 1.0f));
  out.extents = absolute * extents;
  return out;
}

}  // namespace engine
