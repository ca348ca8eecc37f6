// Playing in the game's window: the loading scene, then one frame per real frame until the window
// is closed; and the options that the play and screenshot commands share for it.
#pragma once

#include <string>

#include "content/Scenes.h"

namespace backend {
class Window;
}  // namespace backend
namespace engine {
class Engine;
class InputSource;
}  // namespace engine

namespace app {

class InputRecorder;

/// True when this build has the window backend.
bool HasWindowBackend();
/// True when an X11 or Wayland display is set.
bool HasDisplay();

/// Parses "WIDTHxHEIGHT" (whole numbers in 1..16384); false for anything else or without a window.
bool ParseSize(const std::string& text, int& width, int& height);

/// Opens `window` (made for `engine`) hidden, at `size` ("WIDTHxHEIGHT") and without vsync, for
/// pictures: its renderer leaves the frame loop, so frames only simulate and FrameRenderer::Render
/// draws when asked. False, with the reason printed, when no window could be opened. Window builds only.
bool OpenOffscreenWindow(engine::Engine& engine, backend::Window& window, const std::string& size);

struct WindowPlayOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool stats = false;
  /// The bot playing in the window, under the person's mouse and keys (see PersonOverBot);
  /// null: the person alone.
  engine::InputSource* input = nullptr;
  /// Stops after this much simulated time; 0: only when the window closes.
  double maxSeconds = 0.0;
  /// The build index of the scene to load first.
  int firstScene = content::kLoadingSceneIndex;
  /// Escape ends the loop at once; off, the scene decides (the game pauses a level with it and
  /// quits elsewhere).
  bool escapeQuits = false;
  /// Sound through the machine's device, when it has one.
  bool sound = true;
  /// Records the input when set (its file already open), and writes the end when the window closes.
  InputRecorder* recorder = nullptr;
};

/// Loads the first scene on `engine` (scenes registered, store set) and plays it in a window
/// until the window is closed, the scene asks to quit (or Escape is pressed, with escapeQuits), a
/// level file turns out bad or the time is up.
/// False when no window could be opened (the reason is printed).
bool PlayInWindow(engine::Engine& engine, const WindowPlayOptions& options);

}  // namespace app
