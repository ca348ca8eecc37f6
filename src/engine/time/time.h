// Frame and fixed-step clocks of the engine.
#pragma once

#include <cstdint>

namespace engine {

/// One frame at 60 Hz: the fixed frame of runs without a window, and a window's first frame,
/// before its clock has a reading.
inline constexpr float kFrame60Hz = 1.0f / 60.0f;

class Time {
 public:
  /// Seconds of this frame, capped at maximumDeltaTime; inside a fixed step it reads fixedDeltaTime.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  /// Seconds since the engine started, summed from capped frame times.
  double time() const { return time_; }
  /// Frames begun since the engine started; the first frame is 1.
  uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  /// Frames per second the window loop aims for; -1 means as fast as possible.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Driven by the engine's frame loop.
  void BeginFrame(float realDelta);
  void SetInFixedStep(bool inFixedStep) { inFixedStep_ = inFixedStep; }
  /// Adds this frame's time to the fixed-step accumulator and says how many steps are due.
  int TakeFixedSteps();

 private:
  float deltaTime_ = 0.0f;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double time_ = 0.0;
  double fixedAccumulator_ = 0.0;
  uint64_t frameCount_ = 0;
  int targetFrameRate_ = -1;
  bool inFixedStep_ = false;
};

}  // namespace engine
