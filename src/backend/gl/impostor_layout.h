// Where a posed mesh's impostors sit in its atlas: a cell for each far pose seen from each of a
// fan of angles about the upright mesh, all of one size. A far-away mesh that stands upright, in
// one of its far poses, seen from one of those angles, is drawn as a camera-facing quad showing its
// cell: the cell holds each pixel's normal and palette colour, so the quad is lit and fogged like
// the mesh itself.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "backend/gl/posed_mesh_levels.h"
#include "engine/render/posed_mesh.h"

namespace backend {

struct ImpostorLayout {
  /// Between these angles the cells step by kYawStep: a mesh seen from further round than half a
  /// step beyond the last is drawn as itself.
  static constexpr float kYawStepDegrees = 3.0f;
  /// A pose this close to a far pose, joint by joint, shows as that pose.
  static constexpr float kPoseDegrees = 2.0f;
  /// A mesh whose up axis leans further than this from the vertical is drawn as itself.
  static constexpr float kUprightDegrees = 3.0f;

  /// The cells for `mesh` drawn at `pixelsPerUnit` on the screen (pixels of the real picture per
  /// unit of the mesh's space), seen from `distance` away (units of the mesh's space) and
  /// `elevation` radians above the horizon, from its `level` (the level it has at that size).
  ImpostorLayout(const engine::PosedMesh& mesh, const PosedMeshLevels& levels, int level, float pixelsPerUnit,
                 float elevation, float distance);

  /// The cell that stands for the mesh seen from `toEye` (a direction in the mesh's space) in the
  /// pose `angles`, or -1 when none does.
  int CellFor(glm::vec3 toEye, const engine::PosedMesh::Angles& angles) const;
  /// The yaw of column `column`, in degrees about the mesh's up axis from its +z axis.
  float Yaw(int column) const { return firstYaw + kYawStepDegrees * static_cast<float>(column); }
  /// The view of cell `cell` from its camera: its right, up and toward-the-camera axes in the
  /// mesh's space, as the quad's are in the world.
  glm::mat3 CellAxes(int cell) const;
  /// Carries a point of the mesh (w 1) to where the cell's camera sees it, right and up of the
  /// anchor in the plane through it, in units of the mesh's space, once divided by w: a picture in
  /// perspective from `distance`, as the real camera sees the mesh at the switch.
  glm::mat4 CellView(int cell) const;

  std::vector<engine::PosedMesh::Angles> poses;  // a row of cells for each
  float firstYaw = 0.0f;
  int columns = 0;  // yaws
  float elevation = 0.0f;
  float distance = 0.0f;
  int level = 0;
  /// A point on the mesh's up axis; each cell's picture is centred on it as its camera sees it.
  glm::vec3 anchor{0.0f};
  /// The cells' extent, right and up of the anchor, in units of the mesh's space.
  glm::vec2 low{0.0f}, high{0.0f};
  /// Each cell's own picture within that extent (low x, low y, high x, high y), on whole pixels
  /// of the cell with one to spare: its quad spans no more, for fewer fragments thrown away.
  std::vector<glm::vec4> cellRects;
  float pixelsPerUnit = 0.0f;
  glm::ivec2 cellPixels{0};
};

}  // namespace backend
