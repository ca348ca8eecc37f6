// Spins its object about its own right, up and forward axes, after every frame tick.
#pragma once

#include "engine/core/component.h"

namespace game {

class Rotation : public engine::Component {
 public:
  bool x = false;
  bool y = false;
  bool z = false;
  /// Spins the other way about every enabled axis.
  bool reverse = false;
  /// Degrees per second.
  int speed = 0;

  void LateUpdate() override;
};

}  // namespace game
