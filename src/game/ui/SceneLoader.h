// The loading scene's behaviour: loads the next scene of the build order behind a fill bar.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

class SceneLoader : public engine::Component {
 public:
  /// The loading screen's canvas; kept for the scene, not read.
  engine::Handle<engine::CanvasGroup> canvasGroup;
  /// The bar; its fill amount shows the progress.
  engine::Handle<engine::Image> loadingSlider;

  void Start() override;

 private:
  engine::Sequence StartLoad();
};

}  // namespace game
