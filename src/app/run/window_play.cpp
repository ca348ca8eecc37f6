// The windowed game loop, and the window options of the command line.
#include "app/run/window_play.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/bench/frame_spans.h"
#include "app/run/game_audio.h"
#include "app/run/input_recorder.h"
#include "app/run/person_over_bot.h"
#include "app/run/session_end.h"
#include "content/LevelLibrary.h"
#include "engine/core/engine.h"
#include "engine/platform/haptics.h"

#if HORDE_HAS_WINDOW
#include "backend/gl/letterbox.h"
#include "backend/sdl/sdl_rumble.h"
#include "backend/sdl/window.h"
#endif

namespace app {

// Opens the game's window, visible for play or hidden for pictures, and runs the windowed session.
// PlayInWindow sets up input, haptics and sound, loads the first scene, hands the frames to the
// window's loop and then takes everything down in a fixed order. Builds without the window backend
// get versions that report failure, so callers can ask without conditional code.
bool HasWindowBackend() {
#if HORDE_HAS_WINDOW
  return true;
#else
  return false;
#endif
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

bool ParseSize(const std::string& text, int& width, int& height) {
#if HORDE_HAS_WINDOW
  // The outputs are written only on success, so a caller's defaults survive text that does not
  // parse.
  const auto size = backend::ParseWindowSize(text);
  if (!size) return false;
  width = size->x;
  height = size->y;
  return true;
#else
  (void)text;
  (void)width;
  (void)height;
  return false;
#endif
}

#if HORDE_HAS_WINDOW

bool OpenOffscreenWindow(engine::Engine& engine, backend::Window& window, const std::string& size) {
  backend::WindowOptions options;
  // The result is not needed: a size that does not parse leaves the default width and height of
  // WindowOptions.
  ParseSize(size, options.width, options.height);
  options.hidden = true;
  options.vsync = false;
  std::string error;
  if (!window.Open(options, &error)) {
    std::fprintf(stderr, "horde-highway: cannot open an offscreen window: %s\n", error.c_str());
    return false;
  }
  engine.RemoveSystem(&window.renderer());
  return true;
}

bool PlayInWindow(engine::Engine& engine, const WindowPlayOptions& options) {
  backend::WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.showStats = options.stats;
  windowOptions.escapeQuits = options.escapeQuits;
  backend::Window window(engine);
  std::string error;
  if (!window.Open(windowOptions, &error)) {
    std::fprintf(stderr, "horde-highway: cannot open the window: %s\n", error.c_str());
    return false;
  }
  // The merger holds references, so it is always built; without a bot the window's input fills the
  // second place and the merger goes unused.
  PersonOverBot withBot(window.input(), options.input ? *options.input : window.input());
  engine::InputSource* input = options.input ? static_cast<engine::InputSource*>(&withBot) : &window.input();
  // The recorder wraps the outermost source, so with a bot it records the merged input, the
  // person's part included.
  engine.input().SetSource(options.recorder ? &options.recorder->Wrap(*input) : input);
  // A game controller that can rumble plays the haptic feedback.
  engine::Haptics::SetCurrent(std::make_unique<backend::SdlRumbleHaptics>());
  // Lives until the function returns, so an opened device is still the engine's audio while the
  // scene's teardown runs.
  std::unique_ptr<GameAudio> audio;
  if (options.sound) audio = std::make_unique<GameAudio>(false);
  std::printf(
      "playing in a window (%s); %s\n", window.glVersion().c_str(),
      options.escapeQuits ? "Escape or closing the window quits" : "Escape pauses, or quits outside a level");
  if (audio && !audio->open()) std::printf("sound is off: %s\n", audio->problem().c_str());
  engine.scenes().LoadScene(options.firstScene);

  FrameSpans spans;
  backend::RunWindowFrames(
      window,
      [&](float dt) {
        // Both stop conditions are checked before the frame is played, so returning false ends the
        // loop without another step.
        if (!content::LevelLibrary::error().empty()) return false;
        if (options.maxSeconds > 0.0 && engine.time().time() >= options.maxSeconds) return false;
        backend::PlayFrame(window, dt);
        return true;
      },
      [&] {
        // Add answers true when there is a new span to print, so most of the output is one line
        // per span, not per frame.
        if (options.stats && spans.Add(window.stats().latest()))
          std::printf("%s\n", spans.spans().back().ToLine().c_str());
      });
  if (options.stats && !spans.spans().empty())
    std::printf("frame times over %zu spans: median p50 %.2f ms, worst p99 %.2f ms\n", spans.spans().size(),
                static_cast<double>(spans.MedianP50()), static_cast<double>(spans.WorstP99()));
  // Finished before the teardown and while the recorder's inner sources still exist.
  if (options.recorder) options.recorder->Finish();
  // Closing mid-count keeps the coins: the scene's teardown stores what is under way.
  EndSession(engine);
  engine::Haptics::SetCurrent(nullptr);
  // The source set above leads to locals of this function, while the engine lives on after the
  // return.
  engine.input().SetSource(nullptr);
  // The window goes before the engine: its renderer is one of the engine's systems.
  window.Close();
  return true;
}

#else

bool PlayInWindow(engine::Engine&, const WindowPlayOptions&) {
  std::fprintf(stderr, "horde-highway: this build has no window (configure with -DHORDE_HEADLESS=OFF)\n");
  return false;
}

#endif

}  // namespace app
