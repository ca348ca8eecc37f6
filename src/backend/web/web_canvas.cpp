// The WebGL2 context and the canvas's layout.
#include "backend/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace backend {

namespace {

constexpr int kErrorCheckFrames = 120;
// What a frame may spend on new glyphs and sprites: a quarter of a frame of a phone four times
// slower than a desktop, where the page's longest tasks are counted from 50 ms.
constexpr double kLoadBudgetMs = 4.0;
// Without KHR_parallel_shader_compile: the frames the shaders are given before asking about them
// (asked sooner, the question waits for the GPU process to build them all).
constexpr int kFramesForShaders = 8;

void* GlProc(const char* name) {
  return emscripten_webgl_get_proc_address(name);
}

}  // namespace

WebCanvas::WebCanvas(engine::Engine& engine, std::string selector)
    : engine_(engine), selector_(std::move(selector)) {}

WebCanvas::~WebCanvas() {
  if (renderer_) engine_.RemoveSystem(renderer_.get());
  renderer_.reset();
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::Open(std::string* error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // A picture goes into the canvas whole, bars and all, so nothing needs keeping between frames.
  // The depth buffer is for drawing straight into it, should the offscreen picture fail.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  // WebGL2 itself is all the renderer uses: switching on every extension there is took a good
  // part of a frame.
  attributes.enableExtensionsByDefault = EM_FALSE;
  context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
  if (context_ <= 0) {
    if (error) *error = "this browser has no WebGL2";
    context_ = 0;
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  std::string missing;
  if (!LoadGl(&GlProc, &missing)) {
    if (error) *error = "WebGL2 entry point missing: " + missing;
    return false;
  }
  const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
  const auto* device = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
  glVersion_ = std::string(version ? version : "?") + " on " + (device ? device : "?");
  // The shaders build in the GPU process while the page goes on; Prepare() asks when done.
  parallelCompile_ = emscripten_webgl_enable_extension(context_, "KHR_parallel_shader_compile");
  GlProgram::SetParallelCompile(parallelCompile_);
  renderer_ = std::make_unique<FrameRenderer>(engine_);
  // glGetError waits for the GPU process to answer: ask about once every two seconds.
  renderer_->CheckErrorsEvery(kErrorCheckFrames);
  renderer_->SetLoadBudget(kLoadBudgetMs);
  // The picture's buffers first: making them asks the GPU process how it went, which would wait
  // for the shaders if they were handed over before.
  UpdateLayout();
  startSteps_ = renderer_->StartSteps(GlslDialect::kEs300);
  engine_.AddSystem(renderer_.get());
  engine::Log().info("canvas {}x{}: {}", drawableWidth_, drawableHeight_, glVersion_);
  return true;
}

WebCanvas::State WebCanvas::Prepare(std::string* error) {
  if (!renderer_) return State::kFailed;
  if (renderer_->ready()) return State::kReady;
  if (nextStartStep_ < startSteps_.size()) {  // a piece of the renderer's start a frame
    startSteps_[nextStartStep_++]();
    return State::kStarting;
  }
  // Without the extension the question waits for the GPU process: ask once it has had time.
  if (!parallelCompile_ && ++framesPreparing_ < kFramesForShaders) return State::kStarting;
  if (!renderer_->StartDone()) return State::kStarting;
  return renderer_->Finish(error) ? State::kReady : State::kFailed;
}

void WebCanvas::UpdateLayout() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
  const double ratio = std::max(emscripten_get_device_pixel_ratio(), 1.0);
  if (cssWidth == cssWidth_ && cssHeight == cssHeight_ && ratio == pixelRatio_) return;
  cssWidth_ = cssWidth;
  cssHeight_ = cssHeight;
  pixelRatio_ = ratio;
  const engine::Screen& screen = engine_.screen();
  pageBox_ = FitAspect(static_cast<int>(std::lround(cssWidth)), static_cast<int>(std::lround(cssHeight)),
                       screen.width, screen.height);
  // A phone's screen may have more pixels than the game's picture needs: the canvas's buffer
  // then holds the picture at the game's resolution, and the page scales it up.
  double pixels = ratio;
  if (pageBox_.width > 0) pixels = std::min(ratio, static_cast<double>(screen.width) / pageBox_.width);
  drawableWidth_ = std::max(1, static_cast<int>(std::lround(cssWidth * pixels)));
  drawableHeight_ = std::max(1, static_cast<int>(std::lround(cssHeight * pixels)));
  // Only when it changes: a new size makes a new drawing buffer (the page gives the canvas its
  // first size itself, in index.html, before it makes the context).
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(selector_.c_str(), &width, &height);
  if (width != drawableWidth_ || height != drawableHeight_)
    emscripten_set_canvas_element_size(selector_.c_str(), drawableWidth_, drawableHeight_);
  drawableBox_ = FitAspect(drawableWidth_, drawableHeight_, screen.width, screen.height);
  if (!renderer_) return;
  std::string error;
  if (renderer_->SetPacedTarget(drawableBox_, drawableHeight_, &error)) return;
  engine::Log().warn("drawing straight into the canvas: {}", error);
  renderer_->SetTargetWindow(drawableBox_, drawableHeight_);
}

bool WebCanvas::Present() {
  return renderer_ && renderer_->Present();
}

}  // namespace backend
