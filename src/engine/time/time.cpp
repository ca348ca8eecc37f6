// Frame and fixed-step clocks.
#include "engine/time/time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realDelta) {
  deltaTime_ = std::clamp(realDelta, 0.0f, maximumDeltaTime_);
  time_ += deltaTime_;
  ++frameCount_;
}

int Time::TakeFixedSteps() {
  fixedAccumulator_ += deltaTime_;
  // A small tolerance keeps 60 Hz frames from drifting a step late through rounding.
  constexpr double kTolerance = 1e-9;
  int steps = 0;
  while (fixedAccumulator_ + kTolerance >= fixedDeltaTime_) {
    fixedAccumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  return steps;
}

}  // namespace engine
