// Screen-to-world conversions with the main camera, and UI hit tests under the pointer.
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/plane.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/kit/AKit.h"
#include "game/util/ACamera.h"

namespace game::A {

using detail::Hit;
using detail::MainCamera;

glm::vec3 ScreenToWorld(float x, float y) {
  engine::Camera* camera = MainCamera();
  if (!camera) return glm::vec3(0.0f);
  // The plane holds the points where z + 20 = 0. A hit therefore has z = -20, and a result with z
  // = 0 tells the caller that there was no camera or no hit.
  return Hit(camera->ScreenPointToRay({x, y}), engine::Plane(glm::vec3(0, 0, 1), 20.0f));
}

glm::vec2 GetWorldPositionOfCanvasElement(const engine::RectTransform& element) {
  engine::Camera* camera = MainCamera();
  if (!camera) return glm::vec2(0.0f);
  const engine::Transform& placement = element.transform();
  const glm::vec3 position = placement.position();
  // The normal is the element's local -z turned by its rotation, so a tilted element is met on its
  // tilted plane.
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
  // Every result is checked, not just the topmost, so a tagged element counts even when another
  // covers it.
  for (const engine::RaycastResult& result : results)
    if (result.gameObject && result.gameObject->CompareTag("Settings")) return true;
  return false;
}

bool IsOverUI() {
  // Each call casts anew; without an event system the list is empty and the answer is false.
  return IsPointerOverUIElement(GetEventSystemRaycastResults());
}

}  // namespace game::A
