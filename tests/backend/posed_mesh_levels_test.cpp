// A posed mesh's levels of detail: at every size a level holds each part at the detail that the
// primitives' rule gives that part, leaves out parts under a pixel, and tags each vertex with its
// part's joint and colour.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

#include "backend/gl/posed_mesh_levels.h"
#include "backend/gl/primitive_meshes.h"

namespace {

using engine::PosedMesh;
using engine::Primitive;

PosedMesh::Part Piece(Primitive primitive, glm::vec3 at, glm::vec3 scale, glm::vec4 colour, int joint) {
  PosedMesh::Part part;
  part.primitive = primitive;
  part.placement = glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
  part.color = colour;
  part.joint = joint;
  return part;
}

/// A small figure: a tinted trunk, a box hat, two limbs on joints and a tiny eye, in four colours.
PosedMesh Figure() {
  PosedMesh mesh;
  mesh.joints = {{{-0.3f, 1.0f, 0.0f}, {1, 0, 0}}, {{0.3f, 1.0f, 0.0f}, {1, 0, 0}}};
  PosedMesh::Part trunk = Piece(Primitive::kCapsule, {0, 1, 0}, {0.6f, 0.5f, 0.4f}, glm::vec4(1), -1);
  trunk.tinted = true;
  mesh.parts = {trunk, Piece(Primitive::kBox, {0, 1.8f, 0}, glm::vec3(0.3f), {1, 0, 0, 1}, -1),
                Piece(Primitive::kCapsule, {-0.3f, 0.6f, 0}, {0.2f, 0.4f, 0.2f}, {0, 1, 0, 1}, 0),
                Piece(Primitive::kCapsule, {0.3f, 0.6f, 0}, {0.2f, 0.4f, 0.2f}, {0, 1, 0, 1}, 1),
                Piece(Primitive::kSphere, {0.1f, 1.5f, 0.2f}, glm::vec3(0.04f), {1, 1, 0, 1}, -1)};
  return mesh;
}

TEST(PosedMeshLevelsTest, AtEverySizeEachPartHasTheDetailOfItsOwnRadius) {
  const PosedMesh mesh = Figure();
  const backend::PosedMeshLevels levels(mesh);
  ASSERT_GT(levels.levelCount(), 3);
  int lastLevel = 0;
  // From a figure a thousand pixels tall to one a few pixels tall.
  for (float pixelsPerUnit = 600.0f; pixelsPerUnit > 1.0f; pixelsPerUnit *= 0.93f) {
    const int level = levels.LevelFor(pixelsPerUnit);
    EXPECT_GE(level, lastLevel) << pixelsPerUnit;
    lastLevel = level;
    size_t expected = 0;
    for (const PosedMesh::Part& part : mesh.parts) {
      const float radius = backend::RoundRadius(part) * pixelsPerUnit;
      if (backend::HasDetailLevels(part.primitive) && radius < 0.5f) continue;  // left out
      const int detail = backend::HasDetailLevels(part.primitive) ? backend::DetailForRadius(radius) : 0;
      expected += backend::BuildPrimitiveMesh(part.primitive, detail).indices.size();
    }
    EXPECT_EQ(levels.level(level).indices.size(), expected)
        << pixelsPerUnit << " pixels a unit, level " << level;
  }
  EXPECT_EQ(lastLevel, levels.levelCount() - 1);
  for (int level = 1; level < levels.levelCount(); ++level)
    EXPECT_LT(levels.level(level).indices.size(), levels.level(level - 1).indices.size()) << level;
}

TEST(PosedMeshLevelsTest, VerticesCarryTheirJointAndColourAndSitWhereTheirPartIsPlaced) {
  const PosedMesh mesh = Figure();
  const backend::PosedMeshLevels levels(mesh);
  // The tinted trunk, red, green (both limbs) and yellow.
  ASSERT_EQ(levels.palette().size(), 4u);
  EXPECT_TRUE(levels.palette()[0].tinted);
  EXPECT_EQ(levels.palette()[2].color, glm::vec4(0, 1, 0, 1));
  const backend::PosedLevel& finest = levels.level(0);
  size_t at = 0;
  for (size_t p = 0; p < mesh.parts.size(); ++p) {
    const PosedMesh::Part& part = mesh.parts[p];
    const backend::MeshData unit = backend::BuildPrimitiveMesh(part.primitive, 0);
    const engine::Bounds box = engine::PrimitiveBounds(part.primitive).Transformed(part.placement);
    for (size_t v = 0; v < unit.vertices.size(); ++v, ++at) {
      ASSERT_LT(at, finest.vertices.size());
      const backend::PosedVertex& vertex = finest.vertices[at];
      EXPECT_EQ(vertex.part.x, static_cast<float>(part.joint)) << "part " << p;
      const glm::vec4 colour = levels.palette()[static_cast<size_t>(vertex.part.y)].color;
      if (!part.tinted) {
        EXPECT_EQ(colour, part.color) << "part " << p;
      }
      glm::vec3 grown = box.extents + glm::vec3(1e-4f);
      EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(vertex.position - box.center), grown)))
          << "part " << p;
    }
  }
  EXPECT_EQ(at, finest.vertices.size());
}

}  // namespace

#else
TEST(PosedMeshLevelsTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
