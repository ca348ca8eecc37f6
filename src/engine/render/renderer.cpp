// Renderer bounds, materials and registration with the render world.
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_world.h"

namespace engine {

Bounds PrimitiveBounds(Primitive primitive) {
  switch (primitive) {
    case Primitive::kBox:
    case Primitive::kSphere:
      return Bounds({0, 0, 0}, {1, 1, 1});
    case Primitive::kCylinder:
    case Primitive::kCapsule:
      return Bounds({0, 0, 0}, {1, 2, 1});
    case Primitive::kPlane:
      return Bounds({0, 0, 0}, {10, 0, 10});
    case Primitive::kQuad:
      return Bounds({0, 0, 0}, {1, 1, 0});
  }
  return Bounds({0, 0, 0}, {1, 1, 1});
}

Renderer::~Renderer() {
  // A scene torn down without callbacks must not leave this renderer listed.
  if (renderSlot_.world) renderSlot_.world->Remove(*this);
}

// Stores the transform version and the primitive next to the box; bounds() reuses the box only
// while both still match. The primitive is a public field that can change without a call, hence
// its own stamp.
Bounds Renderer::RecomputeBounds(const Transform& t) const {
  worldBounds_ = localBounds().Transformed(t.localToWorld());
  boundsVersion_ = t.version();
  boundsPrimitive_ = primitive;
  boundsCached_ = true;
  return worldBounds_;
}

void Renderer::SetLocalBounds(const Bounds& bounds) {
  customBounds_ = bounds;
  // A new custom box alters neither the transform version nor the primitive, so the cached world
  // box must be dropped by hand.
  boundsCached_ = false;
}

void Renderer::ResetLocalBounds() {
  customBounds_.reset();
  boundsCached_ = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  // drawnMaterial() prefers the own copy, which would hide the new shared material. References
  // obtained from material() end here.
  own_.reset();
}

Material& Renderer::material() {
  if (!own_) {
    own_ = shared_ ? *shared_ : Material{};
    own_->name += " (Instance)";
  }
  return *own_;
}

const Material& Renderer::drawnMaterial() const {
  static const Material kDefault;
  if (own_) return *own_;
  if (shared_) return *shared_;
  return kDefault;
}

void Renderer::OnEnable() {
  engine().render().Add(*this);
}

void Renderer::OnDisable() {
  // Once out of the world, isVisible() returns this flag as it stands, and Remove() leaves it
  // alone.
  visible_ = false;
  engine().render().Remove(*this);
}

bool Renderer::isVisible() const {
  // Visibility() keeps the flag current for listening renderers; the others are tested at most
  // once per step, on demand.
  if (listenIndex_ >= 0 || !renderSlot_.world) return visible_;
  return renderSlot_.world->VisibleWhenAsked(*this);
}

void Renderer::VisibilityListenerAdded() {
  // Covers a listener that arrives while the renderer is registered; otherwise RenderWorld::Add()
  // finds it when the renderer is enabled.
  if (renderSlot_.world) renderSlot_.world->Listen(*this);
}

}  // namespace engine
