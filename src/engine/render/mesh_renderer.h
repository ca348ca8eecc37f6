// The two renderer kinds: a plain mesh and a skinned (animated) mesh; both draw a primitive.
#pragma once

#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  explicit MeshRenderer(Primitive shape = Primitive::kBox) : Renderer(shape) {}
};

class SkinnedMeshRenderer : public Renderer {
 public:
  explicit SkinnedMeshRenderer(Primitive shape = Primitive::kCapsule) : Renderer(shape) {}
  bool isSkinned() const override { return true; }
};

}  // namespace engine
