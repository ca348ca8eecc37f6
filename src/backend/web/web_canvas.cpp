// The WebGL2 context, the canvas's layout and the letterboxed copy to the page.
#include "backend/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace backend {

namespace {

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
  // The picture is drawn offscreen with its own depth buffer and copied with a blit, which
  // needs a plain (not multisampled) canvas buffer.
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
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
  renderer_ = std::make_unique<FrameRenderer>(engine_);
  if (!renderer_->Init(GlslDialect::kEs300, error)) return false;
  UpdateLayout();
  if (renderer_->target().width() == 0) {
    if (error) *error = "cannot create the offscreen target";
    return false;
  }
  engine_.AddSystem(renderer_.get());
  engine::Log().info("canvas {}x{}: {}", drawableWidth_, drawableHeight_, glVersion_);
  return true;
}

void WebCanvas::UpdateLayout() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
  const double ratio = std::max(emscripten_get_device_pixel_ratio(), 1.0);
  if (cssWidth == cssWidth_ && cssHeight == cssHeight_ && ratio == pixelRatio_) return;
  cssWidth_ = cssWidth;
  cssHeight_ = cssHeight;
  pixelRatio_ = ratio;
  drawableWidth_ = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  drawableHeight_ = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  emscripten_set_canvas_element_size(selector_.c_str(), drawableWidth_, drawableHeight_);

  const engine::Screen& screen = engine_.screen();
  pageBox_ = FitAspect(static_cast<int>(std::lround(cssWidth)), static_cast<int>(std::lround(cssHeight)),
                       screen.width, screen.height);
  drawableBox_ = FitAspect(drawableWidth_, drawableHeight_, screen.width, screen.height);
  if (!renderer_ || drawableBox_.width <= 0) return;
  // A phone's screen has more pixels than the game's picture needs: draw at most the game's
  // resolution and let the copy scale it.
  const int width = std::min(drawableBox_.width, screen.width);
  const int height = std::min(drawableBox_.height, screen.height);
  std::string error;
  if (!renderer_->SetTargetSize(width, height, 0, &error))
    engine::Log().error("offscreen target {}x{}: {}", width, height, error);
}

void WebCanvas::Present() {
  if (!renderer_) return;
  const RenderTarget& target = renderer_->target();
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.Viewport(0, 0, drawableWidth_, drawableHeight_);
  gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  if (target.width() == 0) return;
  const int y = drawableBox_.yFromBottom(drawableHeight_);
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, target.resolvedFramebuffer());
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl.BlitFramebuffer(0, 0, target.width(), target.height(), drawableBox_.x, y,
                     drawableBox_.x + drawableBox_.width, y + drawableBox_.height, GL_COLOR_BUFFER_BIT,
                     GL_LINEAR);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace backend
