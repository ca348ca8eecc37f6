// Base of the drawable components: a primitive shape, its bounds, a material and visibility.
// MeshRenderer and SkinnedMeshRenderer (mesh_renderer.h) are the concrete kinds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/bounds.h"
#include "engine/render/material.h"
#include "engine/render/render_list.h"

namespace engine {

/// The unit shapes a renderer draws, centred on the object's origin.
enum class Primitive : uint8_t {
  kBox,       // 1 x 1 x 1
  kSphere,    // diameter 1
  kCylinder,  // height 2 along y, radius 0.5
  kCapsule,   // height 2 along y (caps included), radius 0.5
  kPlane,     // 10 x 10 on XZ, facing +y
  kQuad,      // 1 x 1 on XY, facing -z
};

/// The local box of a unit primitive.
Bounds PrimitiveBounds(Primitive primitive);

class Renderer : public Component {
 public:
  explicit Renderer(Primitive shape = Primitive::kBox) : primitive(shape) {}
  ~Renderer() override;

  /// Set it before the renderer is enabled (or call ResetLocalBounds after changing it).
  Primitive primitive;
  /// Casts a shadow on the ground below it; how the shadow looks is the backend's choice.
  bool castsShadow = false;

  /// Inside some enabled camera's view at the last visibility step. False until the first
  /// step after enabling, and false at once when disabled or deactivated. A renderer whose
  /// object has no component that hears of visibility is tested when asked, against the views
  /// of the last step, instead of in every step.
  bool isVisible() const;
  virtual bool isSkinned() const { return false; }

  /// Box in the object's local space: the primitive's, unless set explicitly.
  Bounds localBounds() const { return customBounds_ ? *customBounds_ : PrimitiveBounds(primitive); }
  void SetLocalBounds(const Bounds& bounds);
  void ResetLocalBounds();
  /// World-space box around the transformed local box; kept until the transform changes.
  Bounds bounds() const {
    const Transform& t = transform();
    if (boundsCached_ && boundsVersion_ == t.version() && boundsPrimitive_ == primitive) return worldBounds_;
    return RecomputeBounds(t);
  }

  /// The material shared with other renderers; nullptr when none was given.
  Material* sharedMaterial() const { return shared_.get(); }
  /// Replaces the shared material and drops this renderer's own copy.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  /// This renderer's own copy, made from the shared material on first use (named
  /// "<name> (Instance)"); changing it leaves the shared material alone.
  Material& material();
  bool hasOwnMaterial() const { return own_.has_value(); }
  /// What is drawn: the own copy if there is one, else the shared material, else the default.
  const Material& drawnMaterial() const;

  void OnEnable() final;
  void OnDisable() final;

 private:
  void VisibilityListenerAdded() final;

  friend class RenderWorld;
  template <class>
  friend class RenderList;

  Bounds RecomputeBounds(const Transform& t) const;

  RenderSlot renderSlot_;
  int32_t listenIndex_ = -1;         // among the renderers tested in every visibility step
  mutable uint64_t testedStep_ = 0;  // the step whose views isVisible() last answered for
  uint64_t enabledStep_ = 0;         // the visibility step count when it was enabled
  mutable bool visible_ = false;
  mutable bool boundsCached_ = false;
  mutable Primitive boundsPrimitive_ = Primitive::kBox;
  mutable uint32_t boundsVersion_ = 0;
  mutable Bounds worldBounds_;
  std::optional<Bounds> customBounds_;
  std::shared_ptr<Material> shared_;
  std::optional<Material> own_;
};

}  // namespace engine
