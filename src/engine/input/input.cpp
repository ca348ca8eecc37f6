// Input sampling and edge detection.
#include "engine/input/input.h"

namespace engine {

// Each frame keeps the last sample as the previous one, takes a new one from the source and
// derives presses and releases from the two; without a source, everything reads as released.
void Input::SetSteerKeys(std::vector<Key> left, std::vector<Key> right) {
  steerLeft_ = std::move(left);
  steerRight_ = std::move(right);
}

void Input::BeginFrame(uint64_t frame) {
  previous_ = current_;
  InputState next;
  next.pointerPosition = previous_.pointerPosition;
  if (source_) source_->Sample(frame, next);
  current_ = next;
  // The flag catches a tap already over by the sample.
  pressed_ = next.pointerPressed || (next.pointerHeld && !previous_.pointerHeld);
  released_ = next.pointerReleased || (!next.pointerHeld && previous_.pointerHeld);
  for (size_t i = 0; i < keysDown_.size(); ++i)
    keysDown_[i] = next.keysPressed[i] || (next.keysHeld[i] && !previous_.keysHeld[i]);
}

}  // namespace engine
