// The UI of a frame as one vertex stream in screen pixels: images (plain, sprite, filled),
// labels (laid out once and kept until they change), on-screen sticks and the stats corner.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/gl/font_atlas.h"
#include "backend/gl/sprite_atlas.h"
#include "backend/gl/text_layout.h"

namespace engine {
class Button;
class Canvas;
class EventSystem;
class Graphic;
class Image;
class Joystick;
class Scene;
class Text;
}  // namespace engine

namespace backend {

/// What a quad shows: a region of the sprite atlas, a glyph, or its colour alone.
enum class UiVertexMode : uint8_t { kSprite = 0, kGlyph = 1, kPlain = 2 };

struct UiVertex {
  glm::vec2 position;  // screen pixels from the bottom-left
  glm::vec2 uv;        // sprite or glyph atlas
  glm::vec4 color;
  glm::vec2 fillUv;  // 0..1 across the element, for the fill test
  glm::vec4 fill;    // method, amount, origin, clockwise (see engine::Image::FillCovers)
};

/// How the fragments of a stretch of the stream are shaded: each kind has a program of its own,
/// as a software rasteriser runs every branch of a program for every fragment.
enum class UiShading : uint8_t {
  kSprite,        // a sprite, whole or cut by a horizontal or vertical fill
  kRadialSprite,  // a sprite cut by a radial fill
  kGlyph,         // a glyph of the signed-distance font
  kPlain,         // a colour, whole or cut by a horizontal or vertical fill: no texture to read
};
inline constexpr int kUiShadingCount = 4;

/// Consecutive triangles of one shading: vertices()[first, first + count).
struct UiRun {
  uint32_t first;
  uint32_t count;
  UiShading shading;
};

class UiDrawList {
 public:
  /// Colour factors of a button's face, as a colour-tint transition shows them.
  static constexpr glm::vec4 kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  static constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  UiDrawList(SpriteAtlas& sprites, FontAtlas& font);

  /// Replaces the stream with the scene's UI, in drawing order.
  void Build(engine::Scene& scene);
  /// The budget the atlases load within (none: no limit); a label laid out with a stand-in glyph
  /// is laid out again in the next frame.
  void SetBudget(const LoadBudget* budget) { budget_ = budget; }
  /// Where and how an overlay line goes: its size and anchor in screen pixels, whether the anchor
  /// is its top-left or its top-centre, and its backing's margin as a share of the size.
  struct OverlayLine {
    glm::vec2 anchor{0.0f};
    float size = 16.0f;
    bool centred = false;
    float margin = 0.4f;
  };
  /// Appends a line of plain text placed by `line`, on a rectangle of `backing` colour a little
  /// larger than the text (none when its alpha is 0). Returns that rectangle (min, max).
  std::pair<glm::vec2, glm::vec2> AddOverlayText(std::string_view text, const OverlayLine& line,
                                                 glm::vec4 color, glm::vec4 backing);
  /// Appends a plain rectangle.
  void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color);

  /// Triangles, three vertices each.
  std::span<const UiVertex> vertices() const { return vertices_; }
  /// The vertices in drawing order, cut where the shading changes.
  std::span<const UiRun> runs() const { return runs_; }
  size_t cachedTextCount() const { return texts_.size(); }

 private:
  struct CachedText {
    std::string text;
    int fontSize = 0;
    glm::vec4 color{0.0f};
    int alignment = 0;
    bool rich = false;
    glm::vec2 box{0.0f};
    TextLayout layout;
    uint64_t lastUsed = 0;
    bool complete = false;  // every glyph was at hand
  };

  void AddImage(const engine::Image& image, const engine::Button* pressed);
  void AddText(const engine::Text& text);
  /// The base with its rim, and the knob.
  void AddJoystick(const engine::Joystick& stick);
  /// A square of the drawn shape `sprite` ("circle" or "ring") around `center`.
  void AddCircle(glm::vec2 center, float radius, glm::vec4 color, std::string_view sprite);
  void AddQuad(const glm::vec2 (&corners)[4], glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
               glm::vec4 fill, UiVertexMode mode, glm::vec2 fillMin = glm::vec2(0.0f),
               glm::vec2 fillMax = glm::vec2(1.0f));
  /// Nine pieces: corners of `border` screen pixels showing `spriteBorder` of the atlas each.
  void AddSliced(const glm::vec2 (&corners)[4], const SpriteRegion& region, float border, float spriteBorder,
                 glm::vec4 color, glm::vec4 fill);
  void DropStaleTexts();

  SpriteAtlas& sprites_;
  FontAtlas& font_;
  TextLayouter layouter_;
  std::vector<UiVertex> vertices_;
  std::vector<UiRun> runs_;
  std::vector<engine::Graphic*> graphics_;
  std::vector<engine::Canvas*> canvases_;
  std::unordered_map<const engine::Text*, CachedText> texts_;
  std::vector<engine::TextRun> overlayRuns_;
  TextLayout overlayLayout_;
  uint64_t frame_ = 0;
  const LoadBudget* budget_ = nullptr;
  uint64_t fontGeneration_ = 0;
};

}  // namespace backend
