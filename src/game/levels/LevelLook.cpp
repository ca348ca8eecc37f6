// The level's look on the camera and in the scene's light.
#include "game/levels/LevelLook.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"

namespace game {

void LevelLook::OnEnable() {
  Apply();
}

void LevelLook::Start() {
  // The camera may have come after the level.
  Apply();
}

void LevelLook::Apply() {
  engine().render().environment() = environment;
  if (engine::Camera* camera = engine::Camera::main(scene())) camera->backgroundColor = sky;
}

void LevelLook::OnDestroy() {
  engine().render().environment() = engine::Environment{};
}

}  // namespace game
