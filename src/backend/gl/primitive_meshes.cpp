// Box, sphere, cylinder, capsule, plane and quad meshes of unit size.
#include "backend/gl/primitive_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace backend {

namespace {

constexpr float kPi = 3.14159265358979f;

/// Around the axis, from pole to pole of a sphere, and over a capsule's half sphere, by level of
/// detail. Slices come in fours and sphere stacks in twos, so that the meshes reach their bounds.
/// The slices set how far the outline strays: by r (1 - cos(pi / slices)) for radius r. Below the
/// finest level, a stack spans the angle a slice does (half as many stacks from pole to pole, a
/// quarter over a half sphere), so the outline strays no further along the axis than round it.
/// The finest level keeps its finer stacks: the near picture stays as it was. The coarsest is a
/// square prism, or an octahedron, for parts a few pixels across.
struct Tessellation {
  int slices, sphereStacks, capStacks;
};
constexpr Tessellation kTessellation[kDetailLevels] = {{16, 12, 5}, {12, 6, 3}, {8, 4, 2}, {4, 2, 1}};

class Builder {
 public:
  /// `slices`: around the axis, for the round shapes.
  explicit Builder(int slices = kTessellation[0].slices) : slices_(slices) {}

  uint16_t Vertex(glm::vec3 position, glm::vec3 normal) {
    mesh_.vertices.push_back({position, normal});
    return static_cast<uint16_t>(mesh_.vertices.size() - 1);
  }
  /// Adds a triangle facing `outward`, ordering the corners for counter-clockwise front faces.
  void Triangle(uint16_t a, uint16_t b, uint16_t c, glm::vec3 outward) {
    const glm::vec3 pa = mesh_.vertices[a].position;
    const glm::vec3 ab = mesh_.vertices[b].position - pa;
    const glm::vec3 ac = mesh_.vertices[c].position - pa;
    const glm::vec3 n = glm::cross(ab, ac);
    if (glm::dot(n, n) < 1e-12f) return;  // degenerate (a pole)
    if (glm::dot(n, outward) > 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  /// A flat quad from four corners in order around it.
  void Quad(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 normal) {
    uint16_t a = Vertex(p0, normal), b = Vertex(p1, normal), c = Vertex(p2, normal), d = Vertex(p3, normal);
    Triangle(a, b, c, normal);
    Triangle(a, c, d, normal);
  }
  /// A surface of revolution around y from a profile of (radius, height, outward normal in the
  /// radius-height plane), bottom to top. A ring of radius 0 (a pole) is one vertex; the others
  /// close on themselves without a seam, so that the vertex stage runs each point once.
  void Lathe(const std::vector<glm::vec4>& profile) {
    std::vector<uint16_t> firsts;
    for (const glm::vec4& p : profile) {
      firsts.push_back(static_cast<uint16_t>(mesh_.vertices.size()));
      for (int s = 0; s < (p.x > 0.0f ? slices_ : 1); ++s) {
        const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices_);
        const glm::vec3 around(std::cos(angle), 0.0f, std::sin(angle));
        Vertex(around * p.x + glm::vec3(0, p.y, 0), glm::normalize(around * p.z + glm::vec3(0, p.w, 0)));
      }
    }
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
      const auto at = [&](size_t ring, int s) {
        return static_cast<uint16_t>(profile[ring].x > 0.0f ? firsts[ring] + s % slices_ : firsts[ring]);
      };
      for (int s = 0; s < slices_; ++s) {
        const uint16_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
        const glm::vec3 outward = mesh_.vertices[a].normal + mesh_.vertices[c].normal;
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
      }
    }
  }
  /// A flat disc of radius 0.5 at height y facing up (+1) or down (-1).
  void Cap(float y, float facing) {
    const glm::vec3 normal(0, facing, 0);
    const uint16_t centre = Vertex({0, y, 0}, normal);
    const uint16_t first = static_cast<uint16_t>(mesh_.vertices.size());
    for (int s = 0; s < slices_; ++s) {
      const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices_);
      Vertex({0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, normal);
    }
    for (int s = 0; s < slices_; ++s)
      Triangle(centre, static_cast<uint16_t>(first + s), static_cast<uint16_t>(first + (s + 1) % slices_),
               normal);
  }
  MeshData Take() { return std::move(mesh_); }

 private:
  int slices_;
  MeshData mesh_;
};

/// Profile points of a half sphere of radius 0.5 centred at height `centreY`, from its side ring
/// towards its pole (`direction` +1 up, -1 down).
void HemisphereProfile(std::vector<glm::vec4>& out, float centreY, float direction, int stacks) {
  for (int i = 0; i <= stacks; ++i) {
    const float angle = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(stacks);
    const float r = std::cos(angle), h = std::sin(angle) * direction;
    out.push_back({0.5f * r, centreY + 0.5f * h, r, h});
  }
}

MeshData Box() {
  Builder b;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f), u(0.0f), v(0.0f);
      n[axis] = side;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const glm::vec3 c = n * 0.5f;
      b.Quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
  return b.Take();
}

MeshData Sphere(const Tessellation& t) {
  std::vector<glm::vec4> profile;
  for (int i = 0; i <= t.sphereStacks; ++i) {
    const float angle = -0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(t.sphereStacks);
    const float r = std::cos(angle), h = std::sin(angle);
    profile.push_back({0.5f * r, 0.5f * h, r, h});
  }
  Builder b(t.slices);
  b.Lathe(profile);
  return b.Take();
}

MeshData Cylinder(const Tessellation& t) {
  Builder b(t.slices);
  b.Lathe({{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}});
  b.Cap(1.0f, 1.0f);
  b.Cap(-1.0f, -1.0f);
  return b.Take();
}

MeshData Capsule(const Tessellation& t) {
  std::vector<glm::vec4> bottom, profile;
  HemisphereProfile(bottom, -0.5f, -1.0f, t.capStacks);
  profile.assign(bottom.rbegin(), bottom.rend());  // pole first
  HemisphereProfile(profile, 0.5f, 1.0f, t.capStacks);
  Builder b(t.slices);
  b.Lathe(profile);
  return b.Take();
}

MeshData Plane() {
  Builder b;
  const glm::vec3 up(0, 1, 0);
  b.Quad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, up);
  return b.Take();
}

MeshData QuadMesh() {
  Builder b;
  b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
  return b.Take();
}

/// Per level, the largest radius on the screen (pixels) that its outline draws within
/// kOutlinePixels; the finest level serves any radius.
std::array<float, kDetailLevels> LargestRadii() {
  std::array<float, kDetailLevels> radii{};
  for (int detail = 0; detail < kDetailLevels; ++detail) {
    const float stray = 1.0f - std::cos(kPi / static_cast<float>(kTessellation[detail].slices));
    radii[static_cast<size_t>(detail)] =
        detail == 0 ? std::numeric_limits<float>::max() : kOutlinePixels / stray;
  }
  return radii;
}

}  // namespace

float LargestRadiusFor(int detail) {
  static const std::array<float, kDetailLevels> kLargest = LargestRadii();
  return kLargest[static_cast<size_t>(std::clamp(detail, 0, kDetailLevels - 1))];
}

int DetailForRadius(float radiusPixels) {
  int detail = kDetailLevels - 1;
  while (detail > 0 && radiusPixels > LargestRadiusFor(detail)) --detail;
  return detail;
}

MeshData BuildPrimitiveMesh(engine::Primitive primitive, int detail) {
  const Tessellation& t = kTessellation[std::clamp(detail, 0, kDetailLevels - 1)];
  switch (primitive) {
    case engine::Primitive::kBox:
      return Box();
    case engine::Primitive::kSphere:
      return Sphere(t);
    case engine::Primitive::kCylinder:
      return Cylinder(t);
    case engine::Primitive::kCapsule:
      return Capsule(t);
    case engine::Primitive::kPlane:
      return Plane();
    case engine::Primitive::kQuad:
      return QuadMesh();
  }
  return Box();
}

}  // namespace backend
