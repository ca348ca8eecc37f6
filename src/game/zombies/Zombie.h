// A zombie on the road: wakes, chases the car, dies under the wheels or by the guns.
#pragma once

#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/physics/active_ragdoll.h"

namespace game {

class CarController;
class HealthBar;
class LevelManager;

class Zombie : public engine::Component {
 public:
  /// Running speed in units per second, and the turning blend per physics tick.
  static constexpr float kSpeed = 3.0f;
  static constexpr float kRotSpeed = 0.05f;
  /// The chase runs while the car is farther than kStopDistance and nearer than kChaseDistance.
  static constexpr float kStopDistance = 2.0f;
  static constexpr float kChaseDistance = 9.0f;
  /// Bullet hits that kill.
  static constexpr int kLives = 3;

  /// What sets one kind of zombie apart; the template sets them (a walker's by default).
  struct Traits {
    int lives = kLives;
    float speed = kSpeed;
    float chaseDistance = kChaseDistance;
    /// Times GameManager::ArmorZombie: the speed the car loses running it down.
    float speedCost = 1.0f;
    /// Coins that fall with it (each worth a coin's value).
    int coins = 1;
    /// A plough throws it aside at no cost in speed.
    bool ploughable = true;
  };
  Traits traits;

  /// True once the zombie has died; it no longer moves or reacts to the car.
  bool isDead = false;
  /// The physical body; set to dead when the zombie dies.
  engine::Handle<engine::ActiveRagdoll> ragdoll;
  engine::Handle<HealthBar> healthBar;
  /// Parameters "Run" (bool), "Bite" (trigger) and "Hit" (float).
  engine::Handle<engine::Animator> anim;
  /// True once the zombie has been sent to cling to the car.
  bool isBite = false;

  /// Starts clinging: carried onto `target` (a point on the car) over 1 s, then bites.
  void MoveToCar(engine::GameObject& target);
  /// Death by the car.
  void Dead();
  /// Death by a blast: its coins fall where it stands.
  void KnockDown();
  /// Drops the zombie's coins at `point`, a little apart.
  void DropCoins(glm::vec3 point) const;
  /// One bullet hit: the bullet is used up; the third hit kills and drops a coin. A zombie that
  /// is already dead only uses the bullet up.
  void Hit(engine::GameObject& bullet);
  int hitCount() const { return hitCount_; }

  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

  /// How many zombies were hidden (deactivated) before they knew the car, in this process.
  static uint64_t UnfiledHidings() { return unfiledHidings_; }

 protected:
  engine::Handle<LevelManager> LM;

 private:
  static constexpr int runIdx = engine::Animator::StringToHash("Run");
  static constexpr int biteIdx = engine::Animator::StringToHash("Bite");
  static constexpr int hitIdx = engine::Animator::StringToHash("Hit");

  void Move(glm::vec3 carPosition);
  engine::Sequence MoveCar(engine::Handle<engine::GameObject> target);
  /// What both deaths share: off the level's list, the body falls away from the car.
  void Die();
  LevelManager& Levels();

  engine::Handle<CarController> carController;
  float rotSpeed = kRotSpeed;
  int hitCount_ = 0;
  static inline uint64_t unfiledHidings_ = 0;
};

}  // namespace game
