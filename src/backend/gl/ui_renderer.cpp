// The UI pass: one blended, depth-free draw of the whole stream.
#include "backend/gl/ui_renderer.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace backend {

namespace {

// Turns the triangle stream of a UiDrawList into blended draw calls, using four programs built
// from one vertex and one fragment source. Start hands the programs to the driver and makes the
// vertex array and both textures; Finish collects the build results and sets the texture units, so
// it has to run before the first Draw. Draw brings the textures up to date with the CPU-side
// atlases, uploads the vertices and walks the runs in order, switching program for each. The
// vertex shader maps pixels to clip space: on an 800 by 600 screen, (400, 150) becomes (0, -0.5).
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aFillUv;
layout(location = 4) in vec4 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vFillUv;
out vec4 vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vFillUv = aFillUv;
  vFill = aFill;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One source for the four shadings (UiShading), told apart by a definition in front of it. Covers()
// follows engine::Image::FillCovers: method (none, horizontal, vertical, radial), amount, origin
// (bottom, right, top, left) and direction.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vFillUv;
in vec4 vFill;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
layout(location = 0) out vec4 outColor;
bool Covers(vec2 uv) {
  int method = int(vFill.x + 0.5);
  float amount = vFill.y;
  int origin = int(vFill.z + 0.5);
  if (method == 0 || amount >= 1.0) return true;
  if (amount <= 0.0) return false;
  if (method == 1) return origin == 1 ? uv.x > 1.0 - amount : uv.x < amount;
  if (method == 2) return origin == 2 ? uv.y > 1.0 - amount : uv.y < amount;
#ifdef RADIAL
  vec2 d = uv - vec2(0.5);
  float start = origin == 1 ? 0.0 : origin == 2 ? 90.0 : origin == 3 ? 180.0 : 270.0;
  float angle = degrees(atan(d.y, d.x)) - start;
  if (vFill.w > 0.5) angle = -angle;
  angle = mod(angle, 360.0);
  return angle / 360.0 < amount;
#else
  return true;
#endif
}
void main() {
#if defined(GLYPHS)
  float distance = texture(uGlyphs, vUv).r;
  float width = max(fwidth(distance) * 0.7, 0.001);
  outColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - width, 0.5 + width, distance));
#elif defined(PLAIN)
  if (!Covers(vFillUv)) discard;
  outColor = vColor;
#else
  if (!Covers(vFillUv)) discard;
  outColor = texture(uSprites, vUv) * vColor;
#endif
}
)";

/// The definitions in front of kFragment, by UiShading.
constexpr const char* kShadingDefines[kUiShadingCount] = {"", "#define RADIAL\n", "#define GLYPHS\n",
                                                          "#define PLAIN\n"};

// Null `pixels` reserves storage with undefined contents. There are no mipmaps, so the minifying
// filter must be set: GL's default one reads them, and the texture would count as incomplete. The
// new texture stays bound on the active unit.
GLuint MakeTexture(GLint internalFormat, GLenum format, int size, const void* pixels) {
  GLuint texture = 0;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  // Rows are tightly packed. Under GL's default alignment of 4, one-byte pixels would be read
  // skewed whenever the width is not a multiple of 4.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, internalFormat, size, size, 0, format, GL_UNSIGNED_BYTE, pixels);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

/// Copies the rows [rows.first, rows.second) of a square atlas `size` pixels wide, of `bytes` per pixel.
void ReplaceRows(GLuint texture, GLenum format, int bytes, int size, const uint8_t* pixels,
                 std::pair<int, int> rows) {
  const auto [first, end] = rows;
  if (first >= end) return;
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Whole rows are sent, so the source needs no stride: for rows 8 to 24 of a 1024-pixel RGBA
  // atlas, 16 rows are read from byte 8 * 1024 * 4 = 32768.
  gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, first, size, end - first, format, GL_UNSIGNED_BYTE,
                   pixels + static_cast<size_t>(first) * size * bytes);
}

}  // namespace

UiRenderer::~UiRenderer() {
  // The entry points are null until GL is loaded, and without them no object can have been made.
  // Otherwise the context must still be current here.
  if (!gl.DeleteTextures) return;
  if (vao_) gl.DeleteVertexArrays(1, &vao_);
  if (spriteTexture_) gl.DeleteTextures(1, &spriteTexture_);
  if (glyphTexture_) gl.DeleteTextures(1, &glyphTexture_);
}

bool UiRenderer::Init(GlslDialect dialect, FontAtlas& font, std::string* error) {
  Start(dialect, font);
  return Finish(error);
}

bool UiRenderer::ProgramsDone() const {
  return std::all_of(programs_.begin(), programs_.end(), [](const GlProgram& p) { return p.Done(); });
}

bool UiRenderer::Finish(std::string* error) {
  bool ok = true;
  for (GlProgram& program : programs_) {
    if (!program.Finish(ok ? error : nullptr)) {  // each is finished; the first problem is told
      if (ok && error) *error = "ui " + *error;
      ok = false;
      continue;
    }
    program.Use();
    // Sampler units are stored in the program, so setting them once is enough. Draw has to bind
    // the sprites to unit 0 and the glyphs to unit 1 to match.
    gl.Uniform1i(program.Uniform("uSprites"), 0);
    gl.Uniform1i(program.Uniform("uGlyphs"), 1);
  }
  return ok;
}

void UiRenderer::Start(GlslDialect dialect, FontAtlas& font) {
  for (int shading = 0; shading < kUiShadingCount; ++shading)
    programs_[static_cast<size_t>(shading)].Start(dialect, kVertex,
                                                  std::string(kShadingDefines[shading]) + kFragment);

  vertices_.Create();
  gl.GenVertexArrays(1, &vao_);
  gl.BindVertexArray(vao_);
  // The vertex array remembers the buffer bound at each FloatAttribute call, so the buffer must
  // exist before this point and keep its id afterwards.
  gl.BindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  FloatAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position), false);
  FloatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv), false);
  FloatAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color), false);
  FloatAttribute(3, 2, sizeof(UiVertex), offsetof(UiVertex, fillUv), false);
  FloatAttribute(4, 4, sizeof(UiVertex), offsetof(UiVertex, fill), false);
  gl.BindVertexArray(0);

  // Only storage is made for the sprites; their pixels arrive in Draw, as changed rows or as a new
  // texture if the atlas has another size by then.
  spriteTextureSize_ = SpriteAtlas::kInitialSize;
  spriteTexture_ = MakeTexture(GL_RGBA8, GL_RGBA, spriteTextureSize_, nullptr);
  const void* glyphs = font.pixels().empty() ? nullptr : font.pixels().data();
  glyphTexture_ = MakeTexture(GL_R8, GL_RED, FontAtlas::kAtlasSize, glyphs);
  font.TakeChanged();  // uploaded as it is
}

int UiRenderer::Draw(const UiDrawList& list, SpriteAtlas& sprites, FontAtlas& font, glm::vec2 screen) {
  // Taken before the size test so that the range is used up in both branches: a rebuilt texture
  // receives the whole atlas, which already includes these rows.
  const std::pair<int, int> rows = sprites.TakeChangedRows();
  if (sprites.size() != spriteTextureSize_) {
    gl.DeleteTextures(1, &spriteTexture_);
    spriteTextureSize_ = sprites.size();
    spriteTexture_ = MakeTexture(GL_RGBA8, GL_RGBA, spriteTextureSize_, sprites.pixels().data());
  } else {
    ReplaceRows(spriteTexture_, GL_RGBA, 4, spriteTextureSize_, sprites.pixels().data(), rows);
  }
  ReplaceRows(glyphTexture_, GL_RED, 1, FontAtlas::kAtlasSize, font.pixels().data(), font.TakeChangedRows());
  const auto vertices = list.vertices();
  // Tested only after the atlas uploads: the changed rows have been taken by now, and returning
  // earlier would lose them for later frames.
  if (vertices.empty()) return 0;
  vertices_.Upload(vertices.data(), vertices.size_bytes());

  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.DepthMask(GL_FALSE);
  gl.Enable(GL_BLEND);
  // Alpha gets its own factors so that coverage adds up in the target: 0.5 drawn over 0.5 gives
  // 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.25 + 0.25 = 0.5.
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // A uniform belongs to one program, so each of them needs the screen size, whichever shadings
  // this frame uses.
  for (const GlProgram& program : programs_) {
    program.Use();
    gl.Uniform2f(program.Uniform("uScreen"), screen.x, screen.y);
  }
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, spriteTexture_);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, glyphTexture_);
  gl.BindVertexArray(vao_);
  // Runs must be drawn in list order: with depth testing off, later triangles cover earlier ones.
  // Grouping them by program would save switches but change what lies on top.
  for (const UiRun& run : list.runs()) {
    programs_[static_cast<size_t>(run.shading)].Use();
    gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
  }
  gl.BindVertexArray(0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.Disable(GL_BLEND);
  // The mask also governs depth clears, so leaving it off would stop the next clear from resetting
  // the depth buffer. Depth testing and face culling stay disabled on return; a pass that needs
  // them has to enable them.
  gl.DepthMask(GL_TRUE);
  return static_cast<int>(list.runs().size());
}

}  // namespace backend
