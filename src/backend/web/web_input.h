// Input from the page: the first finger on the canvas or the left mouse button is the pointer,
// a few keys (the arrows drag a virtual finger), the standard gamepad (polled once a frame once
// the page has seen one: the left stick and the d-pad steer, A presses, B goes back, Start
// pauses) and the page losing the focus or being hidden.
#pragma once

#include <emscripten/html5.h>

#include <array>
#include <functional>
#include <string>

#include "backend/gl/letterbox.h"
#include "engine/input/event_input.h"

namespace backend {

class WebInputSource : public engine::EventInputSource {
 public:
  /// Listens on the canvas `selector` and on the page; `box` tells where the picture sits on the
  /// canvas in CSS pixels (it may change with the layout).
  WebInputSource(std::string selector, std::function<Letterbox()> box, glm::ivec2 screen);
  ~WebInputSource() override;
  WebInputSource(const WebInputSource&) = delete;
  WebInputSource& operator=(const WebInputSource&) = delete;

  /// Reads the gamepads; once a frame, before the sample. Nothing to do until a gamepad has
  /// connected (a browser shows a pad to the page at its first press): the first look for pads
  /// costs a browser a good part of a frame.
  void PollGamepads();
  void ReleaseAll() override;

  /// A point on the canvas in CSS pixels, in the game's screen pixels.
  glm::vec2 ToScreen(double x, double y) const;

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL OnGamepadConnected(int type, const EmscriptenGamepadEvent* event, void* self);

 private:
  static constexpr int kPadKeys = 12;

  std::string selector_;
  std::function<Letterbox()> box_;
  glm::ivec2 screen_;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  long finger_ = 0;
  std::array<bool, kPadKeys> padHeld_{};
  float padStick_ = 0.0f;
  bool padSeen_ = false;
};

}  // namespace backend
