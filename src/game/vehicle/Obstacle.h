// An obstacle on the road: every new collision with the car costs it speed.
#pragma once

#include "engine/core/component.h"

namespace game {

class Obstacle : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
