// The unit meshes of the renderer's primitives, built once in code.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace backend {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

/// Triangles (three indices each). Front faces wind counter-clockwise on the screen, which in the
/// engine's left-handed world means cross(b - a, c - a) points against the outward normal.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

inline constexpr int kPrimitiveCount = 6;
/// Round primitives come in levels of detail, 0 the finest: small ones on the screen take the
/// coarser meshes. Flat-sided ones have level 0 only.
inline constexpr int kDetailLevels = 4;

constexpr bool HasDetailLevels(engine::Primitive primitive) {
  return primitive == engine::Primitive::kSphere || primitive == engine::Primitive::kCylinder ||
         primitive == engine::Primitive::kCapsule;
}

/// Every face of the primitive's mesh is flat, with one normal at all its corners.
constexpr bool HasFlatFaces(engine::Primitive primitive) {
  return primitive == engine::Primitive::kBox || primitive == engine::Primitive::kPlane ||
         primitive == engine::Primitive::kQuad;
}

/// Where the mesh of a primitive at a level of detail sits in a table of all of them.
constexpr int MeshIndex(engine::Primitive primitive, int detail) {
  return static_cast<int>(primitive) * kDetailLevels + detail;
}
inline constexpr int kMeshCount = kPrimitiveCount * kDetailLevels;

/// The mesh of `primitive` at a level of detail, matching engine::PrimitiveBounds.
MeshData BuildPrimitiveMesh(engine::Primitive primitive, int detail = 0);

/// The coarsest level of detail whose outline keeps within kOutlinePixels of the true round shape,
/// for a round part whose radius across its axis spans `radiusPixels` on the screen.
inline constexpr float kOutlinePixels = 1.0f;
int DetailForRadius(float radiusPixels);
/// The largest radius (pixels) that DetailForRadius gives `detail` for; the finest serves any.
float LargestRadiusFor(int detail);

}  // namespace backend
