// The offscreen framebuffer the game is drawn into: colour and depth, optionally multisampled
// (then resolved into a plain colour buffer). Screenshots and the window both read the resolved one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/sdl/gl_api.h"

namespace backend {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// (Re)creates the buffers; `samples` above 1 asks for multisampling (capped by the driver).
  /// On failure nothing is left (width() is 0).
  bool Resize(int width, int height, int samples, std::string* error);
  /// Binds the buffer to draw into, with the viewport covering it.
  void BindForDrawing() const;
  /// Copies the multisampled picture into the resolved buffer (nothing to do without multisampling).
  void Resolve() const;

  GLuint resolvedFramebuffer() const { return resolvedFbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

  /// The resolved picture as RGBA, top row first.
  bool ReadPixels(std::vector<uint8_t>& rgba) const;

 private:
  void Release();

  GLuint resolvedFbo_ = 0, colorTexture_ = 0, depthBuffer_ = 0;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace backend
