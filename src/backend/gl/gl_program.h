// Shader programs: GLSL written once, compiled for desktop GL 3.3 core or OpenGL ES 3.0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "backend/gl/gl_api.h"

namespace backend {

enum class GlslDialect { kCore330, kEs300 };

/// The first lines of every shader in `dialect` (version, and precision for ES).
std::string_view GlslHeader(GlslDialect dialect);

/// A linked program; deletes itself.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles both stages (the header is prepended) and links. False with the driver's log in `error`.
  bool Build(GlslDialect dialect, std::string_view vertexSource, std::string_view fragmentSource,
             std::string* error);
  GLuint id() const { return id_; }
  /// Location of a uniform, or -1 when the program has none of that name. Each name is asked of
  /// the driver once: its lookup compares strings, many times a frame otherwise.
  GLint Uniform(const char* name) const;
  void Use() const { gl.UseProgram(id_); }

 private:
  struct Location {
    std::string name;
    GLint location;
  };

  GLuint id_ = 0;
  mutable std::vector<Location> locations_;
};

}  // namespace backend
