// Scene loading by build index.
#include "engine/scene/scene_registry.h"

#include <cassert>

#include "engine/core/scene.h"
#include "engine/log/log.h"

namespace engine {

void SceneRegistry::Register(int buildIndex, SceneRecipe recipe) {
  recipes_[buildIndex] = std::move(recipe);
}

const std::string& SceneRegistry::activeName() const {
  // Static, so that the returned reference outlives the call when no scene is active.
  static const std::string none;
  auto found = recipes_.find(activeIndex_);
  return found == recipes_.end() ? none : found->second.name;
}

void SceneRegistry::LoadScene(int buildIndex) {
  if (!Has(buildIndex)) {
    Log().error("no scene with build index {}", buildIndex);
    return;
  }
  // Only noted here; EndOfFrame() does the load, so the running frame keeps its objects. A second
  // request in the same frame replaces the first.
  requested_ = buildIndex;
}

std::shared_ptr<AsyncLoad> SceneRegistry::LoadSceneAsync(int buildIndex) {
  auto load = std::make_shared<AsyncLoad>();
  load->index_ = buildIndex;
  if (!Has(buildIndex)) {
    Log().error("no scene with build index {}", buildIndex);
    return load;
  }
  const SceneRecipe& recipe = recipes_.at(buildIndex);
  // The plan is asked for its steps now, but they run later, one per EndOfFrame() call.
  if (recipe.plan) load->steps_ = recipe.plan();
  async_ = load;
  return load;
}

void SceneRegistry::Cancel() {
  requested_ = -1;
  async_.reset();
}

bool SceneRegistry::EndOfFrame(Scene& scene) {
  if (requested_ >= 0) {
    int index = requested_;
    // Cleared before the steps and the build run, so a load requested by either is kept for the
    // next end of frame.
    requested_ = -1;
    async_.reset();  // a direct load replaces any background one
    const SceneRecipe& recipe = recipes_.at(index);
    if (recipe.plan)
      for (auto& step : recipe.plan()) step();
    Replace(scene, index);
    return true;
  }
  if (!async_) return false;
  AsyncLoad& load = *async_;
  if (load.nextStep_ < load.steps_.size()) {
    load.steps_[load.nextStep_++]();
    // With three steps progress goes 0.3, 0.6, 0.9, and the scene is replaced on the fourth call
    // at the earliest.
    load.progress_ = 0.9f * static_cast<float>(load.nextStep_) / static_cast<float>(load.steps_.size());
    return false;
  }
  load.progress_ = 0.9f;
  if (!load.allowSceneActivation) return false;
  // Moved out first: the build may start another background load, which then takes the empty
  // place, while this one stays alive to be marked done.
  auto finished = std::move(async_);
  Replace(scene, finished->index_);
  finished->progress_ = 1.0f;
  finished->done_ = true;
  return true;
}

void SceneRegistry::Replace(Scene& scene, int index) {
  scene.UnloadAll();
  // Set before the build, so code run by it already sees the new scene's index and name.
  activeIndex_ = index;
  ++loadCount_;
  scene.BeginBuild();
  recipes_.at(index).build(scene);
  scene.EndBuild();
}

}  // namespace engine
