// Plane construction and ray intersection.
#include "engine/render/plane.h"

#include <cmath>

namespace engine {

Plane::Plane(glm::vec3 n, float d) {
  float length = glm::length(n);
  normal = length > 0.0f ? n / length : glm::vec3(0.0f);
  // Scaled along with the normal to keep the same plane: (0, 2, 0) with 4 becomes (0, 1, 0) with
  // 2. A zero normal stays zero instead of turning into NaN.
  distance = length > 0.0f ? d / length : d;
}

Plane::Plane(glm::vec3 n, glm::vec3 point) {
  float length = glm::length(n);
  normal = length > 0.0f ? n / length : glm::vec3(0.0f);
  distance = -glm::dot(normal, point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float along = glm::dot(ray.direction, normal);
  if (std::abs(along) < 1e-7f) {
    enter = 0.0f;
    return false;
  }
  // From height 5 straight down onto y = 0, this is -5 / -1 = 5. An origin on the plane gives 0,
  // which counts as a miss.
  enter = -GetDistanceToPoint(ray.origin) / along;
  return enter > 0.0f;
}

}  // namespace engine
