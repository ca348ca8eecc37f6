// Laying out styled text runs inside a label's rectangle: word wrap (and breaks between Japanese
// and Chinese characters), line breaks, alignment, bold and italic, per-run colour and size, and a
// smaller size for a text that does not fit its box.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "backend/gl/font_atlas.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace backend {

/// One glyph's quad in the rectangle's local units, from its bottom-left corner.
struct TextQuad {
  std::array<glm::vec2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
  glm::vec2 uvMin;                   // atlas coordinates of the top-left
  glm::vec2 uvMax;
  glm::vec4 color;
};

struct TextLayout {
  std::vector<TextQuad> quads;
  int lineCount = 0;
  /// The share of the asked sizes the text was laid out at: below 1 when it was made smaller to fit.
  float scale = 1.0f;
  /// Bounds of the laid-out lines (glyph boxes aside), from the rectangle's bottom-left.
  glm::vec2 extentMin{0.0f};
  glm::vec2 extentMax{0.0f};
};

/// Keeps its working memory between calls, so laying out text of a similar length does not allocate.
class TextLayouter {
 public:
  explicit TextLayouter(FontAtlas& font) : font_(font) {}

  /// Sizes go down in steps to this share of the asked ones, no further.
  static constexpr float kSmallestScale = 0.6f;

  /// Lines break at '\n' and, when a line would pass `box.x` (if positive), after the last space
  /// on it, between two Japanese or Chinese characters (never before a closing mark such as 。),
  /// or inside a word that is longer than the line. A text that has to break inside a word, whose
  /// lines are taller than `box.y`, or whose one line's ink is, is laid out smaller until it fits
  /// (down to kSmallestScale).
  void Layout(std::span<const engine::TextRun> runs, glm::vec2 box, engine::TextAlignment alignment,
              TextLayout& out);

  /// Line height of a size, the distance between two baselines.
  float LineHeight(float size) const;

 private:
  struct Item {
    uint32_t codepoint;
    uint32_t run;
    float x;
    float advance;
  };
  struct Line {
    size_t begin, end;
    float width;
    float size;
  };

  /// Breaks `runs` into lines_; true when every word kept whole.
  bool BreakLines(std::span<const engine::TextRun> runs, float maxWidth);
  /// The height of the ink of the items laid out, from the lowest glyph's bottom to the highest's top.
  float InkHeight(std::span<const engine::TextRun> runs);
  void CloseLine(size_t begin, size_t end, float fallbackSize, std::span<const engine::TextRun> runs);

  FontAtlas& font_;
  std::vector<engine::TextRun> scaled_;
  std::vector<Item> items_;
  std::vector<Line> lines_;
};

}  // namespace backend
