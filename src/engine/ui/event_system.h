// The UI event system: hit tests of the pointer against the UI, and button clicks.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/input.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Graphic;
class Scene;

/// One element under a screen point. Valid until the UI changes; do not keep it across frames.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  glm::vec2 screenPosition{0.0f};
  /// Position in the drawing order; larger is drawn later (on top).
  int depth = 0;
};

/// Every enabled graphic on an active object under an enabled root canvas, in drawing order:
/// root canvases by sorting order (ties in creation order), each hierarchy depth first, a parent
/// before its children and earlier siblings before later ones. Later entries are drawn on top.
std::vector<Graphic*> GraphicsInDrawOrder(Scene& scene);
/// The same into `out` (cleared first), with `canvases` as working space: a steady UI gathered
/// every frame this way does not allocate.
void GraphicsInDrawOrder(Scene& scene, std::vector<Graphic*>& out, std::vector<Canvas*>& canvases);

/// Every raycast-target graphic under `screenPosition`, topmost first. Graphics below a canvas
/// group that does not block raycasts are skipped. Refreshes the canvases first.
std::vector<RaycastResult> RaycastAll(Scene& scene, glm::vec2 screenPosition);

/// Put one in the scene, created before the game's components so that its Update runs first
/// each frame. Each Update it refreshes the canvases, then reads the engine's Input: a pointer
/// press picks the topmost element under the pointer and the nearest enabled Button on it or
/// above it; a release clicks that button when the topmost element under the pointer leads to
/// the same button and the button is interactable then. A press and a release in one frame count
/// as a tap. A topmost element that is not part of a button swallows the press. The virtual
/// finger of keys and sticks presses nothing.
///
/// Keys and gamepads reach the buttons through the focus. The buttons that can be pressed now
/// are those that are active, enabled, interactable and topmost at their own centre (a dimmed
/// panel over the screen hides the buttons under it). Up and Down (and the d-pad's) move the
/// focus back and forth through them in reading order, Enter, Space or the pad's A (the submit
/// keys, which a game may set) presses the focused one; without a focus they
/// start from the first button marked as the default focus, or else the first in reading order.
/// The focus shows (focusVisible) from the first Up or Down until the next real pointer press.
class EventSystem : public Component {
 public:
  /// It answers the pointer while the game is paused too.
  EventSystem() { SetRunsWhilePaused(true); }

  /// The first active, enabled event system in the current engine's scene (in the order they
  /// were enabled), or nullptr.
  static EventSystem* current();

  std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition) const;
  /// True when some raycast target is under the pointer.
  bool IsPointerOverGameObject() const;
  /// The button held down by the pointer, or nullptr.
  Button* pressedButton() const { return pressed_.get(); }

  /// The focused button while it can be pressed, else nullptr.
  Button* focused() const;
  bool focusVisible() const { return focusVisible_ && focused() != nullptr; }
  /// The buttons that can be pressed now, in reading order (top row first, left to right).
  std::vector<Button*> FocusableButtons() const;

  /// The keys that press the focused button: Enter, Space and the pad's A unless set otherwise.
  void SetSubmitKeys(std::vector<Key> keys) { submitKeys_ = std::move(keys); }
  static std::vector<Key> DefaultSubmitKeys();
  /// While blocked the keys move and press nothing (a settings row is waiting for a key).
  void SetKeysBlocked(bool blocked) { keysBlocked_ = blocked; }

  ~EventSystem() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Button* ButtonAt(glm::vec2 screenPosition) const;
  bool CanTakeFocus(Button& button) const;
  void MoveFocus(int step);
  void Submit();

  void Unlist();

  Handle<Button> pressed_;
  Handle<Button> focused_;
  bool focusVisible_ = false;
  bool listed_ = false;  // among the engine's enabled event systems
  bool keysBlocked_ = false;
  std::vector<Key> submitKeys_ = DefaultSubmitKeys();
};

}  // namespace engine
