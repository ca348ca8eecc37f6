// Input from SDL: the left mouse button or the first finger is the pointer, a few keys, the arrow
// keys as a virtual finger that drags sideways from the screen centre, and game controllers
// (plugged in or out at any time): the left stick and the d-pad move the virtual finger, the
// d-pad also moves the UI focus, A presses the focused control, B goes back and Start pauses.
#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include <map>

#include "backend/sdl/letterbox.h"
#include "engine/input/input.h"

namespace backend {

class SdlInputSource : public engine::InputSource {
 public:
  /// Screen widths per second the virtual finger moves while an arrow key is held or the stick
  /// is pushed all the way.
  static constexpr float kVirtualFingerSpeed = 0.6f;
  /// Stick deflections (of 1) below this count as the stick at rest.
  static constexpr float kStickDeadZone = 0.25f;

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
  /// Seconds that the frame about to be sampled covers (moves the virtual finger).
  void SetFrameTime(float seconds) { frameTime_ = seconds; }
  /// The window lost the focus or the app went to the background: lets go of everything held
  /// and tells the game at the next sample.
  void LoseFocus();
  /// Lets go of everything held.
  void ReleaseAll();
  /// Closes the open controllers.
  void CloseControllers();
  size_t controllerCount() const { return controllers_.size(); }

  void Sample(uint64_t frame, engine::InputState& state) override;

 private:
  void PointerDown(glm::vec2 position);
  void PointerUp(glm::vec2 position);
  void SetKey(engine::Key key, bool down, bool repeat);
  void ControllerButton(Uint8 button, bool down);
  /// Puts the virtual finger down or lifts it as the arrows and the stick ask.
  void SyncVirtualFinger();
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
  /// The left stick's sideways deflection, -1..1, 0 inside the dead zone.
  float stickX_ = 0.0f;
  float frameTime_ = 0.0f;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace backend
