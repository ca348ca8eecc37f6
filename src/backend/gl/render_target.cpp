// Framebuffer objects for offscreen drawing, resolving and reading back.
#include "backend/gl/render_target.h"

#include <algorithm>
#include <cstring>

namespace backend {

namespace {

// Keeps a picture either in offscreen buffers, set up by Resize, or in the window's own
// framebuffer, set up by UseWindow; each drops what the other left. A frame goes through
// BindAndClear, the drawing, then Resolve, after which CopyIntoWindow or ReadPixels takes the
// picture from the resolved buffer. In window mode that handle is 0, which OpenGL takes as the
// window's framebuffer, so BindAndClear and ReadPixels bind it the same way in both modes.
GLuint DepthRenderbuffer(int width, int height, int samples) {
  GLuint buffer = 0;
  gl.GenRenderbuffers(1, &buffer);
  gl.BindRenderbuffer(GL_RENDERBUFFER, buffer);
  if (samples > 1)
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  else
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  return buffer;
}

// Tests whichever framebuffer is bound to GL_FRAMEBUFFER, so it must run before another is bound
// there.
bool Complete(const char* what, std::string* error) {
  const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  if (error) *error = std::string(what) + " framebuffer incomplete (status " + std::to_string(status) + ")";
  return false;
}

}  // namespace

RenderTarget::~RenderTarget() {
  Release();
}

void RenderTarget::Release() {
  if (!gl.DeleteFramebuffers) return;
  if (resolvedFbo_) gl.DeleteFramebuffers(1, &resolvedFbo_);
  if (msaaFbo_) gl.DeleteFramebuffers(1, &msaaFbo_);
  if (colorTexture_) gl.DeleteTextures(1, &colorTexture_);
  if (depthBuffer_) gl.DeleteRenderbuffers(1, &depthBuffer_);
  if (msaaColor_) gl.DeleteRenderbuffers(1, &msaaColor_);
  if (msaaDepth_) gl.DeleteRenderbuffers(1, &msaaDepth_);
  // Zeroed handles make a second call delete nothing, and let a later bind of `resolvedFbo_` reach
  // the window.
  resolvedFbo_ = colorTexture_ = depthBuffer_ = msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
  width_ = height_ = samples_ = 0;
  intoWindow_ = false;
}

void RenderTarget::UseWindow(const Letterbox& box, int drawableHeight) {
  Release();
  intoWindow_ = true;
  width_ = std::max(box.width, 1);
  height_ = std::max(box.height, 1);
  windowX_ = box.x;
  windowY_ = box.yFromBottom(drawableHeight);
  // A box at the origin can still leave a bar: 700 pixels high in a drawable of 720 leaves 20 rows
  // to clear.
  windowBars_ = box.x > 0 || box.y > 0 || box.height < drawableHeight;
}

bool RenderTarget::Resize(int width, int height, int samples, std::string* error) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  GLint maxSamples = 0;
  gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  // One sample is plain drawing, so `samples_` is 0 or at least 2. Clamping comes before the
  // comparison below: with a driver limit of 4, asking for 8 twice gives 4 both times and keeps
  // the buffers.
  if (samples == 1) samples = 0;
  if (width == width_ && height == height_ && samples == samples_ && resolvedFbo_ && !intoWindow_)
    return true;
  Release();
  width_ = width;
  height_ = height;
  samples_ = samples;

  gl.GenTextures(1, &colorTexture_);
  gl.BindTexture(GL_TEXTURE_2D, colorTexture_);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.GenFramebuffers(1, &resolvedFbo_);
  gl.BindFramebuffer(GL_FRAMEBUFFER, resolvedFbo_);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
  // Depth belongs to the framebuffer that is drawn into; with multisampling this one only receives
  // resolved colour and needs none.
  if (samples_ == 0) {
    depthBuffer_ = DepthRenderbuffer(width, height, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  }
  if (!Complete("resolved", error)) {
    Release();
    return false;
  }

  if (samples_ > 0) {
    gl.GenRenderbuffers(1, &msaaColor_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    // Colour and depth must have the same sample count, or the framebuffer is incomplete.
    msaaDepth_ = DepthRenderbuffer(width, height, samples_);
    gl.GenFramebuffers(1, &msaaFbo_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    if (!Complete("multisampled", error)) {
      Release();
      return false;
    }
  }
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void RenderTarget::BindAndClear(glm::vec4 colour) const {
  gl.BindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : resolvedFbo_);
  // glClear obeys the depth mask, so a pass that left depth writes off would otherwise keep the
  // old depth.
  gl.DepthMask(GL_TRUE);
  if (intoWindow_ && windowBars_) {
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    // glClear ignores the viewport but obeys the scissor, which keeps the second clear off the
    // black bars.
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(windowX_, windowY_, width_, height_);
  }
  gl.ClearColor(colour.x, colour.y, colour.z, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.Disable(GL_SCISSOR_TEST);
  gl.Viewport(intoWindow_ ? windowX_ : 0, intoWindow_ ? windowY_ : 0, width_, height_);
}

void RenderTarget::Resolve() const {
  if (!msaaFbo_) return;
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFbo_);
  // A multisampled source needs source and destination rectangles of equal size, so any scaling
  // waits for CopyIntoWindow.
  gl.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::CopyIntoWindow(const Letterbox& box, int drawableHeight) const {
  if (!resolvedFbo_) return;
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  // Only the read binding changes; the window stays bound for drawing.
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFbo_);
  const int bottom = box.yFromBottom(drawableHeight);
  gl.BlitFramebuffer(0, 0, width_, height_, box.x, bottom, box.x + box.width, bottom + box.height,
                     GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool RenderTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
  if (!resolvedFbo_ && !intoWindow_) return false;
  const size_t row = static_cast<size_t>(width_) * 4;
  rgba.resize(row * static_cast<size_t>(height_));
  while (gl.GetError() != GL_NO_ERROR) {
  }  // earlier errors are not this read's
  gl.BindFramebuffer(GL_FRAMEBUFFER, resolvedFbo_);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(intoWindow_ ? windowX_ : 0, intoWindow_ ? windowY_ : 0, width_, height_, GL_RGBA,
                GL_UNSIGNED_BYTE, rgba.data());
  // On failure `rgba` has already been resized and holds no usable picture.
  const bool ok = gl.GetError() == GL_NO_ERROR;
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL reads bottom row first; images are stored top row first.
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in; with height 5, rows 0 and 4, then 1 and 3, and row 2 stays
  // put.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* top = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* bottom = rgba.data() + static_cast<size_t>(height_ - 1 - y) * row;
    std::memcpy(swap.data(), top, row);
    std::memcpy(top, bottom, row);
    std::memcpy(bottom, swap.data(), row);
  }
  return ok;
}

}  // namespace backend
