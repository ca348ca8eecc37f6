// The in-game progress bar: the fraction of the start-to-finish distance that the car has
// covered since the bar started.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace game {

class LevelSlider : public engine::Component {
 public:
  /// The car.
  engine::Handle<engine::GameObject> player;
  /// The finish trigger, taken from the finish gate when the bar starts.
  engine::Handle<engine::GameObject> target;
  /// The bar; its fill amount is the progress.
  engine::Handle<engine::Image> fill;
  /// Kept for the scene; nothing reads it.
  glm::vec3 offset{0.0f};
  /// Straight-line distance from the car to the finish trigger when the bar started.
  float totalDistance = 0.0f;

  /// 1 - (distance now) / totalDistance, never below 0; 0 without a car, a finish or a distance.
  float Progress() const;

  void Start() override;
  void Update() override;

 private:
  bool CheckTargetsExist() const;
};

}  // namespace game
