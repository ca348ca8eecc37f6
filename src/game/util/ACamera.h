// What the helper library's screen conversions share: the main camera and a ray's hit on a plane.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class Camera;
struct Plane;
struct Ray;
}  // namespace engine

namespace game::A::detail {

/// The current engine's main camera, or nullptr.
engine::Camera* MainCamera();
/// The point where the ray meets the plane in front of its origin, else zero.
glm::vec3 Hit(const engine::Ray& ray, const engine::Plane& plane);

}  // namespace game::A::detail
