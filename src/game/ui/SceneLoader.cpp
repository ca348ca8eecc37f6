// Background load of the next scene; the bar is full exactly when the scene is ready.
#include "game/ui/SceneLoader.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/ui/image.h"

namespace game {

namespace {
// Progress the engine reports once everything but the activation is done.
constexpr float kReady = 0.9f;
}  // namespace

void SceneLoader::Start() {
  StartSequence(StartLoad());
}

engine::Sequence SceneLoader::StartLoad() {
  engine::SceneRegistry& scenes = engine().scenes();
  std::shared_ptr<engine::AsyncLoad> load = scenes.LoadSceneAsync(scenes.activeIndex() + 1);
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    if (loadingSlider) loadingSlider->SetFillAmount(load->progress() / kReady);
    if (load->progress() >= kReady) {
      if (loadingSlider) loadingSlider->SetFillAmount(1.0f);
      load->allowSceneActivation = true;
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace game
