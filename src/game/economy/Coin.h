// A world coin: a UI coin placed where a zombie died that flies to the coin counter and adds 10.
#pragma once

#include "engine/core/component.h"

namespace game {

class Coin : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 0.3f;
  static constexpr int kValue = 10;

  void Start() override;

 private:
  engine::Sequence MoveUI();
};

}  // namespace game
