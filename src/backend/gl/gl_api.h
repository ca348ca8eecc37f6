// The OpenGL entry points the renderer uses, loaded at run time into one table.
// Only functions that OpenGL ES 3.0 also has are listed, so the renderer stays within that subset.
#pragma once

#include <GL/glcorearb.h>

#include <string>
#include <vector>

namespace backend {

// Gives each OpenGL function it lists a callable object with that function's own signature, and
// gathers these objects in one table. As a GlApi is made, its entries each push their name, the
// address of their function pointer and a typed writer onto one list. LoadGl later walks that
// list, asks the loader for each name and writes the answer through the stored address. From then
// on a call such as gl.Clear(...) goes straight through the filled pointer, so loading has to come
// before the first GL call. Since the list holds raw addresses, neither the table nor an entry may
// be copied or moved.
struct GlApi;

/// One entry point: its name and, once loaded, the function, called like it. Each entry adds itself
/// to its table's list as the table is made, so that the table below is the only list of names.
template <class Function>
class GlEntry;

// Matches pointer-to-function types and takes them apart, so that operator() has the exact result
// and parameter types of the GL function and arguments that do not convert are compile errors. The
// primary template above has no body, so an entry made with another kind of type does not compile.
template <class Result, class... Params>
class GlEntry<Result (*)(Params...)> {
 public:
  using Function = Result (*)(Params...);
  // Defined after GlApi, because its body uses api.entries and GlApi is only declared at this
  // point.
  GlEntry(GlApi& api, const char* name);
  // The table's list holds the address of this object's function_, so loading would fill the
  // original and leave a copy unchanged.
  GlEntry(const GlEntry&) = delete;
  GlEntry& operator=(const GlEntry&) = delete;

  // Calls without checking for null, so the entry has to be loaded first. Where it may not be,
  // test it as a bool beforehand, as the destructor of GlProgram does.
  Result operator()(Params... args) const { return function_(args...); }
  explicit operator bool() const { return function_ != nullptr; }

 private:
  // Null until LoadGl writes here through the address in the table's list. It is null again after
  // a load in which the loader returns null for this name, since that result is stored too.
  Function function_ = nullptr;
};

struct GlApi {
  GlApi() = default;
  // A copied list would still point at the functions of the table it was copied from, so loading
  // through it would fill the wrong table.
  GlApi(const GlApi&) = delete;
  GlApi& operator=(const GlApi&) = delete;

  // The entries are of many different types, so one vector can hold them only as an untyped
  // address paired with a function that remembers the real type.
  struct Entry {
    // Only the pointer is kept, so the text has to live as long as the table; the string literals
    // below do.
    const char* name;
    void* function;                             // where the entry keeps its function
    void (*store)(void* function, void* proc);  // writes `proc` there as the entry's own type
  };
  /// The entries in the order they are declared; made before them.
  std::vector<Entry> entries;

  // Each entry gets *this while the table is still being made, which works because its constructor
  // touches only `entries`, and that is declared first. To add a function, add one line here: the
  // loader finds it by the string, and nothing checks that the string belongs to the PFN type, so
  // the two have to agree. The order matters only for which name LoadGl reports when several are
  // missing: the first in this list.
  GlEntry<PFNGLACTIVETEXTUREPROC> ActiveTexture{*this, "glActiveTexture"};
  GlEntry<PFNGLATTACHSHADERPROC> AttachShader{*this, "glAttachShader"};
  GlEntry<PFNGLBINDBUFFERPROC> BindBuffer{*this, "glBindBuffer"};
  GlEntry<PFNGLBINDFRAMEBUFFERPROC> BindFramebuffer{*this, "glBindFramebuffer"};
  GlEntry<PFNGLBINDRENDERBUFFERPROC> BindRenderbuffer{*this, "glBindRenderbuffer"};
  GlEntry<PFNGLBINDTEXTUREPROC> BindTexture{*this, "glBindTexture"};
  GlEntry<PFNGLBINDVERTEXARRAYPROC> BindVertexArray{*this, "glBindVertexArray"};
  GlEntry<PFNGLBLENDFUNCSEPARATEPROC> BlendFuncSeparate{*this, "glBlendFuncSeparate"};
  GlEntry<PFNGLBLITFRAMEBUFFERPROC> BlitFramebuffer{*this, "glBlitFramebuffer"};
  GlEntry<PFNGLBUFFERDATAPROC> BufferData{*this, "glBufferData"};
  GlEntry<PFNGLBUFFERSUBDATAPROC> BufferSubData{*this, "glBufferSubData"};
  GlEntry<PFNGLCHECKFRAMEBUFFERSTATUSPROC> CheckFramebufferStatus{*this, "glCheckFramebufferStatus"};
  GlEntry<PFNGLCLEARPROC> Clear{*this, "glClear"};
  GlEntry<PFNGLCLEARCOLORPROC> ClearColor{*this, "glClearColor"};
  GlEntry<PFNGLCOMPILESHADERPROC> CompileShader{*this, "glCompileShader"};
  GlEntry<PFNGLCREATEPROGRAMPROC> CreateProgram{*this, "glCreateProgram"};
  GlEntry<PFNGLCREATESHADERPROC> CreateShader{*this, "glCreateShader"};
  GlEntry<PFNGLCULLFACEPROC> CullFace{*this, "glCullFace"};
  GlEntry<PFNGLDELETEBUFFERSPROC> DeleteBuffers{*this, "glDeleteBuffers"};
  GlEntry<PFNGLDELETEFRAMEBUFFERSPROC> DeleteFramebuffers{*this, "glDeleteFramebuffers"};
  GlEntry<PFNGLDELETEPROGRAMPROC> DeleteProgram{*this, "glDeleteProgram"};
  GlEntry<PFNGLDELETERENDERBUFFERSPROC> DeleteRenderbuffers{*this, "glDeleteRenderbuffers"};
  GlEntry<PFNGLDELETESHADERPROC> DeleteShader{*this, "glDeleteShader"};
  GlEntry<PFNGLDELETESYNCPROC> DeleteSync{*this, "glDeleteSync"};
  GlEntry<PFNGLDELETETEXTURESPROC> DeleteTextures{*this, "glDeleteTextures"};
  GlEntry<PFNGLDELETEVERTEXARRAYSPROC> DeleteVertexArrays{*this, "glDeleteVertexArrays"};
  GlEntry<PFNGLDEPTHFUNCPROC> DepthFunc{*this, "glDepthFunc"};
  GlEntry<PFNGLDEPTHMASKPROC> DepthMask{*this, "glDepthMask"};
  GlEntry<PFNGLDISABLEPROC> Disable{*this, "glDisable"};
  GlEntry<PFNGLDRAWARRAYSPROC> DrawArrays{*this, "glDrawArrays"};
  GlEntry<PFNGLDRAWARRAYSINSTANCEDPROC> DrawArraysInstanced{*this, "glDrawArraysInstanced"};
  GlEntry<PFNGLDRAWELEMENTSINSTANCEDPROC> DrawElementsInstanced{*this, "glDrawElementsInstanced"};
  GlEntry<PFNGLENABLEPROC> Enable{*this, "glEnable"};
  GlEntry<PFNGLENABLEVERTEXATTRIBARRAYPROC> EnableVertexAttribArray{*this, "glEnableVertexAttribArray"};
  GlEntry<PFNGLFENCESYNCPROC> FenceSync{*this, "glFenceSync"};
  GlEntry<PFNGLFINISHPROC> Finish{*this, "glFinish"};
  GlEntry<PFNGLFLUSHPROC> Flush{*this, "glFlush"};
  GlEntry<PFNGLFRAMEBUFFERRENDERBUFFERPROC> FramebufferRenderbuffer{*this, "glFramebufferRenderbuffer"};
  GlEntry<PFNGLFRAMEBUFFERTEXTURE2DPROC> FramebufferTexture2D{*this, "glFramebufferTexture2D"};
  GlEntry<PFNGLFRONTFACEPROC> FrontFace{*this, "glFrontFace"};
  GlEntry<PFNGLGENBUFFERSPROC> GenBuffers{*this, "glGenBuffers"};
  GlEntry<PFNGLGENFRAMEBUFFERSPROC> GenFramebuffers{*this, "glGenFramebuffers"};
  GlEntry<PFNGLGENRENDERBUFFERSPROC> GenRenderbuffers{*this, "glGenRenderbuffers"};
  GlEntry<PFNGLGENTEXTURESPROC> GenTextures{*this, "glGenTextures"};
  GlEntry<PFNGLGENVERTEXARRAYSPROC> GenVertexArrays{*this, "glGenVertexArrays"};
  GlEntry<PFNGLGETERRORPROC> GetError{*this, "glGetError"};
  GlEntry<PFNGLGETINTEGERVPROC> GetIntegerv{*this, "glGetIntegerv"};
  GlEntry<PFNGLGETPROGRAMINFOLOGPROC> GetProgramInfoLog{*this, "glGetProgramInfoLog"};
  GlEntry<PFNGLGETPROGRAMIVPROC> GetProgramiv{*this, "glGetProgramiv"};
  GlEntry<PFNGLGETSHADERINFOLOGPROC> GetShaderInfoLog{*this, "glGetShaderInfoLog"};
  GlEntry<PFNGLGETSHADERIVPROC> GetShaderiv{*this, "glGetShaderiv"};
  GlEntry<PFNGLGETSTRINGPROC> GetString{*this, "glGetString"};
  GlEntry<PFNGLGETSYNCIVPROC> GetSynciv{*this, "glGetSynciv"};
  GlEntry<PFNGLGETUNIFORMLOCATIONPROC> GetUniformLocation{*this, "glGetUniformLocation"};
  GlEntry<PFNGLLINKPROGRAMPROC> LinkProgram{*this, "glLinkProgram"};
  GlEntry<PFNGLPIXELSTOREIPROC> PixelStorei{*this, "glPixelStorei"};
  GlEntry<PFNGLPOLYGONOFFSETPROC> PolygonOffset{*this, "glPolygonOffset"};
  GlEntry<PFNGLREADPIXELSPROC> ReadPixels{*this, "glReadPixels"};
  GlEntry<PFNGLRENDERBUFFERSTORAGEPROC> RenderbufferStorage{*this, "glRenderbufferStorage"};
  GlEntry<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC> RenderbufferStorageMultisample{
      *this, "glRenderbufferStorageMultisample"};
  GlEntry<PFNGLSCISSORPROC> Scissor{*this, "glScissor"};
  GlEntry<PFNGLSHADERSOURCEPROC> ShaderSource{*this, "glShaderSource"};
  GlEntry<PFNGLTEXIMAGE2DPROC> TexImage2D{*this, "glTexImage2D"};
  GlEntry<PFNGLTEXPARAMETERIPROC> TexParameteri{*this, "glTexParameteri"};
  GlEntry<PFNGLTEXSUBIMAGE2DPROC> TexSubImage2D{*this, "glTexSubImage2D"};
  GlEntry<PFNGLUNIFORM1FPROC> Uniform1f{*this, "glUniform1f"};
  GlEntry<PFNGLUNIFORM1IPROC> Uniform1i{*this, "glUniform1i"};
  GlEntry<PFNGLUNIFORM2FPROC> Uniform2f{*this, "glUniform2f"};
  GlEntry<PFNGLUNIFORM3FPROC> Uniform3f{*this, "glUniform3f"};
  GlEntry<PFNGLUNIFORM4FPROC> Uniform4f{*this, "glUniform4f"};
  GlEntry<PFNGLUNIFORM4FVPROC> Uniform4fv{*this, "glUniform4fv"};
  GlEntry<PFNGLUNIFORMMATRIX4FVPROC> UniformMatrix4fv{*this, "glUniformMatrix4fv"};
  GlEntry<PFNGLUSEPROGRAMPROC> UseProgram{*this, "glUseProgram"};
  GlEntry<PFNGLVERTEXATTRIBDIVISORPROC> VertexAttribDivisor{*this, "glVertexAttribDivisor"};
  GlEntry<PFNGLVERTEXATTRIBPOINTERPROC> VertexAttribPointer{*this, "glVertexAttribPointer"};
  GlEntry<PFNGLVIEWPORTPROC> Viewport{*this, "glViewport"};
};

template <class Result, class... Params>
GlEntry<Result (*)(Params...)>::GlEntry(GlApi& api, const char* name) {
  // The lambda captures nothing, so it converts to the plain function pointer in Entry. It casts
  // both arguments back to this entry's type: for Clear, `function` is the address of a
  // PFNGLCLEARPROC and `proc` becomes a value of that type.
  api.entries.push_back({name, &function_, [](void* function, void* proc) {
                           *static_cast<Function*>(function) = reinterpret_cast<Function>(proc);
                         }});
}

/// The table of the current context; filled by LoadGl.
extern GlApi gl;

using GlProcLoader = void* (*)(const char* name);

/// Fills `gl` through `loader`. False when an entry point is missing; `missing` names it.
bool LoadGl(GlProcLoader loader, std::string* missing);

}  // namespace backend
