// Laying out a posed mesh's impostor cells: the fan of views, the poses and the cells' extent.
#include "backend/gl/impostor_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace backend {

// Works out a grid of pictures of a mesh, one row per far pose and one column per yaw step, and
// later picks the cell that fits a given view. The constructor projects each vertex through
// CellView for each pose and yaw, then takes one cell size that holds the largest extent and trims
// a rectangle for each cell. CellFor goes the other way, from a direction and joint angles to a
// cell index. Both sides number cells as row * columns + column.
ImpostorLayout::ImpostorLayout(const engine::PosedMesh& mesh, const PosedMeshLevels& levels, int shownLevel,
                               float shownPixelsPerUnit, float seenElevation, float seenDistance)
    : poses(mesh.farPoses),
      elevation(seenElevation),
      distance(seenDistance),
      level(shownLevel),
      pixelsPerUnit(shownPixelsPerUnit) {
  // Rounds down, so the fan stays within farYawDegrees: 10 degrees gives 3 steps, hence 7 columns
  // starting at -9 and ending at 9.
  const int steps = static_cast<int>(std::floor(mesh.farYawDegrees / kYawStepDegrees));
  columns = 2 * steps + 1;
  firstYaw = -kYawStepDegrees * static_cast<float>(steps);
  // CellView reads anchor, firstYaw and columns, so they have to be set before the loops below.
  anchor = glm::vec3(0.0f, mesh.AnyPoseBounds().center.y, 0.0f);

  // The cells are as large as the largest picture of any pose from any of the views.
  const glm::vec4 none(glm::vec2(std::numeric_limits<float>::max()),
                       glm::vec2(-std::numeric_limits<float>::max()));
  // Each rectangle starts inside out, so the first vertex replaces both corners.
  cellRects.assign(poses.size() * static_cast<size_t>(columns), none);
  const PosedLevel& shape = levels.level(level);
  for (size_t row = 0; row < poses.size(); ++row) {
    std::vector<glm::mat4> turns;
    for (size_t j = 0; j < mesh.joints.size(); ++j)
      turns.push_back(engine::JointTurn(mesh.joints[j], poses[row][j]));
    for (int column = 0; column < columns; ++column) {
      const glm::mat4 view = CellView(column);
      glm::vec4& rect = cellRects[row * static_cast<size_t>(columns) + static_cast<size_t>(column)];
      for (const PosedVertex& vertex : shape.vertices) {
        const int joint = static_cast<int>(vertex.part.x);
        glm::vec4 at(vertex.position, 1.0f);
        // A vertex whose joint index is out of range keeps its unposed position.
        if (joint >= 0 && joint < static_cast<int>(turns.size())) at = turns[static_cast<size_t>(joint)] * at;
        const glm::vec4 seen = view * at;
        const glm::vec2 point = glm::vec2(seen) / seen.w;
        rect = glm::vec4(glm::min(glm::vec2(rect), point), glm::max(glm::vec2(rect.z, rect.w), point));
      }
    }
  }
  low = glm::vec2(std::numeric_limits<float>::max());
  high = -low;
  for (const glm::vec4& rect : cellRects) {
    low = glm::min(low, glm::vec2(rect));
    high = glm::max(high, glm::vec2(rect.z, rect.w));
  }
  // A pixel to spare on every side.
  const glm::vec2 size = high - low + glm::vec2(2.0f / pixelsPerUnit);
  // Rounding up makes the cell a little larger than asked: 3.35 units at 10 pixels per unit need
  // 33.5 + 2 pixels, so the cell gets 36. The extent is then rebuilt around its middle to match
  // those whole pixels exactly.
  cellPixels = glm::ivec2(glm::ceil(size * pixelsPerUnit));
  const glm::vec2 middle = (low + high) * 0.5f;
  const glm::vec2 half = glm::vec2(cellPixels) / pixelsPerUnit * 0.5f;
  low = middle - half;
  high = middle + half;
  // Each cell's picture, out to the whole pixels around it and one more, within the cell.
  for (glm::vec4& rect : cellRects) {
    // A picture from pixel 4.3 to 9.6 of the cell becomes 3 to 11.
    const glm::vec2 first = glm::max(glm::floor((glm::vec2(rect) - low) * pixelsPerUnit) - 1.0f, 0.0f);
    const glm::vec2 last =
        glm::min(glm::ceil((glm::vec2(rect.z, rect.w) - low) * pixelsPerUnit) + 1.0f, glm::vec2(cellPixels));
    rect = glm::vec4(low + first / pixelsPerUnit, low + last / pixelsPerUnit);
  }
}

glm::mat3 ImpostorLayout::CellAxes(int cell) const {
  // The remainder drops the row, as the pose does not change the camera. The max avoids dividing
  // by zero when there are no columns.
  const float yaw = glm::radians(Yaw(cell % std::max(columns, 1)));
  const glm::vec3 toward(std::sin(yaw) * std::cos(elevation), std::sin(elevation),
                         std::cos(yaw) * std::cos(elevation));
  const glm::vec3 right = glm::normalize(glm::cross(toward, glm::vec3(0, 1, 0)));
  return glm::mat3(right, glm::cross(right, toward), toward);
}

glm::mat4 ImpostorLayout::CellView(int cell) const {
  const glm::mat3 axes = CellAxes(cell);
  glm::mat4 view(glm::transpose(axes));  // rows: right, up, toward
  view[3] = glm::vec4(-(glm::transpose(axes) * anchor), 1.0f);
  // w = 1 - (toward the camera) / distance: nearer points come out larger.
  glm::mat4 perspective(1.0f);
  // Column 2, row 3: this adds -z / distance to w. A distance of 0 leaves w at 1, a view without
  // perspective.
  perspective[2][3] = distance > 0.0f ? -1.0f / distance : 0.0f;
  return perspective * view;
}

int ImpostorLayout::CellFor(glm::vec3 toEye, const engine::PosedMesh::Angles& angles) const {
  if (columns <= 0 || poses.empty()) return -1;
  const float yaw = glm::degrees(std::atan2(toEye.x, toEye.z));
  // Rounds to the nearest column: with firstYaw -9, a yaw of 4 gives 13 / 3, so column 4, whose
  // yaw is 3.
  const int column = static_cast<int>(std::lround((yaw - firstYaw) / kYawStepDegrees));
  if (column < 0 || column >= columns) return -1;
  int row = -1;
  float nearest = kPoseDegrees;
  for (size_t p = 0; p < poses.size(); ++p) {
    float worst = 0.0f;
    for (size_t j = 0; j < angles.size(); ++j) worst = std::max(worst, std::abs(angles[j] - poses[p][j]));
    // The worst joint decides. A pose exactly kPoseDegrees away still counts, and of equally close
    // poses the later one wins.
    if (worst <= nearest) {
      nearest = worst;
      row = static_cast<int>(p);
    }
  }
  return row < 0 ? -1 : row * columns + column;
}

}  // namespace backend
