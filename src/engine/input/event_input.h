// An input source fed by a backend's events: the one pointer (mouse or first finger, which the
// backend picks), keys, and a virtual finger that the steering keys (the engine input's, or the
// arrows and the d-pad) or a stick drag sideways from the screen centre. Events between two
// samples all count, so a tap inside one frame is not lost.
#pragma once

#include <glm/glm.hpp>

#include "engine/input/input.h"

namespace engine {

class EventInputSource : public InputSource {
 public:
  /// Screen widths per second the virtual finger moves while an arrow key is held or the stick
  /// is pushed all the way.
  static constexpr float kVirtualFingerSpeed = 0.6f;
  /// Stick deflections (of 1) below this count as the stick at rest.
  static constexpr float kStickDeadZone = 0.25f;

  /// A stick reading (-1..1) with the dead zone taken out: 0 inside it, rising from 0 at its edge.
  static float StickValue(float raw);

  /// The game's screen in pixels (where the virtual finger moves).
  void SetScreen(glm::ivec2 screen);
  /// Seconds that the frame about to be sampled covers (moves the virtual finger).
  void SetFrameTime(float seconds) { frameTime_ = seconds; }

  /// The real pointer, in screen pixels from the bottom-left corner. A press takes over from
  /// the virtual finger.
  void PointerDown(glm::vec2 position);
  void PointerMove(glm::vec2 position);
  void PointerUp(glm::vec2 position);
  void SetKey(Key key, bool down, bool repeat);
  /// The steering keys are the ones `input` holds now (the engine's, which the game sets), read
  /// at every key and sample, so that they reach this source through any wrapping source; with
  /// none (nullptr), the arrows and the d-pad. `input` outlives the source's use of it.
  void SteerBy(const Input* input) { steerBy_ = input; }
  /// The stick's sideways reading, dead zone already out (see StickValue).
  void SetStick(float x);

  /// The window lost the focus or the app went to the background: lets go of everything held
  /// and tells the game at the next sample.
  void LoseFocus();
  /// Lets go of everything held.
  virtual void ReleaseAll();

  void Sample(uint64_t frame, InputState& state) override;

 private:
  void Press(glm::vec2 position);
  /// Puts the virtual finger down or lifts it as the arrows and the stick ask.
  void SyncVirtualFinger();
  void UpdateVirtualFinger();

  bool SteerHeld(bool right) const;

  glm::ivec2 screen_{1, 1};
  const Input* steerBy_ = nullptr;
  InputState state_;
  bool virtualDown_ = false;
  float virtualX_ = 0.0f;
  float stickX_ = 0.0f;
  float frameTime_ = 0.0f;
};

}  // namespace engine
