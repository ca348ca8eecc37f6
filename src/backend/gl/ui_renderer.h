// Draws a UiDrawList over the 3D view, a call per run of one shading: sprites and glyphs from two
// atlases.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <string>

#include "backend/gl/gl_buffer.h"
#include "backend/gl/gl_program.h"
#include "backend/gl/ui_draw_list.h"

namespace backend {

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Needs a current context; uploads the glyph atlas.
  bool Init(GlslDialect dialect, FontAtlas& font, std::string* error);
  /// Init in two halves (see GlProgram::Start): the programs handed to the driver and the
  /// textures made, then, once ProgramsDone(), how the programs built.
  void Start(GlslDialect dialect, FontAtlas& font);
  bool ProgramsDone() const;
  bool Finish(std::string* error);
  /// Draws the list over the bound framebuffer, mapping `screen` pixels onto its viewport.
  /// Uploads the sprite and glyph atlases first when they changed. Returns the number of draw calls.
  int Draw(const UiDrawList& list, SpriteAtlas& sprites, FontAtlas& font, glm::vec2 screen);

 private:
  std::array<GlProgram, kUiShadingCount> programs_;  // by UiShading
  StreamBuffer vertices_;
  GLuint vao_ = 0, spriteTexture_ = 0, glyphTexture_ = 0;
  int spriteTextureSize_ = 0;
};

}  // namespace backend
