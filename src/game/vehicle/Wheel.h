// A wheel of the car, turned while the car drives.
#pragma once

#include "engine/core/component.h"

namespace game {

class Wheel : public engine::Component {
 public:
  /// Degrees taken off the wheel's pitch target each frame.
  float rotSpeed = 90.0f;

  void Update() override;
};

}  // namespace game
