// The fuel gauge: a filled bar and a needle that drain while the car drives, warning colours,
// a flash when nearly empty, refills from gas cans, and the game over when the tank is empty.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "game/core/StoredValues.h"

namespace game {

class FuelBar : public engine::Component {
 public:
  /// Turned about its local z axis: +50 degrees full, 0 at half, -50 empty.
  engine::Handle<engine::GameObject> needle;
  /// Its fill amount is the fuel level (0..1).
  engine::Handle<engine::Image> fillImg;
  /// Tinted while the gauge flashes, white again after a refill.
  engine::Handle<engine::Image> backgroundImg;
  /// A warning that needs no colour ("LOW FUEL"), shown while the gauge flashes; may be empty.
  engine::Handle<engine::GameObject> lowFuelCue;
  /// Fraction of a tank used per second of play; taken from GameManager::FuelSpeed at start.
  float fuelSpeed = StoredDefault<float>(Data::FuelSpeed);
  float flashingSpeed = 4.0f;
  /// The tank at the start of a run.
  static constexpr float kFull = 1.0f;
  /// The level below which the gauge flashes and shows lowFuelCue.
  /// What a gas can adds to the tank, less the last step of its count, which is never written.
  static constexpr float kRefillAmount = 0.2f;
  static constexpr float kLowLevel = 0.25f;
  /// Bar colours: level >= 0.5, 0.25 <= level < 0.5, and the flash below 0.25.
  glm::vec4 col1{0.30f, 0.85f, 0.30f, 1.0f};
  glm::vec4 col2{1.00f, 0.80f, 0.10f, 1.0f};
  glm::vec4 col3{0.95f, 0.15f, 0.10f, 1.0f};

  /// Starts a refill of nearly 0.2 of a tank over 0.2 s.
  void FuelIncrease();
  /// One frame of the gauge: drain (or game over when empty), needle, colours.
  void UpdateVal();

  void Start() override;
  void Update() override;

 private:
  engine::Sequence Fuel();
  void ShowLevel(float level);
};

}  // namespace game
