// A vertex buffer refilled every frame.
#pragma once

#include <cstddef>

#include "backend/gl/gl_api.h"

namespace backend {

class StreamBuffer {
 public:
  StreamBuffer() = default;
  ~StreamBuffer() {
    if (id_) gl.DeleteBuffers(1, &id_);
  }
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  void Create() { gl.GenBuffers(1, &id_); }

  /// Replaces the contents with a fresh store of just their size, filled in the same call, so the
  /// driver need not wait for the last frame, nor clear a store before it is written.
  void Upload(const void* data, size_t bytes) {
    gl.BindBuffer(GL_ARRAY_BUFFER, id_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
  }

  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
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
