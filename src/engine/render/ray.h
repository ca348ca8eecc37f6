// A half-line in world space: an origin and a unit direction.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  /// The point `distance` units along the ray.
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
