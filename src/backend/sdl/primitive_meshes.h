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

/// The mesh of `primitive`, matching engine::PrimitiveBounds.
MeshData BuildPrimitiveMesh(engine::Primitive primitive);

inline constexpr int kPrimitiveCount = 6;

}  // namespace backend
