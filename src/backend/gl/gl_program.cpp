// Compiling and linking shader programs, with the driver's log on failure.
#include "backend/gl/gl_program.h"

#include <vector>

namespace backend {

namespace {

GLuint Compile(GLenum stage, std::string_view header, std::string_view source, std::string* error) {
  GLuint shader = gl.CreateShader(stage);
  const GLchar* parts[] = {header.data(), source.data()};
  const GLint lengths[] = {static_cast<GLint>(header.size()), static_cast<GLint>(source.size())};
  gl.ShaderSource(shader, 2, parts, lengths);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
  gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  if (error)
    *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  gl.DeleteShader(shader);
  return 0;
}

}  // namespace

std::string_view GlslHeader(GlslDialect dialect) {
  if (dialect == GlslDialect::kEs300) return "#version 300 es\nprecision highp float;\n";
  return "#version 330 core\n";
}

GlProgram::~GlProgram() {
  if (id_) gl.DeleteProgram(id_);
}

bool GlProgram::Build(GlslDialect dialect, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string* error) {
  const std::string_view header = GlslHeader(dialect);
  GLuint vertex = Compile(GL_VERTEX_SHADER, header, vertexSource, error);
  if (!vertex) return false;
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, header, fragmentSource, error);
  if (!fragment) {
    gl.DeleteShader(vertex);
    return false;
  }
  GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vertex);
  gl.AttachShader(program, fragment);
  gl.LinkProgram(program);
  gl.DeleteShader(vertex);
  gl.DeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
    gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error) *error = std::string("link: ") + log.data();
    gl.DeleteProgram(program);
    return false;
  }
  if (id_) gl.DeleteProgram(id_);
  id_ = program;
  locations_.clear();
  return true;
}

GLint GlProgram::Uniform(const char* name) const {
  for (const Location& known : locations_)
    if (known.name == name) return known.location;
  const GLint location = gl.GetUniformLocation(id_, name);
  locations_.push_back({name, location});
  return location;
}

}  // namespace backend
