// The loading scene's behaviour: loads the next scene of the build order behind a fill bar. A card
// on the screen (a new place, a newcomer) may hold the switch for a while, until a tap goes on.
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

  /// Keeps the loading screen up for `seconds` more once the scene is ready, or until Release.
  void HoldFor(float seconds);
  void Release() { holdSeconds_ = 0.0f; }
  bool held() const { return holdSeconds_ > 0.0f; }

  void Start() override;
  void Update() override;

 private:
  engine::Sequence StartLoad();

  float holdSeconds_ = 0.0f;
};

}  // namespace game
