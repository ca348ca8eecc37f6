// The game's window: an SDL2 window with an OpenGL 3.3 core (or OpenGL ES 3.0) context that shows
// the game's 9:16 canvas letterboxed, feeds SDL input (game controllers too) to the engine, paces frames,
// shows frame times and takes screenshots. A hidden window draws offscreen just the same.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/gl/frame_renderer.h"
#include "backend/gl/frame_stats.h"
#include "backend/gl/gl_program.h"
#include "backend/gl/letterbox.h"
#include "backend/sdl/sdl_input.h"
#include "engine/core/engine.h"

namespace backend {

enum class GlChoice {
  kAuto,    // desktop 3.3 core, else ES 3.0
  kCore33,  // desktop OpenGL 3.3 core only
  kEs30,    // OpenGL ES 3.0 only
};

struct WindowOptions {
  int width = 540;  // window size; the canvas keeps the screen's aspect inside it
  int height = 960;
  bool fullscreen = false;  // desktop-sized, borderless
  bool hidden = false;      // never shown: offscreen drawing and screenshots
  bool showStats = false;   // p50 / p99 frame times in the top-left corner
  bool vsync = true;        // when the driver offers it; otherwise frames are paced to the target rate
  bool paced = true;        // without vsync, wait out each frame at the engine's target rate
  bool escapeQuits = true;  // off when the game decides what Escape does
  int msaaSamples = -1;     // -1: 4 on a GPU, none on a software rasteriser (where it doubles the cost)
  GlChoice gl = GlChoice::kAuto;
  std::string title = "Horde Highway";
};

class Window {
 public:
  explicit Window(engine::Engine& engine);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and its context, becomes the engine's input source and drawing system.
  /// False with the reason (no display, no suitable GL, a shader that does not build).
  bool Open(const WindowOptions& options, std::string* error);
  /// Restores the engine's previous input source, removes the drawing system, closes the window.
  void Close();
  bool isOpen() const { return window_ != nullptr; }
  engine::Engine& engine() { return engine_; }

  /// Handles the pending events: input, resizing, closing. False once the window should close
  /// (closed, Escape, a quit request from the system, or one from the game: Engine::RequestQuit).
  bool PumpEvents();
  /// Shows the frame drawn last, updates the stats, then waits out the rest of the frame's time
  /// when frames are paced.
  void Present();

  /// The last drawn frame as a PNG (the canvas only, at its pixel size).
  bool SaveScreenshot(const std::string& path, std::string* error);
  /// The last drawn frame as RGBA, top row first.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

  SdlInputSource& input() { return input_; }
  FrameRenderer& renderer() { return *renderer_; }
  const FrameStats& stats() const { return stats_; }
  GlslDialect dialect() const { return dialect_; }
  /// The driver's version string, for logs.
  const std::string& glVersion() const { return glVersion_; }
  bool vsync() const { return vsync_; }
  /// Draws straight into the window's framebuffer rather than offscreen (a shown window on a
  /// software rasteriser, without multisampling).
  bool drawsIntoWindow() const { return drawsIntoWindow_; }

 private:
  bool CreateContext(const WindowOptions& options, GlChoice choice, std::string* error);
  void UpdateLayout();
  void Pace();

  engine::Engine& engine_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<FrameRenderer> renderer_;
  SdlInputSource input_;
  engine::InputSource* previousSource_ = nullptr;
  GlslDialect dialect_ = GlslDialect::kCore330;
  std::string glVersion_;
  Letterbox drawableBox_;
  glm::ivec2 drawableSize_{0}, screen_{0};
  FrameStats stats_;
  std::chrono::steady_clock::time_point workStart_, nextFrame_;
  int samples_ = 0;
  bool drawsIntoWindow_ = false;
  bool vsync_ = false;
  bool videoInitialised_ = false;
  bool controllersInitialised_ = false;
};

/// The frame loop of an open window: its events, then `frame` with the real seconds since the
/// last frame (engine::kFrame60Hz for the first), then the picture shown, then `shown` (may be
/// empty); until the window is closed or `frame` returns false. `frame` steps the engine: most
/// callers use PlayFrame.
void RunWindowFrames(Window& window, const std::function<bool(float dt)>& frame,
                     const std::function<void()>& shown = {});
/// One frame of the window's engine: the input's frame time, then Engine::Frame.
void PlayFrame(Window& window, float dt);

}  // namespace backend
