// The render step: effects simulation, then visibility against the enabled cameras.
#include "engine/render/render_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

namespace {

/// The world box around a camera's view volume: its eight corners.
Bounds ViewBox(const Camera& camera) {
  Bounds box(camera.ViewportToWorldPoint({0.0f, 0.0f, camera.nearClipPlane}), glm::vec3(0.0f));
  for (float depth : {camera.nearClipPlane, camera.farClipPlane})
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)})
      box.Encapsulate(camera.ViewportToWorldPoint({corner, depth}));
  return box;
}

}  // namespace

RenderWorld::PlaneSet::PlaneSet(const Frustum& frustum) {
  for (int i = 0; i < 8; ++i) {
    const Plane plane = i < 6 ? frustum.planes[i] : Plane(glm::vec3(0.0f, 1.0f, 0.0f), 1e30f);
    nx[i] = plane.normal.x;
    ny[i] = plane.normal.y;
    nz[i] = plane.normal.z;
    d[i] = plane.distance;
    ax[i] = std::fabs(plane.normal.x);
    ay[i] = std::fabs(plane.normal.y);
    az[i] = std::fabs(plane.normal.z);
  }
}

bool RenderWorld::PlaneSet::Intersects(const Bounds& box) const {
  // Outside when the box's corner farthest along some inward normal is still behind that plane.
  const float cx = box.center.x, cy = box.center.y, cz = box.center.z;
  const float ex = box.extents.x, ey = box.extents.y, ez = box.extents.z;
  float reach[8];
  for (int i = 0; i < 8; ++i)
    reach[i] = nx[i] * cx + ny[i] * cy + nz[i] * cz + d[i] + (ax[i] * ex + ay[i] * ey + az[i] * ez);
  int behind = 0;
  for (int i = 0; i < 8; ++i) behind |= reach[i] < 0.0f ? 1 : 0;
  return behind == 0;
}

RenderWorld::RenderWorld(Engine& engine) : engine_(engine) {
  frusta_.reserve(4);
  listeners_.reserve(16);
}

RenderWorld::~RenderWorld() {
  for (Renderer* renderer : renderers_.items()) renderer->tracking_ = {};
  awake_.clear();
  sleeping_.Clear();
  shownAsleep_.clear();
  renderers_.Release();
  cameras_.Release();
  trails_.Release();
  particleSystems_.Release();
}

Camera* RenderWorld::mainCamera() {
  Camera* best = nullptr;
  for (Camera* camera : cameras_.items()) {
    const GameObject& object = camera->gameObject();
    if (object.destroyed() || !object.CompareTag(Camera::kMainCameraTag)) continue;
    if (!best || camera->creationOrder() < best->creationOrder()) best = camera;
  }
  return best;
}

void RenderWorld::Visibility() {
  StepEffects();
  TestVisibility();
}

void RenderWorld::StepEffects() {
  // Walk by index: a stop action may deactivate an object (a hole) or enable new effects
  // (they wait for the next frame).
  const double now = engine_.time().time();
  const float dt = engine_.time().deltaTime();
  trails_.Compact();
  for (size_t i = 0, count = trails_.rawSize(); i < count; ++i)
    if (TrailRenderer* trail = trails_.rawAt(i); trail && !trail->gameObject().destroyed()) trail->Step(now);

  particleSystems_.Compact();
  for (size_t i = 0, count = particleSystems_.rawSize(); i < count; ++i)
    if (ParticleSystem* system = particleSystems_.rawAt(i); system && !system->gameObject().destroyed())
      system->Step(dt);
  trails_.Compact();
  particleSystems_.Compact();
}

void RenderWorld::Add(Renderer& renderer) {
  if (renderer.renderSlot_.index >= 0) return;
  renderers_.Add(renderer, *this);
  renderer.tracking_ = {};
  renderer.tracking_.enabledStep = step_;
  for (const auto& component : renderer.gameObject().components())
    if (component->hearsVisibility()) {
      Listen(renderer);
      break;
    }
}

void RenderWorld::Listen(Renderer& renderer) {
  Renderer::Tracking& t = renderer.tracking_;
  if (t.heard) return;
  t.heard = true;
  t.listIndex = static_cast<int32_t>(awake_.size());
  awake_.push_back(&renderer);
}

bool RenderWorld::VisibleWhenAsked(const Renderer& renderer) const {
  Renderer::Tracking& t = renderer.tracking_;
  if (t.testedStep != step_) {
    t.testedStep = step_;
    renderer.visible_ = step_ > t.enabledStep && InView(renderer.bounds());
  }
  return renderer.visible_;
}

void RenderWorld::Remove(Renderer& renderer) {
  if (renderer.renderSlot_.index < 0) return;
  renderers_.Remove(renderer);
  Renderer::Tracking& t = renderer.tracking_;
  if (t.shownIndex >= 0) SetShownAsleep(renderer, false);
  if (t.asleep) {
    sleeping_.Remove(renderer);
  } else if (t.listIndex >= 0) {
    Renderer* last = awake_.back();
    awake_[t.listIndex] = last;
    last->tracking_.listIndex = t.listIndex;
    awake_.pop_back();
  }
  t = {};
}

void RenderWorld::Sleep(Renderer& renderer, const Bounds& box) {
  Renderer::Tracking& t = renderer.tracking_;
  Renderer* last = awake_.back();
  awake_[t.listIndex] = last;
  last->tracking_.listIndex = t.listIndex;
  awake_.pop_back();
  t.asleep = true;
  sleeping_.Insert(renderer, box);
  renderer.transform().Watch();
  if (renderer.visible_) SetShownAsleep(renderer, true);
}

void RenderWorld::Wake(Renderer& renderer) {
  Renderer::Tracking& t = renderer.tracking_;
  if (!t.asleep) return;
  if (t.shownIndex >= 0) SetShownAsleep(renderer, false);
  sleeping_.Remove(renderer);
  t.asleep = false;
  t.stillFrames = 0;
  t.listIndex = static_cast<int32_t>(awake_.size());
  awake_.push_back(&renderer);
}

void RenderWorld::WakeMoved() {
  Transform::TakeMoved(moved_);
  for (Transform* moved : moved_)
    for (const auto& component : moved->gameObject().components())
      if (auto* renderer = dynamic_cast<Renderer*>(component.get()))
        if (renderer->tracking_.asleep && renderer->renderSlot_.world)
          renderer->renderSlot_.world->Wake(*renderer);
}

void RenderWorld::SetShownAsleep(Renderer& renderer, bool shown) {
  int32_t& index = renderer.tracking_.shownIndex;
  if (shown == (index >= 0)) return;
  if (shown) {
    index = static_cast<int32_t>(shownAsleep_.size());
    shownAsleep_.push_back(&renderer);
    return;
  }
  Renderer* last = shownAsleep_.back();
  shownAsleep_[index] = last;
  last->tracking_.shownIndex = index;
  shownAsleep_.pop_back();
  index = -1;
}

bool RenderWorld::InView(const Bounds& box) const {
  if (frusta_.empty() || !box.Intersects(views_)) return false;
  for (const PlaneSet& frustum : frusta_)
    if (frustum.Intersects(box)) return true;
  return false;
}

void RenderWorld::Check(Renderer& renderer) {
  if (renderer.tracking_.testedStep == step_ || renderer.gameObject().destroyed()) return;
  renderer.tracking_.testedStep = step_;
  const bool visible = InView(renderer.bounds());
  if (visible != renderer.visible_) changes_.push_back({&renderer, visible});
}

void RenderWorld::TestVisibility() {
  ++step_;
  frusta_.clear();
  // The box around every view volume: most of a long level lies outside it, and a box test is
  // much cheaper than six planes.
  for (Camera* camera : cameras_.items()) {
    if (camera->gameObject().destroyed()) continue;
    const Bounds box = ViewBox(*camera);
    if (frusta_.empty())
      views_ = box;
    else
      views_.Encapsulate(box);
    frusta_.emplace_back(camera->CalculateFrustum());
  }

  WakeMoved();
  renderers_.Compact();
  changes_.clear();
  for (size_t i = 0; i < awake_.size();) {
    Renderer& renderer = *awake_[i];
    Check(renderer);
    Renderer::Tracking& t = renderer.tracking_;
    const uint32_t version = renderer.transform().version();
    if (version != t.version) {
      t.version = version;
      t.stillFrames = 0;
    } else if (++t.stillFrames >= kStillFramesToSleep && !renderer.gameObject().destroyed()) {
      Sleep(renderer, renderer.bounds());
      continue;  // the last awake renderer took this place
    }
    ++i;
  }
  // Visible sleepers may leave the view as the cameras move; the others may come into it.
  for (size_t i = 0; i < shownAsleep_.size(); ++i) Check(*shownAsleep_[i]);
  if (!frusta_.empty()) sleeping_.ForEachNear(views_, [this](Renderer& renderer) { Check(renderer); });

  // The calls, in the order the renderers were enabled.
  std::sort(changes_.begin(), changes_.end(), [](const Change& a, const Change& b) {
    return a.renderer->renderSlot_.index < b.renderer->renderSlot_.index;
  });
  for (const Change& change : changes_) {
    Renderer& renderer = *change.renderer;
    // An earlier call may have deactivated or destroyed it.
    if (renderer.renderSlot_.index < 0 || renderer.gameObject().destroyed()) continue;
    if (renderer.visible_ != change.visible) Notify(renderer, change.visible);
  }
  renderers_.Compact();
}

void RenderWorld::Notify(Renderer& renderer, bool visible) {
  renderer.visible_ = visible;
  if (renderer.tracking_.asleep) SetShownAsleep(renderer, visible);
  // A snapshot: callbacks may add or destroy components of the object.
  GameObject& object = renderer.gameObject();
  listeners_.clear();
  object.GetComponents(listeners_);
  for (Component* listener : listeners_) {
    if (!object.activeInHierarchy() || object.destroyed()) break;
    if (visible)
      listener->OnBecameVisible();
    else
      listener->OnBecameInvisible();
  }
}

}  // namespace engine
