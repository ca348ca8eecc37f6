// Input from SDL: the left mouse button or the first finger is the pointer, a few keys, the arrow
// keys as a virtual finger that drags sideways from the screen centre, and game controllers
// (plugged in or out at any time): the left stick and the d-pad move the virtual finger, the
// d-pad also moves the UI focus, A presses the focused control, B goes back and Start pauses.
#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include <map>

#include "backend/gl/letterbox.h"
#include "engine/input/event_input.h"

namespace backend {

class SdlInputSource : public engine::EventInputSource {
 public:
  SdlInputSource() = default;
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  /// Where the canvas sits in the window (in the window's own units, as mouse events use) and
  /// how big the window and the game's screen are.
  void SetMapping(const Letterbox& canvas, glm::ivec2 windowSize, glm::ivec2 screen);
  /// Takes one event; events between two samples are all kept (a tap inside one frame counts).
  /// A controller is opened when SDL reports it added (also those plugged in at start).
  void HandleEvent(const SDL_Event& event);
  /// Lets go of everything held.
  void ReleaseAll() override;
  /// Closes the open controllers.
  void CloseControllers();
  size_t controllerCount() const { return controllers_.size(); }

 private:
  void ControllerButton(Uint8 button, bool down);
  glm::vec2 ToScreen(glm::vec2 windowPoint) const;

  Letterbox canvas_;
  glm::ivec2 window_{1, 1};
  glm::ivec2 screen_{1, 1};
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace backend
