// Event system: drawing order, hit tests, and the press-release click rule.
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

void CollectGraphics(const Transform& transform, std::vector<Graphic*>& out) {
  const GameObject& object = transform.gameObject();
  if (!object.activeInHierarchy()) return;
  const size_t first = out.size();
  object.GetComponents(out);
  out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                           [](const Graphic* g) { return !g->isActiveAndEnabled(); }),
            out.end());
  for (const Transform* child : transform.children()) CollectGraphics(*child, out);
}

}  // namespace

std::vector<Graphic*> GraphicsInDrawOrder(Scene& scene) {
  std::vector<Graphic*> graphics;
  std::vector<Canvas*> canvases;
  GraphicsInDrawOrder(scene, graphics, canvases);
  return graphics;
}

void GraphicsInDrawOrder(Scene& scene, std::vector<Graphic*>& out, std::vector<Canvas*>& canvases) {
  scene.FindObjectsOfType(canvases);
  std::erase_if(canvases, [](const Canvas* c) { return !c->isActiveAndEnabled() || !c->isRootCanvas(); });
  // Insertion sort keeps ties in creation order without stable_sort's heap buffer; there are few canvases.
  for (size_t i = 1; i < canvases.size(); ++i)
    for (size_t j = i; j > 0 && canvases[j]->sortingOrder() < canvases[j - 1]->sortingOrder(); --j)
      std::swap(canvases[j], canvases[j - 1]);
  out.clear();
  for (const Canvas* canvas : canvases) CollectGraphics(canvas->transform(), out);
}

std::vector<RaycastResult> RaycastAll(Scene& scene, glm::vec2 screenPosition) {
  RefreshCanvases(scene);
  const std::vector<Graphic*> graphics = GraphicsInDrawOrder(scene);
  std::vector<RaycastResult> results;
  for (size_t i = graphics.size(); i-- > 0;) {
    Graphic* graphic = graphics[i];
    if (!graphic->raycastTarget() || !CanvasGroup::BlocksRaycastsAt(graphic->gameObject())) continue;
    if (!graphic->Raycast(screenPosition)) continue;
    results.push_back({&graphic->gameObject(), graphic, screenPosition, static_cast<int>(i)});
  }
  return results;
}

EventSystem* EventSystem::current() {
  if (!Engine::HasCurrent()) return nullptr;
  for (EventSystem* system : Engine::Current().scene().FindObjectsOfType<EventSystem>())
    if (system->isActiveAndEnabled()) return system;
  return nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPosition) const {
  return engine::RaycastAll(scene(), screenPosition);
}

bool EventSystem::IsPointerOverGameObject() const {
  return !RaycastAll(input().mousePosition()).empty();
}

Button* EventSystem::ButtonAt(glm::vec2 screenPosition) const {
  const std::vector<RaycastResult> hits = RaycastAll(screenPosition);
  if (hits.empty()) return nullptr;
  std::vector<Button*> buttons;
  for (const Transform* t = &hits.front().gameObject->transform(); t; t = t->parent()) {
    buttons.clear();
    t->gameObject().GetComponents(buttons);
    for (Button* button : buttons)
      if (button->isActiveAndEnabled()) return button;
  }
  return nullptr;
}

void EventSystem::Update() {
  RefreshCanvases(scene());
  const Input& in = input();
  const glm::vec2 pointer = in.mousePosition();
  if (in.GetMouseButtonDown()) pressed_ = ButtonAt(pointer);
  if (in.GetMouseButtonUp()) {
    Button* pressed = pressed_.get();
    pressed_ = nullptr;
    if (pressed && ButtonAt(pointer) == pressed) pressed->Click();
  }
}

}  // namespace engine
