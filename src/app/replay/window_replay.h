// A replay in the game's window, at the viewer's pace (see ReplayPace for the keys).
#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

class ReplayPlayer;

struct WindowReplayOptions {
  std::string size = "540x960";
  /// Closes the window when the last frame has played; otherwise it holds the last picture.
  bool closeAtEnd = false;
};

/// Plays `player`'s recording (its engine has the recorded store and the scenes) in a window until
/// it is closed. False when no window could be opened (the reason is printed).
bool ReplayInWindow(engine::Engine& engine, ReplayPlayer& player, const WindowReplayOptions& options);

}  // namespace app
