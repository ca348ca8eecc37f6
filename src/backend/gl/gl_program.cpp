// Compiling and linking shader programs, with the driver's log on failure.
#include "backend/gl/gl_program.h"

#include <utility>
#include <vector>

namespace backend {

namespace {

// Turns GLSL text into a linked GL program and keeps its uniform locations. Start issues the
// compiles and the link without asking for results, Done can poll, and Finish collects the
// outcome; Build is the two halves run back to back. Between the halves the unfinished objects sit
// in started_, vertex_ and fragment_, and only a successful Finish moves the program to id_, which
// Use and Uniform work with.
constexpr GLenum kCompletionStatus = 0x91B1;  // GL_COMPLETION_STATUS_KHR

GLuint StartStage(GLenum stage, std::string_view header, std::string_view source) {
  GLuint shader = gl.CreateShader(stage);
  const GLchar* parts[] = {header.data(), source.data()};
  // A string_view need not end in a zero, so the lengths are passed explicitly.
  const GLint lengths[] = {static_cast<GLint>(header.size()), static_cast<GLint>(source.size())};
  gl.ShaderSource(shader, 2, parts, lengths);
  gl.CompileShader(shader);
  return shader;
}

/// The stage's log when it did not compile ("" when it did).
std::string StageProblem(GLuint shader, GLenum stage) {
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return "";
  GLint length = 0;
  gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so that log.data() is a valid empty string even when the driver
  // reports no log.
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
  gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
}

}  // namespace

std::string_view GlslHeader(GlslDialect dialect) {
  if (dialect == GlslDialect::kEs300) return "#version 300 es\nprecision highp float;\n";
  return "#version 330 core\n";
}

GlProgram::~GlProgram() {
  // Null when the GL functions were never loaded; the calls below would then go through a null
  // pointer.
  if (!gl.DeleteProgram) return;
  if (id_) gl.DeleteProgram(id_);
  if (started_) gl.DeleteProgram(started_);
  if (vertex_) gl.DeleteShader(vertex_);
  if (fragment_) gl.DeleteShader(fragment_);
}

bool GlProgram::Build(GlslDialect dialect, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string* error) {
  Start(dialect, vertexSource, fragmentSource);
  return Finish(error);
}

void GlProgram::Start(GlslDialect dialect, std::string_view vertexSource, std::string_view fragmentSource) {
  const std::string_view header = GlslHeader(dialect);
  vertex_ = StartStage(GL_VERTEX_SHADER, header, vertexSource);
  fragment_ = StartStage(GL_FRAGMENT_SHADER, header, fragmentSource);
  started_ = gl.CreateProgram();
  gl.AttachShader(started_, vertex_);
  gl.AttachShader(started_, fragment_);
  gl.LinkProgram(started_);
}

bool GlProgram::Done() const {
  // Without the extension the query is not available, so this says true and Finish does the
  // waiting.
  if (!started_ || !parallelCompile_) return true;
  GLint done = GL_FALSE;
  gl.GetProgramiv(started_, kCompletionStatus, &done);
  return done == GL_TRUE;
}

bool GlProgram::Finish(std::string* error) {
  // Emptying the members hands ownership to the locals, so the destructor cannot delete these
  // objects a second time.
  const GLuint program = std::exchange(started_, 0);
  const GLuint vertex = std::exchange(vertex_, 0);
  const GLuint fragment = std::exchange(fragment_, 0);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  std::string problem;
  if (ok != GL_TRUE) {
    // A stage that did not compile says more than the link.
    problem = StageProblem(vertex, GL_VERTEX_SHADER);
    if (problem.empty()) problem = StageProblem(fragment, GL_FRAGMENT_SHADER);
    if (problem.empty()) {
      GLint length = 0;
      gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
      std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
      gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
      // The prefix keeps `problem` non-empty even with an empty log, and the failure test below
      // relies on that.
      problem = std::string("link: ") + log.data();
    }
  }
  // GL keeps an attached shader alive until its program lets go of it, so a linked program is
  // unaffected.
  gl.DeleteShader(vertex);
  gl.DeleteShader(fragment);
  if (!problem.empty()) {
    if (error) *error = problem;
    gl.DeleteProgram(program);
    return false;
  }
  // The old program goes only now, so a failed rebuild leaves the previous one in use.
  if (id_) gl.DeleteProgram(id_);
  id_ = program;
  // Locations belong to one linked program and may differ in the next.
  locations_.clear();
  return true;
}

GLint GlProgram::Uniform(const char* name) const {
  for (const Location& known : locations_)
    if (known.name == name) return known.location;
  const GLint location = gl.GetUniformLocation(id_, name);
  // A location of -1 is remembered too, so an absent name is not asked for again.
  locations_.push_back({name, location});
  return location;
}

}  // namespace backend
