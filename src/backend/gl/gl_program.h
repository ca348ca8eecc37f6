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
  /// Build in two halves, for a driver that works in another process (WebGL): Start hands both
  /// stages and the link to the driver without asking how they went, and Finish asks, which
  /// waits for the driver unless it is done. With KHR_parallel_shader_compile on, Done() tells
  /// whether it is, without waiting.
  void Start(GlslDialect dialect, std::string_view vertexSource, std::string_view fragmentSource);
  bool Done() const;
  bool Finish(std::string* error);
  /// Done() asks the driver, which then needs KHR_parallel_shader_compile (enabled in WebGL).
  static void SetParallelCompile(bool on) { parallelCompile_ = on; }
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
  GLuint started_ = 0, vertex_ = 0, fragment_ = 0;  // between Start and Finish
  mutable std::vector<Location> locations_;
  static inline bool parallelCompile_ = false;
};

}  // namespace backend
