// Everything drawable in the scene, and the visibility step that tests it against the cameras.
#pragma once

#include "engine/core/engine.h"

namespace engine {

class RenderWorld : public EngineSystem {
 public:
  explicit RenderWorld(Engine& engine) : engine_(engine) {}
  void Visibility() override {}

 private:
  Engine& engine_;
};

}  // namespace engine
