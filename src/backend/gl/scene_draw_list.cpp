// Gathering a camera's view: instances, batches, blobs, ribbons and particles.
#include "backend/gl/scene_draw_list.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/render/trail_renderer.h"

namespace backend {

namespace {

constexpr float kOpaqueAlpha = 0.999f;
constexpr float kBlobSpread = 1.4f;       // blob radius over the object's half width
constexpr float kTrailFadeShare = 0.25f;  // the oldest quarter of a trail fades out
constexpr float kParticleFadeShare = 0.25f;
// Levels of detail are chosen as if the picture were this many pixels tall, at every window size:
// an outline strays at most one such pixel, the same share of the height in every window, so that
// a bigger window costs pixels and not triangles.
constexpr float kDetailHeight = 960.0f;

/// The float's bits turned so that they sort as the floats do (negative ones too).
uint32_t SortableBits(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

uint64_t SortKey(engine::Primitive primitive, uint8_t detail, float depth) {
  const uint64_t mesh = static_cast<uint64_t>(primitive) * kDetailLevels + detail;
  return mesh << 32 | SortableBits(depth);
}

uint64_t PosedKey(int mesh, int level, float depth) {
  return (static_cast<uint64_t>(mesh) << 48) | (static_cast<uint64_t>(level) << 32) | SortableBits(depth);
}

float PixelsPerUnit(const glm::mat4& model, float depth, const glm::mat4& projection) {
  const float scale = std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
  return scale / depth * projection[1][1] * 0.5f * kDetailHeight;
}

bool Drawable(const engine::Component& component) {
  return component.isActiveAndEnabled() && !component.gameObject().destroyed();
}

}  // namespace

bool WantsShadowBlob(const engine::Renderer& renderer) {
  return renderer.castsShadow;
}

SceneDrawList::SceneDrawList() {
  opaque_.reserve(2048);
  posedPending_.reserve(1024);
  posedInstances_.reserve(1024);
  posedBatches_.reserve(64);
  impostorPending_.reserve(1024);
  impostorInstances_.reserve(1024);
  impostorBatches_.reserve(16);
  transparent_.reserve(512);
  instances_.reserve(2560);
  batches_.reserve(256);
  billboards_.reserve(4096);
  trailVertices_.reserve(8192);
  trailPoints_.reserve(1024);
}

void SceneDrawList::Build(engine::RenderWorld& world, const engine::Camera& camera, int pictureHeight) {
  opaque_.clear();
  transparent_.clear();
  instances_.clear();
  batches_.clear();
  posedPending_.clear();
  posedInstances_.clear();
  posedBatches_.clear();
  impostorPending_.clear();
  impostorInstances_.clear();
  impostorBatches_.clear();
  billboards_.clear();
  trailVertices_.clear();

  const engine::Transform& eye = camera.transform();
  view_.view = camera.worldToCameraMatrix();
  view_.projection = camera.projectionMatrix();
  view_.eye = eye.position();
  view_.right = eye.right();
  view_.up = eye.up();
  view_.forward = eye.forward();
  pictureHeight_ =
      static_cast<float>(std::max(pictureHeight > 0 ? pictureHeight : camera.engine().screen().height, 1));

  for (const engine::Renderer* renderer : world.renderers()) {
    if (!Drawable(*renderer) || !renderer->isVisible()) continue;
    const auto order = static_cast<uint32_t>(opaque_.size() + transparent_.size() + posedPending_.size());
    if (const auto* skinned = engine::ComponentCast<const engine::SkinnedMeshRenderer>(renderer);
        skinned && skinned->posedMesh()) {
      AddPosed(*skinned, glm::dot(renderer->bounds().center - view_.eye, view_.forward), order);
      continue;
    }
    const glm::vec3 centre(renderer->transform().localToWorld()[3]);
    const float depth = glm::dot(centre - view_.eye, view_.forward);
    const uint8_t detail = DetailFor(*renderer, depth);
    const Pending pending{
        renderer, depth, order, renderer->primitive, detail, SortKey(renderer->primitive, detail, depth)};
    if (renderer->drawnMaterial().color.w < kOpaqueAlpha)
      transparent_.push_back(pending);
    else
      opaque_.push_back(pending);
    if (WantsShadowBlob(*renderer)) AddBlob(renderer->bounds());
  }

  // std::sort, not stable_sort: the latter takes a buffer from the heap. Ties keep registration order.
  // Opaque: grouped by primitive and detail, each group nearest first, so that the depth test
  // turns away what lies behind before it is shaded.
  std::sort(opaque_.begin(), opaque_.end(), [](const Pending& a, const Pending& b) {
    return a.key != b.key ? a.key < b.key : a.order < b.order;
  });
  for (const Pending& pending : opaque_) Append(pending, false);
  // Transparent: far to near, consecutive ones of a primitive share a batch.
  std::sort(transparent_.begin(), transparent_.end(), [](const Pending& a, const Pending& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  for (const Pending& pending : transparent_) Append(pending, true);
  std::sort(posedPending_.begin(), posedPending_.end(), [](const PosedPending& a, const PosedPending& b) {
    return a.key != b.key ? a.key < b.key : a.order < b.order;
  });
  for (const PosedPending& pending : posedPending_) AppendPosed(pending);
  std::sort(impostorPending_.begin(), impostorPending_.end(),
            [](const ImpostorPending& a, const ImpostorPending& b) { return a.key < b.key; });
  for (const ImpostorPending& pending : impostorPending_) {
    ImpostorBatch* last = impostorBatches_.empty() ? nullptr : &impostorBatches_.back();
    if (last && last->mesh == pending.mesh)
      ++last->count;
    else
      impostorBatches_.push_back({pending.mesh, static_cast<uint32_t>(impostorInstances_.size()), 1});
    impostorInstances_.push_back(pending.instance);
  }

  blobCount_ = billboards_.size();

  const double now = camera.engine().time().time();
  for (const engine::TrailRenderer* trail : world.trails())
    if (Drawable(*trail)) AddTrail(*trail, now);
  for (const engine::ParticleSystem* system : world.particleSystems())
    if (Drawable(*system)) AddParticles(*system);
}

uint8_t SceneDrawList::DetailFor(const engine::Renderer& renderer, float depth) const {
  if (!HasDetailLevels(renderer.primitive)) return 0;
  // The radius around the round axis (y) sets how round the outline must be, not the length: a
  // thin limb is as coarse as a small ball. A sphere is as round as its widest axis.
  const glm::mat4& model = renderer.transform().localToWorld();
  const float x = glm::length(glm::vec3(model[0])), z = glm::length(glm::vec3(model[2]));
  float radius = 0.5f * std::max(x, z);
  if (renderer.primitive == engine::Primitive::kSphere)
    radius = std::max(radius, 0.5f * glm::length(glm::vec3(model[1])));
  if (depth <= radius) return 0;  // around the eye
  // Over its distance, scaled as the projection scales heights, in pixels of the detail height.
  const float pixels = radius / depth * view_.projection[1][1] * 0.5f * kDetailHeight;
  return static_cast<uint8_t>(DetailForRadius(pixels));
}

void SceneDrawList::Append(const Pending& pending, bool transparent) {
  const uint32_t index = static_cast<uint32_t>(instances_.size());
  AddInstance(*pending.renderer);
  MeshBatch* last = batches_.empty() ? nullptr : &batches_.back();
  if (last && last->transparent == transparent && last->primitive == pending.primitive &&
      last->detail == pending.detail)
    ++last->count;
  else
    batches_.push_back({pending.primitive, pending.detail, transparent, index, 1});
}

void SceneDrawList::AddInstance(const engine::Renderer& renderer) {
  const glm::mat4& model = renderer.transform().localToWorld();
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
  instances_.push_back({model, normal[0], normal[1], normal[2], renderer.drawnMaterial().color});
}

void SceneDrawList::AddPosed(const engine::SkinnedMeshRenderer& renderer, float depth, uint32_t order) {
  const int mesh = library_.Find(renderer.sharedPosedMesh());
  const glm::mat4& model = renderer.transform().localToWorld();
  const float pixelsPerUnit =
      depth <= 0.0f ? std::numeric_limits<float>::max() : PixelsPerUnit(model, depth, view_.projection);
  if (!AddImpostor(renderer, mesh, pixelsPerUnit, depth)) {
    const int level = library_.levels(mesh).LevelFor(pixelsPerUnit);
    posedPending_.push_back({&renderer, order, mesh, level, PosedKey(mesh, level, depth)});
  }
  if (!WantsShadowBlob(renderer)) return;
  const engine::PosedMesh& posed = *renderer.posedMesh();
  if (posed.shadowPart < 0 || posed.shadowPart >= static_cast<int>(posed.parts.size())) {
    AddBlob(renderer.bounds());
    return;
  }
  const engine::PosedMesh::Part& body = posed.parts[static_cast<size_t>(posed.shadowPart)];
  AddBlob(engine::PrimitiveBounds(body.primitive)
              .Transformed(model * posed.PosedPlacement(body, renderer.jointAngles)));
}

bool SceneDrawList::AddImpostor(const engine::SkinnedMeshRenderer& renderer, int mesh, float pixelsPerUnit,
                                float depth) {
  const engine::PosedMesh& posed = *renderer.posedMesh();
  if (pixelsPerUnit >= settings.impostorPixelsPerUnit || posed.farPoses.empty()) return false;
  const glm::mat4& model = renderer.transform().localToWorld();
  const glm::vec3 up = glm::normalize(glm::vec3(model[1]));
  if (up.y < std::cos(glm::radians(ImpostorLayout::kUprightDegrees))) return false;
  const ImpostorLayout& layout = ImpostorsFor(mesh, model, pixelsPerUnit, depth);
  const glm::vec3 anchor(model * glm::vec4(layout.anchor, 1.0f));
  // Axes at right angles (a turn and one scale): the transpose carries a direction into the mesh's space.
  const glm::vec3 toEye = glm::transpose(glm::mat3(model)) * (view_.eye - anchor);
  const int cell = layout.CellFor(toEye, renderer.jointAngles);
  if (cell < 0) return false;
  const float scale = glm::length(glm::vec3(model[0]));
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
  impostorPending_.push_back(
      {{glm::vec4(anchor, scale), renderer.drawnMaterial().color, static_cast<float>(cell), normal[0],
        normal[1], normal[2], layout.cellRects[static_cast<size_t>(cell)]},
       mesh,
       static_cast<uint64_t>(mesh) << 32 | SortableBits(depth)});
  return true;
}

const ImpostorLayout& SceneDrawList::ImpostorsFor(int mesh, const glm::mat4& model, float pixelsPerUnit,
                                                  float depth) {
  // Laid out once, for the first picture that needs it: cells as sharp as the real picture at the
  // switch, and seen from as high as the camera sees a mesh there. A new picture height lays them out again.
  const ImpostorLayout* layout = library_.impostors(mesh);
  const float atlasPixels = settings.impostorPixelsPerUnit * pictureHeight_ / kDetailHeight;
  if (layout && std::abs(layout->pixelsPerUnit - atlasPixels) < 1e-3f * atlasPixels) return *layout;
  const engine::PosedMesh& posed = library_.mesh(mesh);
  const PosedMeshLevels& levels = library_.levels(mesh);
  const float switchDepth = depth * pixelsPerUnit / settings.impostorPixelsPerUnit;
  const glm::vec3 anchor(model * glm::vec4(0.0f, posed.AnyPoseBounds().center.y, 0.0f, 1.0f));
  const float height = view_.eye.y - anchor.y;
  const float scale = std::max(glm::length(glm::vec3(model[0])), 1e-6f);
  library_.SetImpostors(mesh, ImpostorLayout(posed, levels, levels.LevelFor(settings.impostorPixelsPerUnit),
                                             atlasPixels, std::atan2(height, switchDepth),
                                             std::sqrt(switchDepth * switchDepth + height * height) / scale));
  return *library_.impostors(mesh);
}

void SceneDrawList::AppendPosed(const PosedPending& pending) {
  const engine::SkinnedMeshRenderer& renderer = *pending.renderer;
  const glm::mat4& model = renderer.transform().localToWorld();
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
  const engine::PosedMesh::Angles& a = renderer.jointAngles;
  const glm::vec4 angles0 = glm::radians(glm::vec4(a[0], a[1], a[2], a[3]));
  const glm::vec4 angles1 = glm::radians(glm::vec4(a[4], a[5], a[6], a[7]));
  const auto index = static_cast<uint32_t>(posedInstances_.size());
  posedInstances_.push_back(
      {model, normal[0], normal[1], normal[2], renderer.drawnMaterial().color, angles0, angles1});
  PosedBatch* last = posedBatches_.empty() ? nullptr : &posedBatches_.back();
  if (last && last->mesh == pending.mesh && last->level == pending.level)
    ++last->count;
  else
    posedBatches_.push_back({pending.mesh, pending.level, index, 1});
}

void SceneDrawList::AddBlob(const engine::Bounds& box) {
  const float height = box.min().y - settings.groundHeight;
  if (height < -box.size().y || height > settings.blobFadeHeight) return;  // under the ground, or too high
  const float fade = 1.0f - std::clamp(height, 0.0f, settings.blobFadeHeight) / settings.blobFadeHeight;
  const float radius = std::max(box.extents.x, box.extents.z) * kBlobSpread;
  if (radius <= 0.0f) return;
  billboards_.push_back({glm::vec4(box.center.x, settings.groundHeight, box.center.z, radius),
                         glm::vec4(0.0f, 0.0f, 0.0f, settings.blobAlpha * fade)});
}

void SceneDrawList::AddTrail(const engine::TrailRenderer& trail, double now) {
  trailPoints_.clear();
  const float life = std::max(trail.time, 1e-4f);
  auto alphaAt = [&](double age) {
    const float left = 1.0f - static_cast<float>(age) / life;
    return trail.color.w * std::clamp(left / kTrailFadeShare, 0.0f, 1.0f);
  };
  for (const engine::TrailRenderer::Point& point : trail.points())
    trailPoints_.push_back({point.position, alphaAt(now - point.birth), !point.startsSegment});
  if (trail.points().empty()) return;
  // While emitting, the ribbon runs on to the object (unless a point was just laid there).
  const glm::vec3 head = trail.transform().position();
  if (trail.emitting && glm::distance(head, trailPoints_.back().position) > 1e-4f)
    trailPoints_.push_back({head, trail.color.w, true});
  if (!trailPoints_.empty()) trailPoints_.front().joined = false;

  const float half = trail.width * 0.5f;
  const glm::vec3 rgb(trail.color);
  auto sideAt = [&](size_t i) {
    // Across the ribbon, level with the ground, the way skid marks lie; a ribbon going straight up
    // or down turns to face the camera instead.
    const size_t before = trailPoints_[i].joined ? i - 1 : i;
    const size_t after = i + 1 < trailPoints_.size() && trailPoints_[i + 1].joined ? i + 1 : i;
    const glm::vec3 along = trailPoints_[after].position - trailPoints_[before].position;
    glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), along);
    if (glm::dot(side, side) < 1e-10f) side = glm::cross(along, view_.eye - trailPoints_[i].position);
    const float length = glm::length(side);
    return length > 1e-6f ? side * (half / length) : view_.right * half;
  };
  for (size_t i = 1; i < trailPoints_.size(); ++i) {
    if (!trailPoints_[i].joined) continue;
    const TrailPoint& a = trailPoints_[i - 1];
    const TrailPoint& b = trailPoints_[i];
    const glm::vec3 sa = sideAt(i - 1), sb = sideAt(i);
    const glm::vec4 ca(rgb, a.alpha), cb(rgb, b.alpha);
    const ColorVertex a0{a.position - sa, ca}, a1{a.position + sa, ca};
    const ColorVertex b0{b.position - sb, cb}, b1{b.position + sb, cb};
    trailVertices_.insert(trailVertices_.end(), {a0, b0, b1, a0, b1, a1});
  }
}

void SceneDrawList::AddParticles(const engine::ParticleSystem& system) {
  for (const engine::ParticleSystem::Particle& p : system.particles()) {
    const float left = p.lifetime > 0.0f ? 1.0f - p.age / p.lifetime : 0.0f;
    glm::vec4 color = p.color;
    color.w *= std::clamp(left / kParticleFadeShare, 0.0f, 1.0f);
    if (color.w <= 0.0f || p.size <= 0.0f) continue;
    billboards_.push_back({glm::vec4(p.position, p.size * 0.5f), color});
  }
}

}  // namespace backend
