// The per-frame input state built from a backend's events, and the virtual finger.
#include "engine/input/event_input.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

namespace {

// Events change one pending state as they arrive, and Sample copies it out once per frame, then
// clears the one-frame flags while held states carry over. Steering keys and the stick go through
// SyncVirtualFinger, which presses or lifts a simulated pointer using the same Press and PointerUp
// as the real one. A real press takes that pointer over, so the two never hold it together.
size_t Index(Key key) {
  return static_cast<size_t>(key);
}

}  // namespace

float EventInputSource::StickValue(float raw) {
  // Rescales what lies beyond the dead zone so the output starts at 0 without a jump: -0.625 is
  // 0.375 beyond, and 0.375 / 0.75 gives -0.5.
  const float value = std::clamp(raw, -1.0f, 1.0f);
  const float beyond = std::abs(value) - kStickDeadZone;
  if (beyond <= 0.0f) return 0.0f;
  return std::copysign(beyond / (1.0f - kStickDeadZone), value);
}

void EventInputSource::SetScreen(glm::ivec2 screen) {
  screen_ = glm::max(screen, glm::ivec2(1));
}

void EventInputSource::Press(glm::vec2 position) {
  if (!state_.pointerHeld) state_.pointerPressed = true;
  state_.pointerHeld = true;
  state_.pointerPosition = position;
}

void EventInputSource::PointerDown(glm::vec2 position) {
  virtualDown_ = false;  // a real finger takes over from the arrow keys
  state_.pointerVirtual = false;
  Press(position);
}

void EventInputSource::PointerMove(glm::vec2 position) {
  if (!virtualDown_) state_.pointerPosition = position;
}

void EventInputSource::PointerUp(glm::vec2 position) {
  state_.pointerPosition = position;
  if (state_.pointerHeld) state_.pointerReleased = true;
  state_.pointerHeld = false;
}

void EventInputSource::SetKey(Key key, bool down, bool repeat) {
  if (down && !repeat && !state_.keysHeld[Index(key)]) state_.keysPressed[Index(key)] = true;
  state_.keysHeld[Index(key)] = down;
  SyncVirtualFinger();
}

bool EventInputSource::SteerHeld(bool right) const {
  std::span<const Key> keys = right ? std::span<const Key>(kDefaultSteerRight) : kDefaultSteerLeft;
  if (steerBy_) keys = right ? steerBy_->steerRightKeys() : steerBy_->steerLeftKeys();
  for (Key key : keys)
    if (Index(key) < state_.keysHeld.size() && state_.keysHeld[Index(key)]) return true;
  return false;
}

void EventInputSource::SetStick(float x) {
  stickX_ = x;
  SyncVirtualFinger();
}

void EventInputSource::SyncVirtualFinger() {
  const bool wanted = SteerHeld(false) || SteerHeld(true) || stickX_ != 0.0f;
  // A held real pointer blocks the virtual one; if a steering key is still down after its release,
  // the next sync presses again from the centre.
  if (wanted && !virtualDown_ && !state_.pointerHeld) {
    virtualX_ = static_cast<float>(screen_.x) * 0.5f;
    virtualDown_ = true;
    state_.pointerVirtual = true;
    Press({virtualX_, static_cast<float>(screen_.y) * 0.5f});
  } else if (!wanted && virtualDown_) {
    virtualDown_ = false;
    // pointerVirtual stays set, so the release is still reported as the virtual finger's.
    PointerUp(state_.pointerPosition);
  }
}

void EventInputSource::LoseFocus() {
  ReleaseAll();
  state_.focusLost = true;
}

void EventInputSource::ReleaseAll() {
  if (state_.pointerHeld) PointerUp(state_.pointerPosition);
  virtualDown_ = false;
  state_.keysHeld.fill(false);
  stickX_ = 0.0f;
}

void EventInputSource::UpdateVirtualFinger() {
  if (!virtualDown_ || state_.pointerPressed) return;  // the frame of the press sees the centre
  const float keys = (SteerHeld(true) ? 1.0f : 0.0f) - (SteerHeld(false) ? 1.0f : 0.0f);
  const float direction = std::clamp(keys + stickX_, -1.0f, 1.0f);
  const float width = static_cast<float>(screen_.x);
  // At full deflection on a 1000 pixel wide screen, a 0.02 s frame moves it 0.6 * 1000 * 0.02 = 12
  // pixels.
  virtualX_ = std::clamp(virtualX_ + direction * kVirtualFingerSpeed * width * frameTime_, 0.0f, width);
  state_.pointerPosition = {virtualX_, static_cast<float>(screen_.y) * 0.5f};
}

void EventInputSource::Sample(uint64_t, InputState& state) {
  SyncVirtualFinger();  // the steering keys may have changed since the last key
  UpdateVirtualFinger();
  state = state_;
  // Cleared only after the copy, so each press or release reaches exactly one sample.
  state_.pointerPressed = state_.pointerReleased = state_.focusLost = false;
  state_.keysPressed.fill(false);
}

}  // namespace engine
