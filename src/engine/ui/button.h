// A UI button: click listeners, an interactable flag, and the image that shows its face.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Image;

/// The listeners of a button's click, called in the order they were added.
class ClickEvent {
 public:
  using ListenerId = size_t;
  ListenerId AddListener(std::function<void()> listener);
  void RemoveListener(ListenerId id);
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  /// Listeners added or removed by a listener take effect from the next call.
  void Invoke() const;

 private:
  struct Entry {
    ListenerId id;
    std::function<void()> call;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

/// The event system sends a click when the pointer goes down and up over the same button
/// (its own graphics or its children's).
class Button : public Component {
 public:
  Button() { AddKind(kKindButton); }
  ClickEvent onClick;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  /// Its own flag, and no canvas group above forbids interaction.
  bool IsInteractable() const;

  /// The image that shows the face: the target graphic when set and alive, else the Image on
  /// this object (nullptr when there is none).
  Image* image() const;
  void SetTargetGraphic(Image* image);

  /// Calls the click listeners if the button is active, enabled and interactable; true if it did.
  bool Click();

  /// The button that keys and gamepads reach first on its screen (see EventSystem).
  bool defaultFocus() const { return defaultFocus_; }
  void SetDefaultFocus(bool first) { defaultFocus_ = first; }

 private:
  bool interactable_ = true;
  bool defaultFocus_ = false;
  Handle<Image> targetGraphic_;
};

template <>
inline constexpr uint16_t kKindOf<Button> = kKindButton;

}  // namespace engine
