// The zombie's body model: its trigger meets the car (a run-down) and the guns' bullets.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class CarController;
class LevelManager;
class Zombie;

class ZombieModel : public engine::Component {
 public:
  /// The zombie this body belongs to (set in the template).
  engine::Handle<Zombie> zombie;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Handle<CarController> carController;
  engine::Handle<LevelManager> LM;
};

}  // namespace game
