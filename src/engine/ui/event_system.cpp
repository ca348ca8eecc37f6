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
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Turns pointer and key input into button clicks. Enabled graphics are gathered in drawing order,
// and hit tests walk that list backwards, so the first hit is the topmost element. ButtonAt climbs
// from that hit to the nearest enabled button, and both the press-release rule and the focus rules
// rest on it. Update refreshes the canvases, handles the pointer and then the keys, which move or
// submit a focus that is checked again at each read. An enabled system lists itself with the
// engine, and current() returns the head of that list.
void CollectGraphics(const Transform& transform, std::vector<Graphic*>& out) {
  const GameObject& object = transform.gameObject();
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components())
    if (auto* graphic = ComponentCast<Graphic>(component.get()); graphic && graphic->isActiveAndEnabled())
      out.push_back(graphic);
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
  // The engine keeps its enabled canvases: no walk over the scene.
  canvases.clear();
  for (Canvas* canvas : scene.engine().canvases())
    if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) canvases.push_back(canvas);
  // Insertion sort, with no heap buffer: there are few canvases.
  const auto before = [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder() != b->sortingOrder() ? a->sortingOrder() < b->sortingOrder()
                                                  : a->creationOrder() < b->creationOrder();
  };
  // Stepping back while the neighbour sorts later: orders 2, 0, 1 become 0, 2, 1 and then 0, 1, 2.
  // An empty or single-entry list skips the loop.
  for (size_t i = 1; i < canvases.size(); ++i)
    for (size_t j = i; j > 0 && before(canvases[j], canvases[j - 1]); --j)
      std::swap(canvases[j], canvases[j - 1]);
  out.clear();
  for (const Canvas* canvas : canvases) CollectGraphics(canvas->transform(), out);
}

std::vector<RaycastResult> RaycastAll(Scene& scene, glm::vec2 screenPosition) {
  RefreshCanvases(scene);
  const std::vector<Graphic*> graphics = GraphicsInDrawOrder(scene);
  std::vector<RaycastResult> results;
  // Counts down without letting the unsigned index pass zero: three graphics are visited as 2, 1,
  // 0, and none at all skips the body.
  for (size_t i = graphics.size(); i-- > 0;) {
    Graphic* graphic = graphics[i];
    // A graphic skipped here does not stop the pointer; elements drawn below it can still be hit.
    if (!graphic->raycastTarget() || !CanvasGroup::BlocksRaycastsAt(graphic->gameObject())) continue;
    if (!graphic->Raycast(screenPosition)) continue;
    results.push_back({&graphic->gameObject(), graphic, screenPosition, static_cast<int>(i)});
  }
  return results;
}

EventSystem* EventSystem::current() {
  // Asked every frame by the UI: the engine keeps the list, so no walk over the scene.
  if (!Engine::HasCurrent()) return nullptr;
  const std::vector<EventSystem*>& systems = Engine::Current().eventSystems();
  return systems.empty() ? nullptr : systems.front();
}

EventSystem::~EventSystem() {
  // A scene torn down with its engine frees its objects without OnDisable.
  Unlist();
}

void EventSystem::OnEnable() {
  engine().eventSystems().push_back(this);
  listed_ = true;
}

void EventSystem::OnDisable() {
  // A press held while the system is disabled is forgotten, so a later release cannot click.
  pressed_ = nullptr;
  Unlist();
}

void EventSystem::Unlist() {
  // The flag keeps a second call, from the destructor after OnDisable, from touching the engine
  // again.
  if (listed_) std::erase(engine().eventSystems(), this);
  listed_ = false;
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
  // Only the topmost hit is followed. With a label on a button, the label's object has no Button,
  // so the climb finds it on the parent; a plain panel on top ends in nullptr.
  for (const Transform* t = &hits.front().gameObject->transform(); t; t = t->parent()) {
    buttons.clear();
    t->gameObject().GetComponents(buttons);
    for (Button* button : buttons)
      if (button->isActiveAndEnabled()) return button;
  }
  return nullptr;
}

bool EventSystem::CanTakeFocus(Button& button) const {
  if (!button.isActiveAndEnabled() || !button.IsInteractable()) return false;
  const auto* rect = button.GetComponent<RectTransform>();
  // Hit-tests the button's own centre, so a button whose centre is covered by a panel or by a
  // nested enabled button cannot take the focus.
  return rect && ButtonAt(rect->screenRect().center()) == &button;
}

Button* EventSystem::focused() const {
  // A remembered button that cannot be pressed now is hidden, not forgotten: it holds the focus
  // again once it passes the test.
  Button* button = focused_.get();
  return button && CanTakeFocus(*button) ? button : nullptr;
}

std::vector<Button*> EventSystem::FocusableButtons() const {
  struct Entry {
    Button* button;
    UiRect rect;
    int row;
  };
  std::vector<Entry> entries;
  for (Button* button : scene().FindObjectsOfType<Button>())
    if (CanTakeFocus(*button))
      entries.push_back({button, button->GetComponent<RectTransform>()->screenRect(), 0});
  // Rows from the top: a button whose centre lies within the current row's height joins it.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.rect.max().y > b.rect.max().y; });
  int row = -1;
  float rowBottom = 0.0f;
  for (Entry& entry : entries) {
    // The row's bottom stays that of its first button. If that one spans y 100 to 140, a centre at
    // 110 joins the row and a centre at 80 starts the next.
    if (row < 0 || entry.rect.center().y < rowBottom) {
      ++row;
      rowBottom = entry.rect.min.y;
    }
    entry.row = row;
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.row != b.row ? a.row < b.row : a.rect.min.x < b.rect.min.x;
  });
  std::vector<Button*> buttons;
  for (const Entry& entry : entries) buttons.push_back(entry.button);
  return buttons;
}

void EventSystem::MoveFocus(int step) {
  const std::vector<Button*> buttons = FocusableButtons();
  focusVisible_ = true;
  if (buttons.empty()) return;
  Button* current = focused();
  auto at = std::find(buttons.begin(), buttons.end(), current);
  // With no usable focus the step is ignored, so the first Down lands on the default button
  // instead of moving past it.
  if (!current || at == buttons.end()) {
    auto preferred =
        std::find_if(buttons.begin(), buttons.end(), [](Button* b) { return b->defaultFocus(); });
    focused_ = preferred != buttons.end() ? *preferred : buttons.front();
    return;
  }
  const auto count = static_cast<std::ptrdiff_t>(buttons.size());
  // Adding count keeps the remainder from going negative: with three buttons, index 0 and step -1
  // give (0 - 1 + 3) % 3 = 2, the last one.
  const std::ptrdiff_t index = ((at - buttons.begin()) + step % count + count) % count;
  focused_ = buttons[static_cast<size_t>(index)];
}

std::vector<Key> EventSystem::DefaultSubmitKeys() {
  std::vector<Key> keys;
  for (Key key : {Key::Enter, Key::Space, Key::PadA}) keys.push_back(key);
  return keys;
}

void EventSystem::Submit() {
  // A step of 0 picks the starting button, which the same key press then clicks; with nothing
  // focusable the second check fails and nothing happens.
  if (!focused()) MoveFocus(0);
  if (Button* button = focused()) button->Click();
}

void EventSystem::Update() {
  RefreshCanvases(scene());
  const Input& in = input();
  const glm::vec2 pointer = in.mousePosition();
  // The press is handled before the release, so both in one frame still make a click.
  if (in.GetMouseButtonDown() && !in.pointerVirtual()) {
    pressed_ = ButtonAt(pointer);
    focusVisible_ = false;
  }
  if (in.GetMouseButtonUp()) {
    Button* pressed = pressed_.get();
    // Cleared before Click, so pressedButton() is already null while the click runs.
    pressed_ = nullptr;
    if (pressed && ButtonAt(pointer) == pressed) pressed->Click();
  }
  // Placed after the pointer code: blocking the keys leaves mouse clicks working.
  if (keysBlocked_) return;
  if (in.GetKeyDown(Key::Up) || in.GetKeyDown(Key::PadUp)) MoveFocus(-1);
  if (in.GetKeyDown(Key::Down) || in.GetKeyDown(Key::PadDown)) MoveFocus(1);
  // Stops at the first submit key found, so two of them going down in one frame click once.
  for (Key key : submitKeys_)
    if (in.GetKeyDown(key)) {
      Submit();
      break;
    }
}

}  // namespace engine
