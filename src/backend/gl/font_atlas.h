// The UI font: DejaVu Sans regular and bold, baked as signed-distance glyphs into one
// single-channel atlas, so that text stays sharp at every size. Each glyph (printable Latin-1 and a
// few symbols) is baked when first asked for: baking them all took a good part of a start.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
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
  static constexpr int kAtlasSize = 1024;
  static constexpr int kBakePixels = 40;  // pixels per em in the atlas
  static constexpr int kPadding = 5;      // distance field spread, pixels

  static std::string DefaultPath(FontFace face);

  /// Reads both faces. False (with the reason) when a file is missing or not a font.
  bool Load(const std::string& regularPath, const std::string& boldPath, std::string* error);
  bool loaded() const { return loaded_; }

  /// The glyph of a code point, baked now if it is the first time; a missing one draws as '?'.
  /// With a budget spent, a glyph not baked yet gives the '?' and a miss instead (see
  /// LoadBudget). References stay valid for the atlas's life.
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
  /// Extra advance between two code points, em.
  float Kerning(FontFace face, uint32_t left, uint32_t right) const;
  float ascent(FontFace face) const { return faces_[Index(face)].ascent; }
  float descent(FontFace face) const { return faces_[Index(face)].descent; }  // negative
  float lineGap(FontFace face) const { return faces_[Index(face)].lineGap; }

  /// Distance values, row 0 at the top; 128 is the outline.
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  struct Face {
    std::vector<unsigned char> file;
    std::shared_ptr<stbtt_fontinfo> info;
    float scale = 0.0f;  // font units to em
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;
    std::vector<Glyph> glyphs;
    std::array<int32_t, 256> latin{};                  // code point to glyph slot, or kAbsent/kUnbaked
    std::vector<std::pair<uint32_t, int32_t>> others;  // sorted by code point
    int32_t question = 0;
  };
  static constexpr int32_t kAbsent = -1, kUnbaked = -2;
  static size_t Index(FontFace face) { return static_cast<size_t>(face); }
  bool LoadFace(Face& face, const std::string& path, std::string* error);
  /// Bakes a glyph (when the font has it) and returns its slot, or kAbsent.
  int32_t Bake(Face& face, uint32_t codepoint);
  int32_t Slot(Face& face, uint32_t codepoint);

  std::array<Face, 2> faces_;
  std::vector<uint8_t> pixels_;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  bool loaded_ = false;
  int changedFirst_ = kAtlasSize, changedEnd_ = 0;
  LoadBudget* budget_ = nullptr;
};

}  // namespace backend
