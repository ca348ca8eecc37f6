// The player's car: drives forward on its own, follows the finger sideways within the track
// edges, tilts and steers its front wheels, loses speed on hits and wins it back.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/render/trail_renderer.h"
#include "game/core/Singleton.h"
#include "game/vehicle/Vehicles.h"
#include "game/zombies/SleepingZombies.h"
#include "game/zombies/Zombie.h"

namespace game {

class GameManager;
class LevelManager;

class CarController : public Singleton<CarController> {
 public:
  /// The catcher zombies (zombie handling).
  std::vector<engine::Handle<Zombie>> nearestZombies;
  /// Roll and pitch targets in degrees.
  float rotZ = 0.0f;
  float rotX = 0.0f;
  /// World x from which the current drag is measured.
  float startX = 0.0f;
  /// Sideways distance between the finger's target and the car when last measured.
  float turnAngle = 0.0f;
  /// Base speed, taken from the game manager when the car starts.
  float startSpeed = 0.0f;
  /// Set by the fuel gauge when the tank is empty; the physics tick does nothing while set.
  bool isSlow = false;
  /// Points on the body where catcher zombies cling.
  std::vector<engine::Handle<engine::GameObject>> zombieTargets;
  std::vector<engine::Handle<engine::TrailRenderer>> skidMarks;
  /// Pointer viewport positions: where the drag began (or was re-anchored), and at the last tick.
  glm::vec2 startMouse{0.0f};
  glm::vec2 currentMouse{0.0f};
  /// Pivots of the left and right front wheels.
  engine::Handle<engine::GameObject> LWheel;
  engine::Handle<engine::GameObject> RWheel;
  bool holding = false;
  /// Screen widths per second that a held finger steers with hold-to-steer (as the arrow keys).
  static constexpr float kHeldFingerSpeed = 0.6f;
  /// The car stood at a track edge at the last tick with a finger down.
  bool edge = false;
  /// The car's own object, set when the car starts.
  static inline engine::Handle<engine::GameObject> t;
  /// World x of the left (0) and right (1) track edges.
  std::array<float, 2> restraint{0.0f, 0.0f};
  engine::Handle<LevelManager> LM;
  engine::Handle<GameManager> GM;
  /// What the vehicle driven makes of hits: the share of each loss of speed that it takes, and
  /// whether it ploughs the light zombies aside at no cost.
  float hitShare = 1.0f;
  bool plough = false;
  /// The vehicle's thirst (times the fuel rate) and what it adds to the base speed for a run.
  float fuelShare = 1.0f;
  float speedBonus = 0.0f;

  /// Takes on the character of `vehicle`.
  void SetVehicle(const Vehicle& vehicle);
  /// Play begins: the vehicle's speed bonus joins this run's speed and the base speed it returns to.
  void Launch();

  /// A hit: skid marks for 0.4 s, and the speed drops by n x hitShare unless it is already below 0.
  void DecreaseSpeed(float n);
  /// Puts the car at the start of the track: (0, 0.175, 0), yaw 0, scale 0.27.
  void StartPos();
  /// Turns every skid trail on or off; on, they go off again after 0.4 s.
  void SetTireMarks(bool active);

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // ---- Zombie handling (game/zombies/CarZombies.cpp) ----
  /// Radius within which the car wakes the zombies ahead of it.
  static constexpr float kWakeDistance = 100.0f;
  /// The catcher pack: its size, where the extra zombies appear, and who counts as near.
  static constexpr size_t kCatcherCount = 10;
  static constexpr float kCatcherBehind = 14.0f;
  static constexpr float kCatcherNear = 8.0f;

  /// The frame tick: the catcher pack once isSlow is set, and waking the zombies ahead.
  void Update() override;
  /// Files a zombie that has just been hidden among those the car may wake.
  void ZombieHidden(Zombie& zombie) { sleepingZombies_.Hidden(zombie); }

  /// Class-level state back to a fresh process.
  static void ResetForTests();

 private:
  /// The primary pointer's viewport position through the main camera.
  glm::vec2 PointerViewport() const;
  void Steer(float& x, bool& relax);
  float heldFinger_ = 0.0f;  // hold-to-steer's finger, viewport x
  void TurnWheel(engine::GameObject& pivot) const;
  engine::Sequence TireMarksOff();
  engine::Sequence AvoidText();
  /// Sends up to kCatcherCount zombies, new ones from LM's templates, to the catch points.
  void CatcherZombiesSpawn();
  /// Activates the sleeping zombies of the level within kWakeDistance and ahead of the car.
  void ActiveNearestZombies();

  SleepingZombies sleepingZombies_;
};

}  // namespace game
