// Impostor cells: every far pose seen from every angle of the fan fits its cell, and a mesh finds
// the cell of its pose and angle, or none when it is in another pose or turned further round.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "backend/gl/impostor_layout.h"

namespace {

using engine::PosedMesh;
using engine::Primitive;

/// A trunk with an arm raised forward on a shoulder joint, and two far poses of the arm.
PosedMesh Figure() {
  PosedMesh mesh;
  mesh.joints = {{{0.4f, 1.4f, 0.0f}, {1, 0, 0}}};
  PosedMesh::Part trunk;
  trunk.primitive = Primitive::kCapsule;
  trunk.placement = glm::scale(glm::translate(glm::mat4(1.0f), {0, 1, 0}), {0.5f, 0.5f, 0.35f});
  PosedMesh::Part arm = trunk;
  arm.placement = glm::scale(glm::translate(glm::mat4(1.0f), {0.4f, 1.1f, 0}), {0.15f, 0.3f, 0.15f});
  arm.joint = 0;
  mesh.parts = {trunk, arm};
  PosedMesh::Angles low{}, high{};
  low[0] = -70.0f;
  high[0] = -80.0f;
  mesh.farPoses = {low, high};
  mesh.farYawDegrees = 10.0f;
  return mesh;
}

TEST(ImpostorLayoutTest, EveryFarPoseFromEveryAngleFitsItsCell) {
  const PosedMesh mesh = Figure();
  const backend::PosedMeshLevels levels(mesh);
  const backend::ImpostorLayout layout(mesh, levels, 0, 40.0f, 0.2f, 30.0f);
  EXPECT_EQ(layout.columns, 7);  // -9 to 9 degrees in steps of 3
  EXPECT_FLOAT_EQ(layout.Yaw(0), -9.0f);
  ASSERT_EQ(layout.poses.size(), 2u);
  // Whole pixels, and the extent is what they span.
  EXPECT_NEAR((layout.high.x - layout.low.x) * layout.pixelsPerUnit, static_cast<float>(layout.cellPixels.x),
              1e-3f);
  EXPECT_NEAR((layout.high.y - layout.low.y) * layout.pixelsPerUnit, static_cast<float>(layout.cellPixels.y),
              1e-3f);
  // Each cell's own picture lies within the extent, on whole pixels of the cell; some are narrower.
  ASSERT_EQ(layout.cellRects.size(), layout.poses.size() * static_cast<size_t>(layout.columns));
  const auto onPixel = [&](float at, float from) {
    const float pixels = (at - from) * layout.pixelsPerUnit;
    return std::abs(pixels - std::round(pixels)) < 1e-3f;
  };
  float narrowest = layout.high.x - layout.low.x;
  for (const glm::vec4& rect : layout.cellRects) {
    EXPECT_GE(rect.x, layout.low.x - 1e-5f);
    EXPECT_GE(rect.y, layout.low.y - 1e-5f);
    EXPECT_LE(rect.z, layout.high.x + 1e-5f);
    EXPECT_LE(rect.w, layout.high.y + 1e-5f);
    EXPECT_TRUE(onPixel(rect.x, layout.low.x) && onPixel(rect.z, layout.low.x) &&
                onPixel(rect.y, layout.low.y) && onPixel(rect.w, layout.low.y));
    narrowest = std::min(narrowest, rect.z - rect.x);
  }
  EXPECT_LT(narrowest, layout.high.x - layout.low.x - 2.0f / layout.pixelsPerUnit);
  // Every point of a pose seen from a column is inside its cell's picture, a pixel in from its edge.
  const float pixel = 1.0f / layout.pixelsPerUnit;
  for (size_t pose = 0; pose < layout.poses.size(); ++pose)
    for (int column = 0; column < layout.columns; ++column) {
      const glm::mat4 view = layout.CellView(column);
      const glm::vec4 rect =
          layout.cellRects[pose * static_cast<size_t>(layout.columns) + static_cast<size_t>(column)];
      for (const backend::PosedVertex& vertex : levels.level(0).vertices) {
        glm::vec4 at(vertex.position, 1.0f);
        if (vertex.part.x >= 0.0f) at = engine::JointTurn(mesh.joints[0], layout.poses[pose][0]) * at;
        const glm::vec4 seen = view * at;
        const glm::vec2 point = glm::vec2(seen) / seen.w;
        EXPECT_TRUE(point.x > layout.low.x && point.x < layout.high.x && point.y > layout.low.y &&
                    point.y < layout.high.y)
            << "pose " << pose << " column " << column;
        EXPECT_TRUE(point.x > rect.x + pixel * 0.99f && point.x < rect.z - pixel * 0.99f &&
                    point.y > rect.y + pixel * 0.99f && point.y < rect.w - pixel * 0.99f)
            << "pose " << pose << " column " << column << " inside its own picture";
      }
    }
}

TEST(ImpostorLayoutTest, AMeshFindsTheCellOfItsPoseAndAngleOrNone) {
  const PosedMesh mesh = Figure();
  const backend::PosedMeshLevels levels(mesh);
  const backend::ImpostorLayout layout(mesh, levels, 0, 40.0f, 0.2f, 30.0f);
  const auto toEye = [](float yawDegrees) {
    const float yaw = glm::radians(yawDegrees);
    return glm::vec3(std::sin(yaw), 0.3f, std::cos(yaw)) * 20.0f;
  };
  PosedMesh::Angles near{}, off{};
  near[0] = -79.0f;  // 1 degree from the second pose
  off[0] = -75.0f;   // halfway between
  const struct {
    float yaw;
    const PosedMesh::Angles& angles;
    int cell;
  } cases[] = {
      {0.0f, mesh.farPoses[0], 3},   {-9.0f, mesh.farPoses[0], 0},   {10.4f, mesh.farPoses[0], 6},
      {4.4f, near, 1 * 7 + 4},       {4.6f, near, 1 * 7 + 5},        {0.0f, off, -1},
      {11.0f, mesh.farPoses[0], -1}, {-11.0f, mesh.farPoses[1], -1}, {180.0f, mesh.farPoses[0], -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(layout.CellFor(toEye(c.yaw), c.angles), c.cell) << "seen from " << c.yaw << " degrees";
}

}  // namespace

#else
TEST(ImpostorLayoutTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
