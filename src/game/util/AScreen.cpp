// Screen, viewport and world conversions with the main camera, and UI hit tests under the pointer.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/plane.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/util/A.h"

namespace game::A {
namespace {

// Converts viewport, screen and UI positions to world points and tests what lies under the
// pointer. The three conversions share one path: fetch the main camera, build a ray, and let Hit
// intersect it with a plane, with zero standing for failure, so callers can't tell a miss from a
// real hit at the origin. The only state kept here is the static rig provider, returned by
// reference so that SetCameraRigZProvider and ViewportToWorld use the same one.
std::function<float()>& CameraRigZ() {
  static std::function<float()> provider;
  return provider;
}

engine::Camera* MainCamera() {
  // HasCurrent is tested first, so Current is only asked for when an engine exists.
  return engine::Engine::HasCurrent() ? engine::Camera::main(engine::Engine::Current()) : nullptr;
}

/// The point where the ray meets the plane in front of its origin, else zero.
glm::vec3 Hit(const engine::Ray& ray, const engine::Plane& plane) {
  float enter = 0.0f;
  return plane.Raycast(ray, enter) ? ray.GetPoint(enter) : glm::vec3(0.0f);
}

}  // namespace

void SetCameraRigZProvider(std::function<float()> provider) {
  CameraRigZ() = std::move(provider);
}

glm::vec3 ViewportToWorld(float x, float y) {
  engine::Camera* camera = MainCamera();
  if (!camera) return glm::vec3(0.0f);
  // The first call fetches the stored function and the second runs it; the test matters because
  // calling an empty std::function throws.
  const float z = CameraRigZ() ? CameraRigZ()() : camera->transform().position().z;
  return Hit(camera->ViewportPointToRay({x, y}), engine::Plane(glm::vec3(0, 0, 1), glm::vec3(0, 0, z)));
}

glm::vec3 ScreenToWorld(float x, float y) {
  engine::Camera* camera = MainCamera();
  if (!camera) return glm::vec3(0.0f);
  return Hit(camera->ScreenPointToRay({x, y}), engine::Plane(glm::vec3(0, 0, 1), 20.0f));
}

glm::vec2 GetWorldPositionOfCanvasElement(const engine::RectTransform& element) {
  engine::Camera* camera = MainCamera();
  if (!camera) return glm::vec2(0.0f);
  const engine::Transform& placement = element.transform();
  const glm::vec3 position = placement.position();
  // The plane follows the element's rotation, with the element's local -z as its normal.
  const engine::Plane plane(placement.rotation() * glm::vec3(0, 0, -1), position);
  const glm::vec3 point = Hit(camera->ScreenPointToRay({position.x, position.y}), plane);
  return {point.x, point.y};
}

std::vector<engine::RaycastResult> GetEventSystemRaycastResults() {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return {};
  return events->RaycastAll(events->input().mousePosition());
}

bool IsPointerOverUIElement(std::span<const engine::RaycastResult> results) {
  // One tagged result at any depth is enough, even beneath untagged elements.
  for (const engine::RaycastResult& result : results)
    if (result.gameObject && result.gameObject->CompareTag("Settings")) return true;
  return false;
}

bool IsOverUI() {
  return IsPointerOverUIElement(GetEventSystemRaycastResults());
}

}  // namespace game::A
