// Scenes by build index, and their loading: now (at the end of the frame) or in the background.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

/// How to make a scene: optional preparation steps (spread over frames by a background load),
/// then the build of its objects.
struct SceneRecipe {
  std::string name;
  std::function<std::vector<std::function<void()>>()> plan;
  std::function<void(Scene&)> build;
};

/// A background load. Progress runs 0..0.9 while activation is held, and 1 once loaded.
class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneRegistry;
  int index_ = -1;
  std::vector<std::function<void()>> steps_;
  size_t nextStep_ = 0;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneRegistry {
 public:
  void Register(int buildIndex, SceneRecipe recipe);
  bool Has(int buildIndex) const { return recipes_.count(buildIndex) > 0; }
  int sceneCount() const { return static_cast<int>(recipes_.size()); }
  /// Build index of the scene loaded last, -1 before the first load.
  int activeIndex() const { return activeIndex_; }
  const std::string& activeName() const;

  /// Loads at the end of this frame, replacing every object that does not survive loads.
  void LoadScene(int buildIndex);
  /// Prepares over the coming frames, then loads at the end of a frame once activation is allowed.
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
  /// Number of completed loads since start.
  int loadCount() const { return loadCount_; }
  /// The progress of the background load under way (0..0.9 while activation is held), or -1.
  float backgroundProgress() const { return async_ ? async_->progress() : -1.0f; }

  /// The end-of-frame step: advances background loads and performs a due load.
  /// Returns true when a scene was replaced.
  bool EndOfFrame(Scene& scene);
  void Cancel();

 private:
  void Replace(Scene& scene, int index);

  std::map<int, SceneRecipe> recipes_;
  int requested_ = -1;
  std::shared_ptr<AsyncLoad> async_;
  int activeIndex_ = -1;
  int loadCount_ = 0;
};

}  // namespace engine
