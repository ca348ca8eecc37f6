// A perspective camera: projection settings, conversions between world, viewport and screen,
// and its view volume. It looks along its transform's forward (+z); x right, y up.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

#include "engine/core/component.h"
#include "engine/render/frustum.h"
#include "engine/render/ray.h"
#include "engine/render/render_list.h"

namespace engine {

// Viewport points are fractions 0..1 from the bottom-left; screen points are pixels from the
// bottom-left. In both, z is the distance in front of the camera along its view direction.
class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera();
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  /// Cameras draw in increasing depth; the backend clears with the lowest one's colour.
  float depth = 0.0f;
  glm::vec4 backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};

  /// The first enabled camera (in creation order) on an active object tagged "MainCamera";
  /// nullptr when there is none.
  static Camera* main(Scene& scene);
  static Camera* main(Engine& engine);

  int pixelWidth() const;
  int pixelHeight() const;
  /// Width over height.
  float aspect() const;
  /// Position in creation order among all cameras.
  uint64_t creationOrder() const { return order_; }

  /// World to camera space (camera space: x right, y up, z forward; scale ignored).
  glm::mat4 worldToCameraMatrix() const;
  /// Camera space to clip space, -1..1 on all three axes after the divide (left-handed).
  glm::mat4 projectionMatrix() const;

  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
  glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;

  /// The ray from the near plane through a viewport (or screen) point, with a unit direction
  /// away from the camera.
  Ray ViewportPointToRay(glm::vec2 viewport) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;

  /// The view volume in world space.
  Frustum CalculateFrustum() const;

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class RenderWorld;
  template <class>
  friend class RenderList;

  /// Camera-space point of a viewport point at depth z.
  glm::vec3 ViewportToCamera(glm::vec3 viewport) const;
  float TanHalfFov() const;

  RenderSlot renderSlot_;
  uint64_t order_;
};

}  // namespace engine
