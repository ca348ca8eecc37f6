// A world coin: a UI coin placed where a zombie died that flies to the coin counter and adds its worth.
#pragma once

#include "engine/core/component.h"
#include "game/economy/EconomyTuning.h"

namespace game {

class Coin : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 0.3f;
  static constexpr int kValue = tuning::kCoinValue;

  void Start() override;

 private:
  engine::Sequence MoveUI();
};

}  // namespace game
