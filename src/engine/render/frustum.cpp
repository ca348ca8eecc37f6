// Frustum tests against points and boxes.
#include "engine/render/frustum.h"

namespace engine {

bool Frustum::Intersects(const Bounds& bounds) const {
  for (const Plane& plane : planes) {
    // Distance of the box corner farthest along the plane's normal.
    float reach = glm::dot(glm::abs(plane.normal), bounds.extents);
    if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
  }
  return true;
}

bool Frustum::Contains(glm::vec3 point) const {
  for (const Plane& plane : planes)
    if (plane.GetDistanceToPoint(point) < 0.0f) return false;
  return true;
}

}  // namespace engine
