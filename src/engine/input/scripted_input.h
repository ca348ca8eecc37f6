// An input source driven by code: tests and the bot set the pointer and keys frame by frame.
#pragma once

#include <functional>

#include "engine/input/input.h"

namespace engine {

class ScriptedInput : public InputSource {
 public:
  /// Puts the finger down (or moves it while down) at a pixel position.
  void Press(glm::vec2 position) {
    if (!state_.pointerHeld) state_.pointerPressed = true;
    state_.pointerHeld = true;
    state_.pointerPosition = position;
  }
  void MoveTo(glm::vec2 position) { state_.pointerPosition = position; }
  void Release() {
    if (state_.pointerHeld) state_.pointerReleased = true;
    state_.pointerHeld = false;
  }
  /// Marks the pointer as a virtual finger (keys or a stick) or as a real one.
  void SetPointerVirtual(bool isVirtual) { state_.pointerVirtual = isVirtual; }
  void HoldKey(Key key, bool held) { state_.keysHeld[static_cast<size_t>(key)] = held; }
  /// A key that goes down for exactly the next sampled frame.
  void TapKey(Key key) { state_.keysPressed[static_cast<size_t>(key)] = true; }
  /// The window loses the focus just before the next sampled frame.
  void LoseFocus() { state_.focusLost = true; }
  /// Called before each sample with the frame number, to script input by frame.
  void SetScript(std::function<void(uint64_t frame, ScriptedInput&)> script) { script_ = std::move(script); }

  void Sample(uint64_t frame, InputState& state) override {
    if (script_) script_(frame, *this);
    state = state_;
    state_.pointerPressed = state_.pointerReleased = state_.focusLost = false;
    state_.keysPressed.fill(false);
  }

 private:
  InputState state_;
  std::function<void(uint64_t, ScriptedInput&)> script_;
};

}  // namespace engine
