// `horde-highway play`: the window when there is a display, otherwise a headless run with the bot.
#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct PlayOptions {
  bool headless = false;
  bool json = false;
  /// Empty: a person plays in the window, the steering bot headless.
  std::string bot;
  int level = 0;  // 0: play the stored level
  uint32_t seed = 1;
  float maxSeconds = 300.0f;
  bool maxSecondsGiven = false;
  /// Headless: sound through SDL's audio driver, driven by the game's frames.
  bool audio = false;
  /// A replay file to record the run to; empty: none.
  std::string record;
  // The window.
  bool fullscreen = false;
  std::string size = "540x960";
  bool stats = false;
};

/// The exit code of a headless run whose progress could not be stored.

CLI::App& AddPlayCommand(CLI::App& parent, PlayOptions& options);
int RunPlay(const std::string& dataDir, const PlayOptions& options);

}  // namespace app
