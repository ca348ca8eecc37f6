// Viewport-to-world conversion with the main camera.
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/plane.h"
#include "game/util/A.h"
#include "game/util/ACamera.h"

namespace game::A {
namespace {

// Built on the first call, so installing a provider does not depend on the order in which static
// objects are initialized.
std::function<float()>& CameraRigZ() {
  static std::function<float()> provider;
  return provider;
}

}  // namespace

namespace detail {

engine::Camera* MainCamera() {
  return engine::Engine::HasCurrent() ? engine::Camera::main(engine::Engine::Current()) : nullptr;
}

glm::vec3 Hit(const engine::Ray& ray, const engine::Plane& plane) {
  float enter = 0.0f;
  return plane.Raycast(ray, enter) ? ray.GetPoint(enter) : glm::vec3(0.0f);
}

}  // namespace detail

void SetCameraRigZProvider(std::function<float()> provider) {
  CameraRigZ() = std::move(provider);
}

glm::vec3 ViewportToWorld(float x, float y) {
  engine::Camera* camera = detail::MainCamera();
  if (!camera) return glm::vec3(0.0f);
  // Tested first because calling an empty std::function throws. The provider is asked anew on each
  // conversion, so a moving rig is followed.
  const float z = CameraRigZ() ? CameraRigZ()() : camera->transform().position().z;
  // The normal runs along z, so the plane's x and y of 0 do not matter: with z = -10 any hit lies
  // at z = -10.
  return detail::Hit(camera->ViewportPointToRay({x, y}),
                     engine::Plane(glm::vec3(0, 0, 1), glm::vec3(0, 0, z)));
}

}  // namespace game::A
