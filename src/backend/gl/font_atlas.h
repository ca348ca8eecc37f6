// The UI font: DejaVu Sans regular and bold (Latin, Greek, Cyrillic), with a second font for what
// it lacks (the Japanese or Chinese cut of Noto Sans CJK), baked as signed-distance glyphs into one
// single-channel atlas, so that text stays sharp at every size. Each glyph is baked when first
// asked for: baking them all took a good part of a start.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/gl/load_budget.h"

struct stbtt_fontinfo;

namespace backend {

enum class FontFace : uint8_t { kRegular = 0, kBold = 1 };

/// Metrics in em units (1 = the font size); y up from the baseline.
struct Glyph {
  glm::vec2 uvMin{0.0f};   // atlas coordinates of the quad's top-left
  glm::vec2 uvMax{0.0f};   // and bottom-right
  glm::vec2 offset{0.0f};  // the quad's bottom-left from the pen on the baseline
  glm::vec2 size{0.0f};    // zero for blanks
  float advance = 0.0f;
};

class FontAtlas {
 public:
  static constexpr int kAtlasSize = 2048;  // room for the glyphs of a Japanese or Chinese catalog
  static constexpr int kBakePixels = 40;   // pixels per em in the atlas
  static constexpr int kPadding = 5;       // distance field spread, pixels

  static std::string DefaultPath(FontFace face);
  /// The font for the characters DejaVu lacks in `language` ("ja", "zh_CN"), or empty when it
  /// needs none or the font is not there.
  static std::string FallbackPath(std::string_view language, FontFace face);

  /// Reads both faces. False (with the reason) when a file is missing or not a font.
  bool Load(const std::string& regularPath, const std::string& boldPath, std::string* error);
  bool loaded() const { return loaded_; }
  /// Draws what the main fonts lack from these (empty: nothing). A change empties the atlas and
  /// counts a new generation. False (with the reason) when a file is not a font; the atlas then
  /// has no second font.
  bool SetFallback(const std::string& regularPath, const std::string& boldPath, std::string* error);
  /// Counts the times the atlas was emptied: laid-out text of an older generation is stale.
  uint64_t generation() const { return generation_; }

  /// The glyph of a code point, baked now if it is the first time; a missing one draws as '?'.
  /// With a budget spent, a glyph not baked yet gives the '?' and a miss instead (see
  /// LoadBudget). References stay valid until the atlas is emptied (SetFallback).
  const Glyph& Find(FontFace face, uint32_t codepoint);
  /// Bakes within `budget` from now on (none: whenever asked).
  void SetBudget(LoadBudget* budget) { budget_ = budget; }
  /// The rows [first, end) of the pixels that glyphs were added to since the last call (none:
  /// first == end), which the copy on the GPU needs.
  std::pair<int, int> TakeChangedRows() {
    return {std::exchange(changedFirst_, kAtlasSize), std::exchange(changedEnd_, 0)};
  }
  /// True once after glyphs were added to the pixels.
  bool TakeChanged() {
    const auto [first, end] = TakeChangedRows();
    return first < end;
  }
  /// Extra advance between two code points, em (none between the two fonts).
  float Kerning(FontFace face, uint32_t left, uint32_t right) const;
  float ascent(FontFace face) const { return faces_[Index(face)].ascent; }
  float descent(FontFace face) const { return faces_[Index(face)].descent; }  // negative
  float lineGap(FontFace face) const { return faces_[Index(face)].lineGap; }

  /// Distance values, row 0 at the top; 128 is the outline.
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  struct Font {
    std::vector<unsigned char> file;
    std::shared_ptr<stbtt_fontinfo> info;
    float scale = 0.0f;  // font units to em
  };
  struct Face {
    Font main;
    Font fallback;  // no info when there is none
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;
    std::deque<Glyph> glyphs;                     // a deque: references stay put as it grows
    std::unordered_map<uint32_t, int32_t> slots;  // code point to glyph slot, or kAbsent
    int32_t question = 0;
  };
  static constexpr int32_t kAbsent = -1;
  static size_t Index(FontFace face) { return static_cast<size_t>(face); }
  static bool LoadFont(Font& font, const std::string& path, std::string* error);
  bool LoadFace(Face& face, const std::string& path, std::string* error);
  /// Empties the pixels and every face's glyphs, keeping the fonts.
  void Clear();
  /// Bakes a glyph (when a font has it) and returns its slot, or kAbsent.
  int32_t Bake(Face& face, uint32_t codepoint);
  int32_t Slot(Face& face, uint32_t codepoint);

  std::array<Face, 2> faces_;
  uint64_t generation_ = 0;
  std::vector<uint8_t> pixels_;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  bool loaded_ = false;
  int changedFirst_ = kAtlasSize, changedEnd_ = 0;
  LoadBudget* budget_ = nullptr;
};

}  // namespace backend
