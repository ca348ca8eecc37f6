// The frame loop, in the order every component relies on.
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/physics_world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_world.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Engine()
    : sequences_(time_),
      scene_(std::make_unique<Scene>(*this)),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      render_(std::make_unique<RenderWorld>(*this)) {
  previous_ = current;
  current = this;
  AddSystem(physics_.get());
  AddSystem(render_.get());
}

Engine::~Engine() {
  sequences_.StopEverything();
  sequences_.FreeStopped();
  scene_.reset();
  render_.reset();
  physics_.reset();
  current = previous_;
}

Engine& Engine::Current() {
  assert(current && "no engine is running");
  return *current;
}

bool Engine::HasCurrent() {
  return current != nullptr;
}

void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::Frame(float realDelta) {
  // 1. Time and input; a paused frame lets no time pass.
  paused_ = pauseRequested_;
  time_.BeginFrame(paused_ ? 0.0f : realDelta);
  input_.BeginFrame(time_.frameCount());

  // 2. Start for everything enabled and not yet started.
  scene_->RunStarts();

  // 3. Fixed steps: FixedUpdate, then the physics step and its contact callbacks.
  const int steps = time_.TakeFixedSteps();
  for (int i = 0; i < steps; ++i) {
    time_.SetInFixedStep(true);
    scene_->RunFixedUpdates();
    for (EngineSystem* system : systems_) system->FixedStep();
    time_.SetInFixedStep(false);
  }

  // 4. Update.
  scene_->RunUpdates();
  // 5. Timed sequences whose wait is over; they all wait out a pause.
  if (!paused_) sequences_.ResumeDue();
  // 6. LateUpdate.
  scene_->RunLateUpdates();
  // Trails and particles; 7. visibility; 8. drawing.
  for (EngineSystem* system : systems_) system->StepEffects();
  for (EngineSystem* system : systems_) system->Visibility();
  for (EngineSystem* system : systems_) system->Draw();

  // 9. End of frame: destruction, a requested scene load, then the store reaches the disk.
  scene_->EndFrame(time_.time());
  scenes_.EndOfFrame(*scene_);
  prefs().FlushIfDirty();
}

}  // namespace engine

namespace engine {

Preferences& Engine::prefs() {
  if (prefs_) return *prefs_;
  if (!ownPrefs_) ownPrefs_ = std::make_unique<Preferences>();
  return *ownPrefs_;
}

}  // namespace engine
