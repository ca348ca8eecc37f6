// Places the level that matches the player's level number, and keeps the progression counters.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/prefab.h"
#include "game/core/Singleton.h"
#include "game/levels/Level.h"

namespace game {

class LevelManager : public Singleton<LevelManager> {
 public:
  std::vector<engine::Prefab> bonusLevels;
  /// Lowest index the random pick after the last level may choose.
  int randomIndex = 0;
  bool hasBonusLevel = false;
  int bonusLevelStep = 3;
  std::vector<engine::Handle<engine::Animator>> animators;
  std::vector<engine::Handle<engine::GameObject>> obstacles;
  /// Zombies the car checks for nearness when it is caught.
  std::vector<engine::Handle<Zombie>> zombies;
  /// Templates of the extra zombies the car calls when it is caught.
  std::vector<engine::Prefab> zombieTemplates;
  engine::Handle<engine::GameObject> zombieParent;
  /// The level sequence in play order; entry 0 is level 1.
  std::vector<engine::Prefab> levels;
  /// The copy of the level in play.
  engine::Handle<Level> currentLevel;

  bool IsBonusLevel() const { return isBonusLevel; }
  /// The number of the level in play, as it was when the level was placed (the finish raises
  /// GameManager::Level before the end card shows), and its name ("" before it is placed).
  int PlayedLevel() const { return playedLevel_; }
  const std::string& PlayedLevelName() const;
  /// The index in `levels` of the level in play (the last one repeats past the end).
  int PlayedLevelIndex() const;
  /// Advances "Level", "LevelIndex" and "Session", and sets "LevelUp".
  void SaveLevel();
  int GetLevel() const;
  void LevelUp(bool state);
  bool IsLevelUp() const;
  /// Appends up to zombieCount random positions, at least minDistance apart, on the road ahead.
  /// Gives up after a long run of rejected draws, when the strip has no room left.
  void PlaceStuffRandomly(bool UsePerlin);
  const std::vector<glm::vec3>& Positions() const { return positions; }

  /// Rejected draws in a row after which PlaceStuffRandomly stops.
  static constexpr int kMaxRejectedDraws = 10000;

  void Start() override;

 private:
  int GetSession() const;
  int GetLevelIndex() const;
  int GenerateRandomIndex() const;
  bool CouldPlaceItThere(glm::vec3 newPos) const;

  bool isBonusLevel = false;
  int playedLevel_ = 0;
  int zombieCount = 100;
  float minDistance = 0.5f;
  float z = 300.0f;
  std::vector<glm::vec3> positions;

  friend class LevelManagerTestAccess;
};

}  // namespace game
