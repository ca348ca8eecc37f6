// Background load of the next scene; the bar is full exactly when the scene is ready.
#include "game/ui/SceneLoader.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"

namespace game {

namespace {
// Progress the engine reports once everything but the activation is done.
constexpr float kReady = 0.9f;
}  // namespace

void SceneLoader::Start() {
  StartSequence(StartLoad());
}

void SceneLoader::HoldFor(float seconds) {
  holdSeconds_ = seconds;
}

void SceneLoader::Update() {
  if (holdSeconds_ > 0.0f) holdSeconds_ = std::max(0.0f, holdSeconds_ - time().deltaTime());
}

engine::Sequence SceneLoader::StartLoad() {
  engine::SceneRegistry& scenes = engine().scenes();
  std::shared_ptr<engine::AsyncLoad> load = scenes.LoadSceneAsync(scenes.activeIndex() + 1);
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    if (loadingSlider) loadingSlider->SetFillAmount(load->progress() / kReady);
    if (load->progress() >= kReady) {
      if (loadingSlider) loadingSlider->SetFillAmount(1.0f);
      load->allowSceneActivation = !held();
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace game
