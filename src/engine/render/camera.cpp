// Camera projection and conversions.
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/render/render_world.h"

namespace engine {

namespace {
uint64_t nextCameraOrder = 0;  // only relative order matters, so it is never reset

// Keeps a divisor away from zero, preserving its sign, so points in the camera's plane stay finite.
float SafeDepth(float z) {
  // A depth of exactly zero, negative zero included, becomes +1e-6, and a depth of -1e-9 becomes
  // -1e-6.
  constexpr float kTiny = 1e-6f;
  if (std::abs(z) >= kTiny) return z;
  return z < 0.0f ? -kTiny : kTiny;
}
}  // namespace

Camera::Camera() : order_(nextCameraOrder++) {}

Camera::~Camera() {
  // The slot holds a world only while the camera is registered. RenderWorld's destructor clears
  // the slots of its cameras, so a camera that outlives it skips this call.
  if (renderSlot_.world) renderSlot_.world->Remove(*this);
}

Camera* Camera::main(Scene& scene) {
  return main(scene.engine());
}

Camera* Camera::main(Engine& engine) {
  return engine.render().mainCamera();
}

int Camera::pixelWidth() const {
  return engine().screen().width;
}

int Camera::pixelHeight() const {
  return engine().screen().height;
}

float Camera::aspect() const {
  const Screen& screen = engine().screen();
  return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
}

float Camera::TanHalfFov() const {
  // Half the height of the view one unit ahead of the camera; about 0.577 for 60 degrees.
  return std::tan(fieldOfView * 0.5f * math::Deg2Rad);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Only rotation and position go in, so a scaled object does not distort the view.
  glm::mat4 cameraToWorld = glm::mat4_cast(t.rotation());
  cameraToWorld[3] = glm::vec4(t.position(), 1.0f);
  return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView * math::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const Transform& t = transform();
  glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
  float tanHalf = TanHalfFov();
  float ahead = SafeDepth(local.z);
  // At depth z the view reaches z * tanHalf * aspect to each side, and this maps that span to
  // 0..1. With tanHalf 1 and aspect 2, camera-space (2, 0, 4) gives x = 0.5 + 0.5 * 2 / 8 = 0.625.
  // The z returned is the true depth, not the adjusted divisor, so a negative value tells the
  // caller that the point is behind the camera.
  return {0.5f + 0.5f * local.x / (ahead * tanHalf * aspect()), 0.5f + 0.5f * local.y / (ahead * tanHalf),
          local.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToCamera(glm::vec3 viewport) const {
  float tanHalf = TanHalfFov();
  // Undoes the mapping of WorldToViewportPoint: with tanHalf 1 and aspect 2, viewport x 0.625 at
  // depth 4 gives 0.25 * 2 * 4 = 2. At depth 0 every viewport point collapses onto the camera's
  // position.
  return {(viewport.x * 2.0f - 1.0f) * tanHalf * aspect() * viewport.z,
          (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z, viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * ViewportToCamera(viewport);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
          viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
  int w = pixelWidth(), h = pixelHeight();
  // A screen without width or height yields 0 on that axis instead of dividing by zero.
  return {w > 0 ? screen.x / static_cast<float>(w) : 0.0f, h > 0 ? screen.y / static_cast<float>(h) : 0.0f,
          screen.z};
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  const Transform& t = transform();
  glm::vec3 onNear = ViewportToCamera({viewport, nearClipPlane});
  Ray ray;
  ray.origin = t.position() + t.rotation() * onNear;
  // Taken at depth 1 rather than from the near point, so the direction does not depend on
  // nearClipPlane and there is a length to normalise even when that is 0.
  ray.direction = glm::normalize(t.rotation() * ViewportToCamera({viewport, 1.0f}));
  return ray;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  glm::vec3 viewport = ScreenToViewportPoint({screen, 0.0f});
  return ViewportPointToRay({viewport.x, viewport.y});
}

Frustum Camera::CalculateFrustum() const {
  const Transform& t = transform();
  glm::quat rotation = t.rotation();
  glm::vec3 position = t.position();
  glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  float ty = TanHalfFov();
  float tx = ty * aspect();
  // Side planes pass through the camera; their inward normals in camera space.
  auto side = [&](glm::vec3 cameraNormal) { return Plane(rotation * cameraNormal, position); };
  Frustum f;
  // A point is inside the left plane when x + tx * z >= 0. With tx 2, the edge at depth 10 is x =
  // -20. These normals are not unit length; Plane's constructor scales them.
  f.planes[Frustum::kLeft] = side({1.0f, 0.0f, tx});
  f.planes[Frustum::kRight] = side({-1.0f, 0.0f, tx});
  f.planes[Frustum::kBottom] = side({0.0f, 1.0f, ty});
  f.planes[Frustum::kTop] = side({0.0f, -1.0f, ty});
  f.planes[Frustum::kNear] = Plane(forward, position + forward * nearClipPlane);
  // Faces back toward the camera, so that the inside is the positive side here too.
  f.planes[Frustum::kFar] = Plane(-forward, position + forward * farClipPlane);
  return f;
}

void Camera::OnEnable() {
  engine().render().Add(*this);
}

void Camera::OnDisable() {
  engine().render().Remove(*this);
}

}  // namespace engine
