// The two renderer kinds: a plain mesh, which draws a primitive, and a skinned (animated) mesh,
// which draws a primitive or a posed mesh of parts.
#pragma once

#include <memory>

#include "engine/render/posed_mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  explicit MeshRenderer(Primitive shape = Primitive::kBox) : Renderer(shape) {}
};

class SkinnedMeshRenderer : public Renderer {
 public:
  explicit SkinnedMeshRenderer(Primitive shape = Primitive::kCapsule) : Renderer(shape) {
    AddKind(kKindSkinnedMeshRenderer);
  }
  bool isSkinned() const override { return true; }

  /// Draws these parts, posed by jointAngles, instead of the primitive; the renderer's local bounds
  /// become the box around them at any pose. nullptr: the primitive again, with its own bounds.
  void SetPosedMesh(std::shared_ptr<const PosedMesh> mesh) {
    posedMesh_ = std::move(mesh);
    if (posedMesh_)
      SetLocalBounds(posedMesh_->AnyPoseBounds());
    else
      ResetLocalBounds();
  }
  const PosedMesh* posedMesh() const { return posedMesh_.get(); }
  const std::shared_ptr<const PosedMesh>& sharedPosedMesh() const { return posedMesh_; }

  /// The angle of each joint of the posed mesh, in degrees.
  PosedMesh::Angles jointAngles{};

 private:
  std::shared_ptr<const PosedMesh> posedMesh_;
};

template <>
inline constexpr uint16_t kKindOf<SkinnedMeshRenderer> = kKindSkinnedMeshRenderer;

}  // namespace engine
