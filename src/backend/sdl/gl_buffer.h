// A vertex buffer refilled every frame; it grows when a frame needs more and never shrinks.
#pragma once

#include <cstddef>

#include "backend/sdl/gl_api.h"

namespace backend {

class StreamBuffer {
 public:
  StreamBuffer() = default;
  ~StreamBuffer() {
    if (id_) gl.DeleteBuffers(1, &id_);
  }
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  void Create(size_t initialBytes) {
    gl.GenBuffers(1, &id_);
    capacity_ = initialBytes;
    gl.BindBuffer(GL_ARRAY_BUFFER, id_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }

  /// Replaces the contents (a fresh store each time, so the driver need not wait for the last frame).
  void Upload(const void* data, size_t bytes) {
    gl.BindBuffer(GL_ARRAY_BUFFER, id_);
    if (bytes > capacity_) capacity_ = bytes > capacity_ * 2 ? bytes : capacity_ * 2;
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  }

  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  size_t capacity_ = 0;
};

/// Points attribute `location` at `components` floats, `offset` bytes into each `stride`-byte record
/// of the bound array buffer; `perInstance` advances it once per instance.
inline void FloatAttribute(GLuint location, int components, size_t stride, size_t offset, bool perInstance) {
  gl.EnableVertexAttribArray(location);
  gl.VertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                         reinterpret_cast<const void*>(offset));
  gl.VertexAttribDivisor(location, perInstance ? 1 : 0);
}

}  // namespace backend
