// The primitive meshes: sizes match the render model's bounds, normals point out, faces wind the same way.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "backend/gl/primitive_meshes.h"

namespace {

using engine::Primitive;

const struct {
  Primitive primitive;
  const char* name;
} kPrimitives[] = {{Primitive::kBox, "box"},           {Primitive::kSphere, "sphere"},
                   {Primitive::kCylinder, "cylinder"}, {Primitive::kCapsule, "capsule"},
                   {Primitive::kPlane, "plane"},       {Primitive::kQuad, "quad"}};

// Every mesh of every primitive, each level of detail of the round ones.
template <class Check>
void ForEachMesh(Check check) {
  // Primitives without detail levels are built once, at detail 0. The name passed on, such as
  // "sphere detail 2", tells failures apart.
  for (auto [primitive, name] : kPrimitives)
    for (int detail = 0; detail < (backend::HasDetailLevels(primitive) ? backend::kDetailLevels : 1);
         ++detail)
      check(primitive, backend::BuildPrimitiveMesh(primitive, detail),
            std::string(name) + " detail " + std::to_string(detail));
}

TEST(PrimitiveMeshesTest, EachMeshFillsItsPrimitiveBounds) {
  ForEachMesh([](Primitive primitive, const backend::MeshData& mesh, const std::string& name) {
    // A failed ASSERT returns from this lambda alone, so the remaining meshes are still checked.
    ASSERT_FALSE(mesh.vertices.empty()) << name;
    // The box starts inside out, so the first vertex sets both corners.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const backend::MeshVertex& v : mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
    }
    // Both corners are compared on every axis: a mesh that is too small fails as surely as one
    // that sticks out of the bounds used for it elsewhere in the engine.
    const engine::Bounds expected = engine::PrimitiveBounds(primitive);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], expected.min()[axis], 1e-4f) << name << " axis " << axis;
      EXPECT_NEAR(hi[axis], expected.max()[axis], 1e-4f) << name << " axis " << axis;
    }
  });
}

// Checks the two things separately: that normals point away from the centre, and that the index
// order agrees with those normals.
TEST(PrimitiveMeshesTest, TrianglesFaceOutwardAndWindForBackFaceCulling) {
  ForEachMesh([](Primitive primitive, const backend::MeshData& mesh, const std::string& name) {
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      // at() throws on an index beyond the vertices instead of reading past them.
      const auto& a = mesh.vertices.at(mesh.indices[i]);
      const auto& b = mesh.vertices.at(mesh.indices[i + 1]);
      const auto& c = mesh.vertices.at(mesh.indices[i + 2]);
      // The sum is not normalised because the checks below use just the sign of a dot product.
      const glm::vec3 normal = a.normal + b.normal + c.normal;
      const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
      // Every primitive is convex around its origin, so its normals point away from it...
      if (primitive != Primitive::kPlane && primitive != Primitive::kQuad) {
        EXPECT_GT(glm::dot(normal, centroid), 0.0f) << name << " triangle " << i / 3;
      }
      // ...and counter-clockwise on the screen means this cross product points against the normal
      // in the engine's left-handed world.
      const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
      // The strict comparison also rejects a triangle with no area, whose cross product is zero.
      EXPECT_LT(glm::dot(cross, normal), 0.0f) << name << " triangle " << i / 3;
    }
  });
}

TEST(PrimitiveMeshesTest, CoarserLevelsHaveFewerTriangles) {
  for (Primitive primitive : {Primitive::kSphere, Primitive::kCylinder, Primitive::kCapsule})
    for (int detail = 1; detail < backend::kDetailLevels; ++detail)
      EXPECT_LT(backend::BuildPrimitiveMesh(primitive, detail).indices.size(),
                backend::BuildPrimitiveMesh(primitive, detail - 1).indices.size())
          << static_cast<int>(primitive) << " detail " << detail;
}

// First checks radii on both sides of each switch, then sweeps the range to show that the chosen
// level is good enough and that the next coarser one is not.
TEST(PrimitiveMeshesTest, TheDetailForARadiusIsTheCoarsestWhoseOutlineStaysWithinAPixel) {
  // The levels go round in 16, 12, 8 and 4 slices; a level's outline strays r (1 - cos(pi / slices)).
  const struct {
    // The switch points follow from the formula: 4 slices stray 0.293 r, which is 0.97 pixels at
    // 3.3 and 1.03 at 3.5. 8 slices stray 0.076 r, passing a pixel between 13 and 13.5, and 12
    // slices 0.034 r, passing it between 29 and 30.
    float radiusPixels;
    int detail;
  } cases[] = {{0.0f, 3},  {1.0f, 3},  {3.3f, 3},  {3.5f, 2},  {13.0f, 2},
               {13.5f, 1}, {29.0f, 1}, {30.0f, 0}, {500.0f, 0}};
  for (auto [radius, detail] : cases) EXPECT_EQ(backend::DetailForRadius(radius), detail) << radius;
  for (float radius = 0.5f; radius < 60.0f; radius += 0.5f) {
    const int detail = backend::DetailForRadius(radius);
    // Indexed by detail, so it has to change together with the slice counts of the meshes.
    const int slices[] = {16, 12, 8, 4};
    // The finest level is exempt, as there is nothing finer to turn to: at radius 500 its 16
    // slices stray about 9.6 pixels.
    if (detail > 0) {
      EXPECT_LE(radius * (1.0f - std::cos(3.14159265f / static_cast<float>(slices[detail]))),
                backend::kOutlinePixels)
          << radius;
    }
    // The coarsest level has no next one to compare with, and slices[detail + 1] would run off the
    // array.
    if (detail < backend::kDetailLevels - 1) {
      EXPECT_GT(radius * (1.0f - std::cos(3.14159265f / static_cast<float>(slices[detail + 1]))),
                backend::kOutlinePixels)
          << radius << ": a coarser level would do";
    }
  }
}

// Recovers the number of stacks and slices from the vertices alone, then compares the angle a
// stack spans with that of a slice.
TEST(PrimitiveMeshesTest, BelowTheFinestLevelAStackSpansTheAngleOfASlice) {
  // Rings along the axis (distinct heights), and the vertices round the fullest of them.
  const auto shape = [](const backend::MeshData& mesh) {
    std::vector<std::pair<float, int>> rings;
    for (const backend::MeshVertex& v : mesh.vertices) {
      // Heights are matched with a tolerance, since vertices of the same ring may differ by
      // rounding.
      const auto ring = std::find_if(rings.begin(), rings.end(),
                                     [&](const auto& r) { return std::abs(r.first - v.position.y) < 1e-5f; });
      if (ring == rings.end())
        rings.push_back({v.position.y, 1});
      else
        ++ring->second;
    }
    // The fullest ring gives the slice count, because rings at the poles may hold fewer vertices.
    int around = 0;
    for (const auto& ring : rings) around = std::max(around, ring.second);
    return std::pair<int, int>(static_cast<int>(rings.size()), around);
  };
  for (int detail = 0; detail < backend::kDetailLevels; ++detail) {
    const auto [sphereRings, sphereSlices] = shape(backend::BuildPrimitiveMesh(Primitive::kSphere, detail));
    const auto [capsuleRings, capsuleSlices] =
        shape(backend::BuildPrimitiveMesh(Primitive::kCapsule, detail));
    // A sphere of n stacks has n + 1 rings, poles included. A capsule has two half spheres of n +
    // 1 rings each, 2n + 2 together, so 8 rings mean 3 stacks to a cap.
    const int sphereStacks = sphereRings - 1, capStacks = (capsuleRings - 2) / 2;
    // From pole to pole a sphere turns half a circle, a capsule's half sphere a quarter.
    EXPECT_GE(sphereStacks * 2, sphereSlices) << "detail " << detail;
    EXPECT_GE(capStacks * 4, capsuleSlices) << "detail " << detail;
    if (detail > 0) {
      // With 12 slices, for instance, a sphere needs exactly 6 stacks and a cap 3. The finest
      // level may have more stacks than this, so it is held to the lower bound alone.
      EXPECT_EQ(sphereStacks * 2, sphereSlices) << "detail " << detail << ": no finer than round it";
      EXPECT_EQ(capStacks * 4, capsuleSlices) << "detail " << detail << ": no finer than round it";
    }
  }
  // The finest level is as it was: the near picture does not change.
  EXPECT_EQ(shape(backend::BuildPrimitiveMesh(Primitive::kSphere, 0)).first, 13);
  // 13 sphere rings are 12 stacks and 12 capsule rings are 5 stacks to a cap, both finer than 16
  // slices call for.
  EXPECT_EQ(shape(backend::BuildPrimitiveMesh(Primitive::kCapsule, 0)).first, 12);
}

// Pins the directions themselves, which the winding test leaves open: it would pass for a plane
// facing down if its triangles were turned as well.
TEST(PrimitiveMeshesTest, PlaneFacesUpAndQuadFacesBack) {
  EXPECT_EQ(backend::BuildPrimitiveMesh(Primitive::kPlane).vertices.front().normal, glm::vec3(0, 1, 0));
  EXPECT_EQ(backend::BuildPrimitiveMesh(Primitive::kQuad).vertices.front().normal, glm::vec3(0, 0, -1));
}

}  // namespace

#else
// Stands in for the tests above when the window backend is not built, so the run reports a skip
// instead of silently having no such tests.
TEST(PrimitiveMeshesTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
