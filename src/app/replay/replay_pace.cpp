// Replay pacing: the recorded durations spent against the viewer's time times the speed.
#include "app/replay/replay_pace.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/time/time.h"

namespace app {

namespace {

// A frame recorded with no duration (the game was paused) still shows for a 60 Hz frame.
constexpr double kShortestShownFrame = engine::kFrame60Hz;
// A slow machine does not try to catch up more than this much recorded time at once.
constexpr double kMostBehindSeconds = 0.25;

bool Pressed(const engine::InputState& keys, engine::Key key) {
  return keys.keysPressed[static_cast<size_t>(key)];
}

}  // namespace

bool ReplayPace::TakeKeys(const engine::InputState& keys) {
  bool taken = false;
  if (Pressed(keys, engine::Key::Space)) {
    SetPaused(!paused_);
    taken = true;
  }
  if (Pressed(keys, engine::Key::Right) && paused_) stepRequested_ = taken = true;
  const struct {
    engine::Key key;
    double speed;
  } speeds[] = {{engine::Key::Digit1, 0.5},
                {engine::Key::Digit2, 1.0},
                {engine::Key::Digit3, 2.0},
                {engine::Key::Digit4, 4.0}};
  for (const auto& [key, speed] : speeds) {
    if (!Pressed(keys, key)) continue;
    speed_ = speed;
    taken = true;
  }
  return taken;
}

void ReplayPace::SetPaused(bool paused) {
  paused_ = paused;
  budget_ = 0.0;
  stepRequested_ = false;
}

void ReplayPace::Advance(double realSeconds) {
  if (paused_) return;
  budget_ = std::min(budget_ + std::max(realSeconds, 0.0) * speed_, kMostBehindSeconds * speed_);
}

bool ReplayPace::NextFrameDue(float dt) {
  if (paused_) {
    const bool step = stepRequested_;
    stepRequested_ = false;
    return step;
  }
  // A frame plays while any time is left and may overdraw it a little, so that recorded frames
  // as long as the shown ones play one each instead of jittering between none and two.
  if (budget_ <= 0.0) return false;
  budget_ -= dt > 0.0f ? static_cast<double>(dt) : kShortestShownFrame;
  return true;
}

std::string ReplayPace::SpeedText() const {
  return fmt::format("{}x", speed_);
}

}  // namespace app
