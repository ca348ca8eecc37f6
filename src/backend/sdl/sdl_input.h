// Input from SDL: the left mouse button or the first finger is the pointer, a few keys, and the
// arrow keys as a virtual finger that drags sideways from the screen centre.
#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include "backend/sdl/letterbox.h"
#include "engine/input/input.h"

namespace backend {

class SdlInputSource : public engine::InputSource {
 public:
  /// Screen widths per second the virtual finger moves while an arrow key is held.
  static constexpr float kVirtualFingerSpeed = 0.6f;

  /// Where the canvas sits in the window (in the window's own units, as mouse events use) and
  /// how big the window and the game's screen are.
  void SetMapping(const Letterbox& canvas, glm::ivec2 windowSize, glm::ivec2 screen);
  /// Takes one event; events between two samples are all kept (a tap inside one frame counts).
  void HandleEvent(const SDL_Event& event);
  /// Seconds that the frame about to be sampled covers (moves the virtual finger).
  void SetFrameTime(float seconds) { frameTime_ = seconds; }
  /// Lets go of everything held (the window lost focus).
  void ReleaseAll();

  void Sample(uint64_t frame, engine::InputState& state) override;

 private:
  void PointerDown(glm::vec2 position);
  void PointerUp(glm::vec2 position);
  void Key(SDL_Keycode key, bool down, bool repeat);
  void UpdateVirtualFinger();
  glm::vec2 ToScreen(glm::vec2 windowPoint) const;

  Letterbox canvas_;
  glm::ivec2 window_{1, 1};
  glm::ivec2 screen_{1, 1};
  engine::InputState state_;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  bool virtualDown_ = false;
  float virtualX_ = 0.0f;
  float frameTime_ = 0.0f;
};

}  // namespace backend
