// The page's canvas: a WebGL2 context drawn by the window's renderer, sized to the canvas's place
// on the page in device pixels, with the game's 9:16 picture letterboxed inside it as the window
// does, at most at the game's own resolution (the page scales the canvas up beyond that). Each
// picture is drawn offscreen and copied into the canvas once the GPU has finished it (see
// FrameRenderer::SetPacedTarget), so that the page's frame never waits for the GPU.
#pragma once

#include <emscripten/html5_webgl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/gl/frame_renderer.h"
#include "backend/gl/letterbox.h"
#include "engine/core/engine.h"

namespace backend {

class WebCanvas {
 public:
  /// `selector` names the canvas element, for example "#canvas".
  WebCanvas(engine::Engine& engine, std::string selector);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  /// Creates the context (or takes the one the page made) and the renderer, and becomes the
  /// engine's drawing system, which draws once Prepare() (the rest of the renderer's start, a
  /// piece a frame, and the shaders handed to the GPU) says ready.
  /// False with the reason when the browser has no WebGL2.
  bool Open(std::string* error);
  enum class State { kStarting, kReady, kFailed };
  /// Once a frame after Open until ready: a piece of the renderer's start, then whether the
  /// shaders have built (kFailed with the reason when one did not).
  State Prepare(std::string* error);
  /// Follows the canvas's size on the page and the device pixel ratio; cheap when nothing changed.
  void UpdateLayout();
  /// At the start of the page's animation frame: the last picture goes into the canvas if the GPU
  /// has finished it. True when it did.
  bool Present();

  /// Where the picture sits on the page, in CSS pixels from the canvas's top-left.
  const Letterbox& pageBox() const { return pageBox_; }
  FrameRenderer& renderer() { return *renderer_; }
  /// Pictures drawn and put into the canvas since the start (see FrameRenderer).
  int picturesDrawn() const { return renderer_ ? renderer_->picturesDrawn() : 0; }
  int picturesShown() const { return renderer_ ? renderer_->picturesShown() : 0; }
  const std::string& glVersion() const { return glVersion_; }

 private:
  engine::Engine& engine_;
  std::string selector_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<FrameRenderer> renderer_;
  std::string glVersion_;
  bool parallelCompile_ = false;
  std::vector<std::function<void()>> startSteps_;
  size_t nextStartStep_ = 0;
  int framesPreparing_ = 0;
  double cssWidth_ = 0.0, cssHeight_ = 0.0, pixelRatio_ = 0.0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  Letterbox pageBox_, drawableBox_;
};

}  // namespace backend
