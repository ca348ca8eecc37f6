// The physics step: moves rigid bodies, finds contacts between colliders and reports them.
#pragma once

#include "engine/core/engine.h"

namespace engine {

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
  void FixedStep() override {}

 private:
  Engine& engine_;
};

}  // namespace engine
