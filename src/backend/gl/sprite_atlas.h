// The UI's sprites in one RGBA atlas: a white block for plain colour, a few shapes drawn in
// code, and PNG files from the asset folders, loaded the first time a sprite name is drawn. The
// atlas doubles its side when a sprite finds no room, so that every sprite of a session stays in.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/gl/load_budget.h"

namespace backend {

/// Atlas coordinates of a sprite: its top-left and bottom-right.
struct SpriteRegion {
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  bool fromImage = false;  // a file or a drawn shape, not the plain white block
};

class SpriteAtlas {
 public:
  /// The side it starts with, and the largest it grows to (every GLES 3 device takes 4096).
  static constexpr int kInitialSize = 1024;
  static constexpr int kMaxSize = 4096;
  static constexpr int kMaxSpriteSize = 512;

  /// Sprites are looked up as <dir>/<name>.png in each folder in turn.
  explicit SpriteAtlas(std::vector<std::string> searchDirs = DefaultSearchDirs());
  static std::vector<std::string> DefaultSearchDirs();

  /// The region of a sprite. "" and "white" are the plain block; "circle", "rounded" and "ring"
  /// are drawn in code; any other name is loaded from a PNG once. A name that cannot be found
  /// (or that tries to leave the asset folders) is logged once and draws as the plain block.
  /// With a budget spent, a sprite not loaded yet draws as the plain block and counts a miss
  /// instead (see LoadBudget).
  const SpriteRegion& Find(std::string_view name);
  /// Loads within `budget` from now on (none: whenever asked).
  void SetBudget(LoadBudget* budget) { budget_ = budget; }

  /// The side of the square atlas, in texels.
  int size() const { return size_; }
  /// Counts the times the atlas grew: regions found before then have moved.
  int generation() const { return generation_; }
  /// RGBA, size() x size(), row 0 at the top.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// The rows [first, end) of the pixels that changed since the last call (none: first == end),
  /// which the texture needs.
  std::pair<int, int> TakeChangedRows() {
    return {std::exchange(changedFirst_, kMaxSize), std::exchange(changedEnd_, 0)};
  }
  /// True once after the pixels changed.
  bool TakeChanged() {
    const auto [first, end] = TakeChangedRows();
    return first < end;
  }

 private:
  bool Pack(int width, int height, const uint8_t* rgba, SpriteRegion& region);
  /// Doubles the side, keeping every packed texel where it is; false at kMaxSize.
  bool Grow();
  bool LoadFile(const std::string& name, SpriteRegion& region);
  bool DrawShape(std::string_view name, SpriteRegion& region);

  std::vector<std::string> searchDirs_;
  std::vector<uint8_t> pixels_;
  std::map<std::string, SpriteRegion, std::less<>> regions_;
  SpriteRegion white_;
  int size_ = kInitialSize;
  int generation_ = 0;
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  // Only packed rows need copying: regions are sampled half a texel inwards, never beside them.
  int changedFirst_ = kMaxSize, changedEnd_ = 0;
  LoadBudget* budget_ = nullptr;
};

/// Whether a sprite name is safe to look up as a file: no absolute path, no "..", no backslash.
bool IsSafeSpriteName(std::string_view name);

}  // namespace backend
