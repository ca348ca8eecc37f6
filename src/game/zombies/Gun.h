// A gun on the car: picks a zombie of the level within range, turns its barrel toward it for
// 0.3 s, fires one homing bullet with a muzzle flash, and picks again 0.3 s later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"

namespace game {

class LevelManager;
class Zombie;

class Gun : public engine::Component {
 public:
  static constexpr float kAimSeconds = 0.3f;

  /// Seconds between losing a target and picking the next one.
  float fireRate = 0.3f;
  /// Targets are picked within this range and dropped beyond it.
  float nearDistance = 20.0f;
  /// The part that turns toward the target.
  engine::Handle<engine::GameObject> body;
  /// The muzzle point: bullets start here and the flash is attached here.
  engine::Handle<engine::GameObject> spawnTf;
  engine::Prefab bullet;
  engine::Prefab muzzle;

  Zombie* target() const { return nearestZombie.get(); }
  float countdown() const { return tmpRate; }

  void Start() override;
  void Update() override;

 private:
  /// The last zombie of the level's list within range (not necessarily the nearest).
  Zombie* NearestZombie();
  engine::Sequence LookZombie();
  void Shoot();

  bool isShooting = false;
  engine::Handle<LevelManager> LM;
  engine::Handle<Zombie> nearestZombie;
  float tmpRate = 0.0f;
};

}  // namespace game
