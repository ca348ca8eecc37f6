// Gives its object's renderer a random colour of its own when it wakes, drawn from hue,
// saturation and value ranges.
#pragma once

#include "engine/core/component.h"

namespace game {

class RandomColor : public engine::Component {
 public:
  /// Each in 0..1; a range is inclusive at both ends.
  float hueMin = 0.0f, hueMax = 0.0f;
  float saturationMin = 0.0f, saturationMax = 0.0f;
  float valueMin = 0.0f, valueMax = 0.0f;

  /// Colours the renderer's own material instance; the shared material is left alone.
  void Awake() override;
};

}  // namespace game
