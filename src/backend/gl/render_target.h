// Where the game is drawn: an offscreen framebuffer (colour and depth, optionally multisampled,
// then resolved into a plain colour buffer) that screenshots read and the window copies in, or
// straight into the window's own framebuffer, inside the letterbox.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/gl_api.h"
#include "backend/gl/letterbox.h"

namespace backend {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// (Re)creates the offscreen buffers; `samples` above 1 asks for multisampling (capped by the
  /// driver). On failure nothing is left (width() is 0).
  bool Resize(int width, int height, int samples, std::string* error);
  /// Draws into the window's own framebuffer (which has a depth buffer) inside `box`, in a
  /// drawable `drawableHeight` pixels tall; the offscreen buffers go. On a software rasteriser
  /// this spares a pass over every pixel: the copy into the window.
  void UseWindow(const Letterbox& box, int drawableHeight);
  bool drawsIntoWindow() const { return intoWindow_; }

  /// Binds the buffer to draw into, with the viewport on the picture, and clears the picture to
  /// `colour` (the bars beside it, in the window, to black) and its depth.
  void BindAndClear(glm::vec4 colour) const;
  /// Copies the multisampled picture into the resolved buffer (nothing to do without multisampling).
  void Resolve() const;
  /// Copies the offscreen picture into the window's own framebuffer inside `box` (of a drawable
  /// `drawableHeight` pixels tall), the bars beside it black.
  void CopyIntoWindow(const Letterbox& box, int drawableHeight) const;

  /// The offscreen picture (0 when drawing into the window).
  GLuint resolvedFramebuffer() const { return resolvedFbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

  /// The picture as RGBA, top row first. In the window it is read from the buffer drawn last,
  /// which a software rasteriser keeps after the swap.
  bool ReadPixels(std::vector<uint8_t>& rgba) const;

 private:
  void Release();

  GLuint resolvedFbo_ = 0, colorTexture_ = 0, depthBuffer_ = 0;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  bool intoWindow_ = false;
  int windowX_ = 0, windowY_ = 0;  // the picture's corner in the window, from the bottom-left
  bool windowBars_ = false;        // the picture leaves bars of the window to clear
};

}  // namespace backend
