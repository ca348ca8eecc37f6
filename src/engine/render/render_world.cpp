// The render steps: effects simulation, then visibility against the enabled cameras.
#include "engine/render/render_world.h"

#include <algorithm>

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

RenderWorld::RenderWorld(Engine& engine) : engine_(engine) {}

RenderWorld::~RenderWorld() {
  for (Renderer* renderer : listening_) renderer->listenIndex_ = -1;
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

// ---- Registration ----

void RenderWorld::Add(Renderer& renderer) {
  if (renderer.renderSlot_.index >= 0) return;
  renderers_.Add(renderer, *this);
  renderer.enabledStep_ = step_;
  renderer.testedStep_ = 0;
  for (const auto& component : renderer.gameObject().components())
    if (component->hearsVisibility()) {
      Listen(renderer);
      break;
    }
}

void RenderWorld::Listen(Renderer& renderer) {
  if (renderer.listenIndex_ >= 0) return;
  renderer.listenIndex_ = static_cast<int32_t>(listening_.size());
  listening_.push_back(&renderer);
}

void RenderWorld::Remove(Renderer& renderer) {
  if (renderer.renderSlot_.index < 0) return;
  renderers_.Remove(renderer);
  if (const int32_t index = renderer.listenIndex_; index >= 0) {
    Renderer* last = listening_.back();
    listening_[index] = last;
    last->listenIndex_ = index;
    listening_.pop_back();
    renderer.listenIndex_ = -1;
  }
}

// ---- Visibility ----

bool RenderWorld::InView(const Bounds& box) const {
  // Most of a long level lies outside the box around the views, and a box test is much cheaper
  // than six planes.
  if (frusta_.empty() || !box.Intersects(views_)) return false;
  for (const Frustum& frustum : frusta_)
    if (frustum.Intersects(box)) return true;
  return false;
}

bool RenderWorld::VisibleWhenAsked(const Renderer& renderer) const {
  if (renderer.testedStep_ != step_) {
    renderer.testedStep_ = step_;
    renderer.visible_ = step_ > renderer.enabledStep_ && InView(renderer.bounds());
  }
  return renderer.visible_;
}

void RenderWorld::Visibility() {
  ++step_;
  frusta_.clear();
  for (Camera* camera : cameras_.items()) {
    if (camera->gameObject().destroyed()) continue;
    const Bounds box = ViewBox(*camera);
    if (frusta_.empty())
      views_ = box;
    else
      views_.Encapsulate(box);
    frusta_.push_back(camera->CalculateFrustum());
  }

  changes_.clear();
  for (Renderer* renderer : listening_) {
    if (renderer->gameObject().destroyed()) continue;
    const bool visible = InView(renderer->bounds());
    if (visible != renderer->visible_) changes_.push_back({renderer, visible});
  }

  // The calls, in the order the renderers were enabled.
  renderers_.Compact();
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
