// The two renderer kinds: a plain mesh and a skinned (animated) mesh; both draw a primitive.
#pragma once

#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  explicit MeshRenderer(Primitive primitive = Primitive::kBox) : Renderer(primitive) {}
};

class SkinnedMeshRenderer : public Renderer {
 public:
  explicit SkinnedMeshRenderer(Primitive primitive = Primitive::kCapsule) : Renderer(primitive) {}
  bool isSkinned() const override { return true; }
};

}  // namespace engine
