// What one camera sees, gathered from the render world into flat arrays ready for the GPU:
// mesh instances batched by primitive, shadow blobs, flat trail ribbons and particle quads.
// Building it again reuses its memory, so a steady scene draws without allocating.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

#include "backend/gl/posed_mesh_library.h"
#include "backend/gl/primitive_meshes.h"
#include "engine/render/renderer.h"

namespace engine {
class Camera;
class SkinnedMeshRenderer;
class ParticleSystem;
class RenderWorld;
class TrailRenderer;
}  // namespace engine

namespace backend {

struct MeshInstance {
  glm::mat4 model;
  glm::vec3 normal0, normal1, normal2;  // columns of the normal matrix
  glm::vec4 color;
};

/// A run of instances of one primitive at one level of detail: instances()[first, first + count).
struct MeshBatch {
  engine::Primitive primitive;
  uint8_t detail;
  bool transparent;
  uint32_t first;
  uint32_t count;
};

/// One posed mesh: its placement, its tint and its joints' angles (radians).
struct PosedInstance {
  glm::mat4 model;
  glm::vec3 normal0, normal1, normal2;
  glm::vec4 color;
  glm::vec4 angles0, angles1;
};
static_assert(engine::PosedMesh::kMaxJoints == 8, "two vec4 of angles");

/// A run of posed instances of one mesh (its number in the library) at one level of detail.
struct PosedBatch {
  int mesh;
  int level;
  uint32_t first;
  uint32_t count;
};

/// A far posed mesh drawn as a camera-facing quad: its anchor (world) and scale, its tint, the cell
/// of its atlas that shows it, the columns of its normal matrix, and the part of the cell its
/// picture covers (ImpostorLayout::cellRects).
struct ImpostorInstance {
  glm::vec4 anchorScale;
  glm::vec4 color;
  float cell;
  glm::vec3 normal0, normal1, normal2;
  glm::vec4 rect;
};

/// A run of impostors of one posed mesh (its number in the library).
struct ImpostorBatch {
  int mesh;
  uint32_t first;
  uint32_t count;
};

/// A disc or square facing some way: centre and size (world units), colour.
struct Billboard {
  glm::vec4 centerSize;
  glm::vec4 color;
};

struct ColorVertex {
  glm::vec3 position;
  glm::vec4 color;
};

/// The camera's matrices and axes, as the shaders need them.
struct ViewInfo {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
};

/// Renderers that ask for it (engine::Renderer::castsShadow) get a shadow blob.
bool WantsShadowBlob(const engine::Renderer& renderer);

class SceneDrawList {
 public:
  struct Settings {
    float groundHeight = 0.0f;    // blobs lie on this plane
    float blobAlpha = 0.35f;      // darkness of a blob right on the ground
    float blobFadeHeight = 3.0f;  // height above the ground where a blob has faded out
    /// A posed mesh with far poses that shows fewer pixels than this per unit of its space (as on a
    /// 960-pixel picture, like the levels of detail) is drawn as an impostor when it can be; 0: never.
    /// Measured with 300 zombies in view (a zombie 1.8 units tall is 54 pixels tall there, 28 units
    /// from the camera): triangles per frame 39,600 at 20, 32,500 at 27.7, 30,500 at 33 and at 41.5.
    float impostorPixelsPerUnit = 30.0f;
  };

  SceneDrawList();

  /// Gathers the renderers that the last visibility step found in view, plus every trail and
  /// particle system, as seen from `camera`, for a picture `pictureHeight` pixels tall (0: the
  /// engine's screen's); impostors are made as sharp as that picture.
  void Build(engine::RenderWorld& world, const engine::Camera& camera, int pictureHeight = 0);

  Settings settings;

  const ViewInfo& view() const { return view_; }
  /// Opaque batches first (one per primitive and level of detail in use, each nearest first),
  /// then transparent ones back to front.
  std::span<const MeshBatch> batches() const { return batches_; }
  std::span<const MeshInstance> instances() const { return instances_; }
  /// Posed meshes, opaque, by mesh and level, each run nearest first.
  std::span<const PosedBatch> posedBatches() const { return posedBatches_; }
  std::span<const PosedInstance> posedInstances() const { return posedInstances_; }
  /// Far posed meshes as quads, by mesh, each run nearest first.
  std::span<const ImpostorBatch> impostorBatches() const { return impostorBatches_; }
  std::span<const ImpostorInstance> impostorInstances() const { return impostorInstances_; }
  /// The posed meshes met so far, with their levels.
  const PosedMeshLibrary& library() const { return library_; }
  /// Shadow blobs, then particles, in one array.
  std::span<const Billboard> billboards() const { return billboards_; }
  std::span<const Billboard> blobs() const { return billboards().first(blobCount_); }
  std::span<const Billboard> particles() const { return billboards().subspan(blobCount_); }
  /// Triangles, three vertices each.
  std::span<const ColorVertex> trailVertices() const { return trailVertices_; }

 private:
  struct Pending {
    const engine::Renderer* renderer;
    float depth;
    uint32_t order;
    engine::Primitive primitive;
    uint8_t detail;
    /// Primitive, detail and depth in one number that sorts as they do, one after the other.
    uint64_t key;
  };
  struct PosedPending {
    const engine::SkinnedMeshRenderer* renderer;
    uint32_t order;
    int mesh;
    int level;
    uint64_t key;  // mesh, level and depth
  };

  struct TrailPoint {
    glm::vec3 position;
    float alpha;
    bool joined;  // to the point before
  };

  /// The level of detail for the renderer's round radius on the screen, the same at every size.
  uint8_t DetailFor(const engine::Renderer& renderer, float depth) const;
  /// Adds the instance to the last batch when it draws the same mesh the same way, else to a new one.
  void Append(const Pending& pending, bool transparent);
  void AddInstance(const engine::Renderer& renderer);
  void AddPosed(const engine::SkinnedMeshRenderer& renderer, float depth, uint32_t order);
  void AppendPosed(const PosedPending& pending);
  /// True when the renderer is drawn as an impostor (and added as one).
  bool AddImpostor(const engine::SkinnedMeshRenderer& renderer, int mesh, float pixelsPerUnit, float depth);
  const ImpostorLayout& ImpostorsFor(int mesh, const glm::mat4& model, float pixelsPerUnit, float depth);
  /// A blob under `box` (world space).
  void AddBlob(const engine::Bounds& box);
  void AddTrail(const engine::TrailRenderer& trail, double now);
  void AddParticles(const engine::ParticleSystem& system);

  ViewInfo view_;
  std::vector<Pending> opaque_;
  std::vector<Pending> transparent_;
  std::vector<MeshInstance> instances_;
  std::vector<MeshBatch> batches_;
  PosedMeshLibrary library_;
  std::vector<PosedPending> posedPending_;
  std::vector<PosedInstance> posedInstances_;
  std::vector<PosedBatch> posedBatches_;
  struct ImpostorPending {
    ImpostorInstance instance;
    int mesh;
    uint64_t key;  // mesh and depth
  };
  std::vector<ImpostorPending> impostorPending_;
  std::vector<ImpostorInstance> impostorInstances_;
  std::vector<ImpostorBatch> impostorBatches_;
  float pictureHeight_ = 960.0f;
  std::vector<Billboard> billboards_;
  size_t blobCount_ = 0;
  std::vector<ColorVertex> trailVertices_;
  std::vector<TrailPoint> trailPoints_;
};

}  // namespace backend
