// Loading the GL entry points by name.
#include "backend/gl/gl_api.h"

namespace backend {

GlApi gl;

namespace {

class Loader {
 public:
  explicit Loader(GlProcLoader loader) : loader_(loader) {}

  template <class Function>
  void operator()(Function& slot, const char* name) {
    slot = reinterpret_cast<Function>(loader_(name));
    if (!slot && missing_.empty()) missing_ = name;
  }
  const std::string& missing() const { return missing_; }

 private:
  GlProcLoader loader_;
  std::string missing_;
};

}  // namespace

bool LoadGl(GlProcLoader loader, std::string* missing) {
  Loader load(loader);
  GlApi& t = gl;
  load(t.ActiveTexture, "glActiveTexture");
  load(t.AttachShader, "glAttachShader");
  load(t.BindBuffer, "glBindBuffer");
  load(t.BindFramebuffer, "glBindFramebuffer");
  load(t.BindRenderbuffer, "glBindRenderbuffer");
  load(t.BindTexture, "glBindTexture");
  load(t.BindVertexArray, "glBindVertexArray");
  load(t.BlendFuncSeparate, "glBlendFuncSeparate");
  load(t.BlitFramebuffer, "glBlitFramebuffer");
  load(t.BufferData, "glBufferData");
  load(t.BufferSubData, "glBufferSubData");
  load(t.CheckFramebufferStatus, "glCheckFramebufferStatus");
  load(t.Clear, "glClear");
  load(t.ClearColor, "glClearColor");
  load(t.CompileShader, "glCompileShader");
  load(t.CreateProgram, "glCreateProgram");
  load(t.CreateShader, "glCreateShader");
  load(t.CullFace, "glCullFace");
  load(t.DeleteBuffers, "glDeleteBuffers");
  load(t.DeleteFramebuffers, "glDeleteFramebuffers");
  load(t.DeleteProgram, "glDeleteProgram");
  load(t.DeleteRenderbuffers, "glDeleteRenderbuffers");
  load(t.DeleteShader, "glDeleteShader");
  load(t.DeleteTextures, "glDeleteTextures");
  load(t.DeleteVertexArrays, "glDeleteVertexArrays");
  load(t.DepthFunc, "glDepthFunc");
  load(t.DepthMask, "glDepthMask");
  load(t.Disable, "glDisable");
  load(t.DrawArrays, "glDrawArrays");
  load(t.DrawArraysInstanced, "glDrawArraysInstanced");
  load(t.DrawElementsInstanced, "glDrawElementsInstanced");
  load(t.Enable, "glEnable");
  load(t.EnableVertexAttribArray, "glEnableVertexAttribArray");
  load(t.Finish, "glFinish");
  load(t.FramebufferRenderbuffer, "glFramebufferRenderbuffer");
  load(t.FramebufferTexture2D, "glFramebufferTexture2D");
  load(t.FrontFace, "glFrontFace");
  load(t.GenBuffers, "glGenBuffers");
  load(t.GenFramebuffers, "glGenFramebuffers");
  load(t.GenRenderbuffers, "glGenRenderbuffers");
  load(t.GenTextures, "glGenTextures");
  load(t.GenVertexArrays, "glGenVertexArrays");
  load(t.GetError, "glGetError");
  load(t.GetIntegerv, "glGetIntegerv");
  load(t.GetProgramInfoLog, "glGetProgramInfoLog");
  load(t.GetProgramiv, "glGetProgramiv");
  load(t.GetShaderInfoLog, "glGetShaderInfoLog");
  load(t.GetShaderiv, "glGetShaderiv");
  load(t.GetString, "glGetString");
  load(t.GetUniformLocation, "glGetUniformLocation");
  load(t.LinkProgram, "glLinkProgram");
  load(t.PixelStorei, "glPixelStorei");
  load(t.PolygonOffset, "glPolygonOffset");
  load(t.ReadPixels, "glReadPixels");
  load(t.RenderbufferStorage, "glRenderbufferStorage");
  load(t.RenderbufferStorageMultisample, "glRenderbufferStorageMultisample");
  load(t.Scissor, "glScissor");
  load(t.ShaderSource, "glShaderSource");
  load(t.TexImage2D, "glTexImage2D");
  load(t.TexParameteri, "glTexParameteri");
  load(t.TexSubImage2D, "glTexSubImage2D");
  load(t.Uniform1f, "glUniform1f");
  load(t.Uniform1i, "glUniform1i");
  load(t.Uniform2f, "glUniform2f");
  load(t.Uniform3f, "glUniform3f");
  load(t.Uniform4f, "glUniform4f");
  load(t.UniformMatrix4fv, "glUniformMatrix4fv");
  load(t.UseProgram, "glUseProgram");
  load(t.VertexAttribDivisor, "glVertexAttribDivisor");
  load(t.VertexAttribPointer, "glVertexAttribPointer");
  load(t.Viewport, "glViewport");
  if (missing) *missing = load.missing();
  return load.missing().empty();
}

}  // namespace backend
