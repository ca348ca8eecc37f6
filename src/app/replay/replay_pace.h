// The pace of a replay in the window: pause, a frame at a time, and 0.5x to 4x speed, from the
// keys the viewer presses; and how many recorded frames are due in a shown frame.
#pragma once

#include <string>

#include "engine/input/input.h"

namespace app {

class ReplayPace {
 public:
  /// Space pauses and resumes; Right plays one frame while paused; 1, 2, 3 and 4 play at
  /// 0.5x, 1x, 2x and 4x. True when one of these keys was pressed.
  bool TakeKeys(const engine::InputState& keys);

  /// Adds `realSeconds` of the viewer's time; then call NextFrameDue with each recorded
  /// frame's duration until it says no.
  void Advance(double realSeconds);
  /// True when the next recorded frame, `dt` seconds long, is due now (and takes its time).
  bool NextFrameDue(float dt);

  bool paused() const { return paused_; }
  void SetPaused(bool paused);
  double speed() const { return speed_; }
  /// "0.5x", "1x", "2x" or "4x".
  std::string SpeedText() const;

 private:
  bool paused_ = false;
  bool stepRequested_ = false;
  double speed_ = 1.0;
  double budget_ = 0.0;  // recorded seconds still to play in this shown frame (a little below 0 after)
};

}  // namespace app
