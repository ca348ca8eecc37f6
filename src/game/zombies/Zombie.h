// A zombie on the road: wakes, chases the car, dies under the wheels or by the guns.
#pragma once

#include "engine/core/component.h"

namespace game {

class Zombie : public engine::Component {
 public:
  /// True once the zombie has died; it no longer moves or reacts to the car.
  bool isDead = false;
  /// True once the zombie has been sent to cling to the car.
  bool isBite = false;
};

}  // namespace game
