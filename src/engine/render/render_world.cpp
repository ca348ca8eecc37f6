// The render step: effects simulation, then visibility against the enabled cameras.
#include "engine/render/render_world.h"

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

RenderWorld::RenderWorld(Engine& engine) : engine_(engine) {
  frusta_.reserve(4);
  listeners_.reserve(16);
}

RenderWorld::~RenderWorld() {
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

void RenderWorld::TestVisibility() {
  frusta_.clear();
  // The box around every view volume: most of a long level lies outside it, and a box test is
  // much cheaper than six planes.
  Bounds views;
  for (Camera* camera : cameras_.items()) {
    if (camera->gameObject().destroyed()) continue;
    const Bounds box = ViewBox(*camera);
    if (frusta_.empty())
      views = box;
    else
      views.Encapsulate(box);
    frusta_.push_back(camera->CalculateFrustum());
  }

  renderers_.Compact();
  for (size_t i = 0, count = renderers_.rawSize(); i < count; ++i) {
    Renderer* renderer = renderers_.rawAt(i);
    if (!renderer || renderer->gameObject().destroyed()) continue;
    const Bounds box = renderer->bounds();
    bool visible = false;
    if (!frusta_.empty() && box.Intersects(views)) {
      for (const Frustum& frustum : frusta_) {
        if (frustum.Intersects(box)) {
          visible = true;
          break;
        }
      }
    }
    if (visible != renderer->visible_) Notify(*renderer, visible);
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
