// An infinite plane: the points p with dot(normal, p) + distance == 0.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/ray.h"

namespace engine {

struct Plane {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;

  Plane() = default;
  /// The plane dot(normal, p) + distance == 0; both are scaled so that the normal is a unit vector.
  Plane(glm::vec3 normal, float distance);
  /// The plane through `point` facing along `normal`.
  Plane(glm::vec3 normal, glm::vec3 point);

  /// Signed distance of `point`: positive on the side the normal points to.
  float GetDistanceToPoint(glm::vec3 point) const { return glm::dot(normal, point) + distance; }
  bool GetSide(glm::vec3 point) const { return GetDistanceToPoint(point) > 0.0f; }

  /// Distance along `ray` to the plane. False when the ray is parallel to it (enter = 0) or
  /// meets it behind its origin (enter is then that negative distance).
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
