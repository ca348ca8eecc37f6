// A posed mesh's levels of detail: each level is one mesh of all its parts, whose vertices carry
// their joint and colour, so that one instance draws the whole of it. Built once on the CPU.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/posed_mesh.h"

namespace backend {

struct PosedVertex {
  glm::vec3 position;  // in the mesh's space at rest
  glm::vec3 normal;    // as the normal matrix of the part carries it (not normalised)
  glm::vec2 part;      // x: the joint (-1: none), y: the colour's slot in the palette
};

struct PosedLevel {
  std::vector<PosedVertex> vertices;
  std::vector<uint16_t> indices;  // triangles
};

/// A colour of the palette; `tinted`: the instance's own colour instead.
struct PaletteColor {
  glm::vec4 color;
  bool tinted;
  bool operator==(const PaletteColor&) const = default;
};

class PosedMeshLevels {
 public:
  static constexpr int kMaxColors = 16;

  /// Each part takes, in each level, the level of detail that the primitives' rule gives it
  /// (DetailForRadius of its round radius on the screen), so a level is what the parts drawn one by
  /// one would be at that size. A part less than a pixel across is left out.
  explicit PosedMeshLevels(const engine::PosedMesh& mesh);

  /// The level for a mesh drawn at `pixelsPerUnit` (pixels on the detail height per unit of the
  /// mesh's space): 0 the nearest.
  int LevelFor(float pixelsPerUnit) const;
  int levelCount() const { return static_cast<int>(levels_.size()); }
  const PosedLevel& level(int index) const { return levels_[static_cast<size_t>(index)]; }
  /// The largest pixelsPerUnit that a level serves (level 0: none, infinity).
  float LevelTop(int index) const;
  const std::vector<PaletteColor>& palette() const { return palette_; }

 private:
  std::vector<PosedLevel> levels_;
  // Descending: level i serves pixelsPerUnit in (bounds_[i], bounds_[i - 1]].
  std::vector<float> bounds_;
  std::vector<PaletteColor> palette_;
};

/// The radius of a part around its round axis in the mesh's space (0 for a flat-sided part), as
/// the primitives' level-of-detail rule measures it.
float RoundRadius(const engine::PosedMesh::Part& part);

}  // namespace backend
