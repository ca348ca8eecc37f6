// The focus frame: it rides on the focused button as the button's last child.
#include "engine/ui/focus_frame.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void FocusFrame::LateUpdate() {
  if (!frame) return;
  const EventSystem* events = EventSystem::current();
  Button* focused = events && events->focusVisible() ? events->focused() : nullptr;
  if (focused == shownOn_.get() && frame->activeSelf() == (focused != nullptr)) return;
  shownOn_ = focused;
  if (!focused) {
    frame->transform().SetParent(&transform(), false);
    frame->SetActive(false);
    return;
  }
  // The button's last child: drawn over its face and its label.
  frame->transform().SetParent(&focused->transform(), false);
  auto& rect = *frame->GetComponent<RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(glm::vec2(2.0f * margin));
  rect.SetAnchoredPosition({0.0f, 0.0f});
  frame->SetActive(true);
}

}  // namespace engine
