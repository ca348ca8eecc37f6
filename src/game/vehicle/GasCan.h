// A gas can on the road: spins, and refills the tank when the car drives through it.
#pragma once

#include "engine/core/component.h"

namespace game {

class GasCan : public engine::Component {
 public:
  /// Degrees turned about the can's own vertical axis each frame.
  static constexpr float kSpinPerFrame = 4.0f;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
