// The SDL window: context creation, events, letterboxed presentation, pacing and screenshots.
#include "backend/sdl/window.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "backend/gl/png_file.h"
#include "engine/log/log.h"

namespace backend {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGpuSamples = 4;

// Looks for a known name anywhere in the GL_RENDERER string, case-sensitively; an empty string
// counts as a GPU. The answer picks the default sample count and whether frames may skip the
// offscreen target.
bool SoftwareRasteriser(const std::string& device) {
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
    if (device.find(name) != std::string::npos) return true;
  return false;
}

/// A software rasteriser allocates its transformed vertices on the heap and frees them at every
/// draw call, megabytes a frame for some 40,000 vertices. glibc gave the freed top of the heap back
/// to the kernel each time and faulted it in again at the next draw: 580 page faults a frame, and 7
/// with the heap kept; the main thread's CPU time in drawing fell by about 0.6 ms a frame. (Reusing
/// our own stream buffers instead of a fresh store each frame changed neither.) Nothing is returned
/// below 256 MB, and blocks under 32 MB come from the heap.
void KeepTheHeapForASoftwareRasteriser() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

float Milliseconds(Clock::duration d) {
  return std::chrono::duration<float, std::milli>(d).count();
}

/// "950", "12.3k", "191k": a count short enough for the stats corner.
std::string ShortCount(size_t n) {
  // The limits are tested before rounding: 9999 prints in full, 12345 as "12.3k", and 99960 still
  // takes the one-decimal form and prints "100.0k".
  char text[16];
  if (n < 10000)
    std::snprintf(text, sizeof(text), "%zu", n);
  else if (n < 100000)
    std::snprintf(text, sizeof(text), "%.1fk", static_cast<double>(n) / 1000.0);
  else
    std::snprintf(text, sizeof(text), "%.0fk", static_cast<double>(n) / 1000.0);
  return text;
}

}  // namespace

Window::Window(engine::Engine& engine) : engine_(engine) {
  input_.SteerBy(&engine_.input());  // the keys the game gives the engine, whatever wraps input_
}

Window::~Window() {
  Close();
}

// GL attributes must be set before the window is created, as they choose its pixel format. Each
// attempt therefore makes a window of its own and destroys it on failure, leaving both handles
// null for the next choice.
bool Window::CreateContext(const WindowOptions& options, GlChoice choice, std::string* error) {
  const bool es = choice == GlChoice::kEs30;
  // Clears what an earlier attempt asked for, so a failed core profile request does not leak into
  // the ES one.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // A hidden window draws offscreen only; a shown one may draw straight into its own buffers.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.hidden ? 0 : 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!window_ || !context_) {
    // The SDL error is read before the window is destroyed, since that call could replace the
    // message.
    if (error) *error = std::string(es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + ": " + SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    context_ = nullptr;
    return false;
  }
  dialect_ = es ? GlslDialect::kEs300 : GlslDialect::kCore330;
  return true;
}

bool Window::Open(const WindowOptions& options, std::string* error) {
  Close();
  options_ = options;
  options_.width = std::max(options.width, 1);
  options_.height = std::max(options.height, 1);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as finger events only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  videoInitialised_ = true;
  // Game controllers are optional: without them the game plays with the mouse and keys.
  controllersInitialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  std::string reasons;
  bool created = false;
  for (GlChoice choice : {GlChoice::kCore33, GlChoice::kEs30}) {
    if (options.gl != GlChoice::kAuto && options.gl != choice) continue;
    std::string reason;
    if (CreateContext(options_, choice, &reason)) {
      created = true;
      break;
    }
    reasons += (reasons.empty() ? "" : "; ") + reason;
  }
  std::string missing;
  if (!created || SDL_GL_MakeCurrent(window_, context_) != 0 || !LoadGl(SDL_GL_GetProcAddress, &missing)) {
    if (error)
      *error = !created          ? "no suitable GL context (" + reasons + ")"
               : missing.empty() ? std::string("cannot use the GL context: ") + SDL_GetError()
                                 : "GL entry point missing: " + missing;
    Close();
    return false;
  }
  const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
  const auto* device = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
  glVersion_ = std::string(version ? version : "?") + " on " + (device ? device : "?");
  const bool software = SoftwareRasteriser(device ? device : "");
  if (software) KeepTheHeapForASoftwareRasteriser();
  samples_ = options.msaaSamples >= 0 ? options.msaaSamples : software ? 0 : kGpuSamples;
  // A software rasteriser spends a pass over every pixel copying an offscreen picture into the
  // window: a shown window without multisampling draws straight into its own framebuffer (and
  // such a rasteriser keeps that buffer after the swap, for ReadPixels).
  int depthBits = 0;
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
  drawsIntoWindow_ = software && !options.hidden && samples_ <= 1 && depthBits >= 16;
  vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);

  renderer_ = std::make_unique<FrameRenderer>(engine_);
  if (!renderer_->Init(dialect_, error)) {
    Close();
    return false;
  }
  UpdateLayout();
  if (renderer_->target().width() == 0) {
    if (error) *error = "cannot create the offscreen target";
    Close();
    return false;
  }
  previousSource_ = engine_.input().source();
  engine_.input().SetSource(&input_);
  engine_.AddSystem(renderer_.get());
  engine::Log().info("window {}x{}{}: {}{}", options.width, options.height, options.hidden ? " (hidden)" : "",
                     glVersion_, vsync_ ? ", vsync" : "");
  workStart_ = nextFrame_ = Clock::now();
  return true;
}

// Releases in the reverse order of Open and clears each handle and flag, so it copes with a
// half-finished Open and a second call does nothing. The destructor relies on this too.
void Window::Close() {
  if (renderer_) {
    engine_.RemoveSystem(renderer_.get());
    // Someone may have set another input source since Open; that one is left in place.
    if (engine_.input().source() == &input_) engine_.input().SetSource(previousSource_);
    renderer_.reset();  // its GL objects go while the context is still current
  }
  previousSource_ = nullptr;
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  // Controllers must be closed while their SDL subsystem is still running.
  input_.CloseControllers();
  if (controllersInitialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  controllersInitialised_ = false;
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoInitialised_ = false;
}

// Computes two letterboxes because SDL reports input in window units while GL draws in pixels. On
// a display with scale 2, a 540x960 window has a 1080x1920 drawable, and a click at x = 270
// belongs to pixel 540. Runs on opening, on resizing and when the engine's screen size changes.
void Window::UpdateLayout() {
  const engine::Screen& screen = engine_.screen();
  screen_ = {screen.width, screen.height};
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GL_GetDrawableSize(window_, &drawableSize_.x, &drawableSize_.y);
  drawableBox_ = FitAspect(drawableSize_.x, drawableSize_.y, screen.width, screen.height);
  input_.SetMapping(FitAspect(windowW, windowH, screen.width, screen.height), {windowW, windowH}, screen_);
  if (drawableBox_.width <= 0 || drawableBox_.height <= 0) return;  // minimised: keep the last target
  if (drawsIntoWindow_) {
    renderer_->SetTargetWindow(drawableBox_, drawableSize_.y);
    return;
  }
  std::string error;
  if (!renderer_->SetTargetSize(drawableBox_.width, drawableBox_.height, samples_, &error))
    engine::Log().error("offscreen target {}x{}: {}", drawableBox_.width, drawableBox_.height, error);
}

// Drains the whole queue even after a quit event, so input that came with it is still delivered;
// the result is decided at the end.
bool Window::PumpEvents() {
  if (!window_) return false;
  bool keepOpen = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        keepOpen = false;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) keepOpen = false;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateLayout();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.LoseFocus();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        input_.LoseFocus();
        break;
      case SDL_KEYDOWN:
        // Escape reaches the input source as well, whether or not it closes the window.
        if (options_.escapeQuits && event.key.keysym.sym == SDLK_ESCAPE) keepOpen = false;
        input_.HandleEvent(event);
        break;
      default:
        input_.HandleEvent(event);
        break;
    }
  }
  // The game can change its screen size without any SDL event, so it is compared with the size the
  // layout was made for.
  if (engine_.screen().width != screen_.x || engine_.screen().height != screen_.y) UpdateLayout();
  return keepOpen && !engine_.quitRequested();
}

// Shows the frame, records its cost, prepares the stats text and then sleeps. With direct drawing
// the picture is already in the back buffer and only the swap remains.
void Window::Present() {
  if (!window_ || !renderer_) return;
  const RenderTarget& target = renderer_->target();
  if (!target.drawsIntoWindow()) {
    // Clearing the whole drawable to black paints the letterbox bars; the copy then covers only
    // the box.
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, drawableSize_.x, drawableSize_.y);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    if (target.width() > 0) {
      // The target matches the letterbox in size, so this is a straight copy.
      const int y = drawableBox_.yFromBottom(drawableSize_.y);
      gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target.resolvedFramebuffer());
      gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      gl.BlitFramebuffer(0, 0, target.width(), target.height(), drawableBox_.x, y,
                         drawableBox_.x + drawableBox_.width, y + drawableBox_.height, GL_COLOR_BUFFER_BIT,
                         GL_LINEAR);
      gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
  }
  SDL_GL_SwapWindow(window_);

  // Measures from the end of the previous pacing sleep to just after the swap: events, the
  // engine's frame and presentation, but not the sleep. With vsync, time the swap spends blocking
  // is included.
  stats_.Add(Milliseconds(Clock::now() - workStart_));
  if (options_.showStats) {
    const RenderCounters& drawn = renderer_->counters();
    char text[160];
    std::snprintf(text, sizeof(text),
                  "frame p50 %.1f ms  p99 %.1f ms\n%d draws  %s tris  %s verts\nsubmit %.1f ms",
                  stats_.Percentile(50.0f), stats_.Percentile(99.0f), drawn.drawCalls,
                  ShortCount(drawn.triangles).c_str(), ShortCount(drawn.vertices).c_str(),
                  static_cast<double>(drawn.submitMs));
    // This frame is already on screen, so the text shows up in the next one drawn.
    renderer_->SetOverlayText(text);
  }
  Pace();
  workStart_ = Clock::now();
}

// Deadlines advance by a fixed period rather than from the current time, so a slow frame is made
// up by a shorter sleep. At 60 fps from 0 ms, a frame ending at 20 ms misses 16.7 and does not
// wait; one ending at 30 ms sleeps until 33.3. One ending at 50 ms with a deadline of 16.7 is over
// a period late, and the schedule restarts at 50.
void Window::Pace() {
  const int fps = engine_.time().targetFrameRate();
  const Clock::time_point now = Clock::now();
  if (vsync_ || !options_.paced || fps <= 0) {
    // Keeps the schedule current while unpaced, so that pacing can take over without an old
    // deadline. A target rate of 0 or less means no limit and also avoids dividing by it.
    nextFrame_ = now;
    return;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  nextFrame_ += period;
  if (nextFrame_ < now - period) nextFrame_ = now;  // far behind: start again rather than rush
  std::this_thread::sleep_until(nextFrame_);
}

// Without a renderer, width and height are left untouched.
bool Window::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!renderer_) return false;
  width = renderer_->target().width();
  height = renderer_->target().height();
  return renderer_->target().ReadPixels(rgba);
}

bool Window::SaveScreenshot(const std::string& path, std::string* error) {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!ReadPixels(rgba, width, height)) {
    if (error) *error = isOpen() ? "cannot read the frame back" : "the window is not open";
    return false;
  }
  return WritePng(path, width, height, rgba, error);
}

void PlayFrame(Window& window, float dt) {
  window.input().SetFrameTime(dt);
  window.engine().Frame(dt);
}

void RunWindowFrames(Window& window, const std::function<bool(float dt)>& frame,
                     const std::function<void()>& shown) {
  Clock::time_point last = Clock::now();
  float dt = engine::kFrame60Hz;
  while (window.PumpEvents()) {
    if (!frame(dt)) break;
    window.Present();
    if (shown) shown();
    const Clock::time_point now = Clock::now();
    dt = std::chrono::duration<float>(now - last).count();
    last = now;
  }
}

}  // namespace backend
