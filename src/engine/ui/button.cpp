// Button: listeners and the click rule.
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {

ClickEvent::ListenerId ClickEvent::AddListener(std::function<void()> listener) {
  // Ids count up from 1 and are not handed out again after a removal, so removing with a stale id
  // matches nothing.
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void ClickEvent::RemoveListener(ListenerId id) {
  std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
}

void ClickEvent::Invoke() const {
  // The loop runs over a copy because a listener may add or remove listeners, which would
  // invalidate iterators into listeners_. One removed during the call therefore still runs this
  // time.
  const std::vector<Entry> calls = listeners_;
  for (const Entry& entry : calls)
    if (entry.call) entry.call();
}

bool Button::IsInteractable() const {
  return interactable_ && CanvasGroup::InteractableAt(gameObject());
}

Image* Button::image() const {
  if (Image* target = targetGraphic_.get()) return target;
  return GetComponent<Image>();
}

void Button::SetTargetGraphic(Image* image) {
  targetGraphic_ = image;
}

bool Button::Click() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine
