// A burst of UI coins that scatter around the spawner, then fly into a target icon that pulses.
// It decorates a pay-out booked elsewhere; it carries no coin value of its own.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"

namespace engine {
class GameObject;
}

namespace game {

class SpreadCollectable : public engine::Component {
 public:
  /// The coin to copy; it carries a UICoin.
  engine::Prefab spawnObject;
  /// The icon the coins fly into; its Animator has the state "CollectableScale".
  engine::Handle<engine::GameObject> targetObject;
  /// Scatter ranges in the spawner's local units.
  int spreadRangeX = 0;
  int spreadRangeY = 0;
  /// Rates of the flight home and of the scatter; drawn when the component is created.
  int speed = 8;
  int spreadSpeed = 2;
  /// Uniform local scale each coin starts with.
  float startSize = 1.0f;
  /// One less than the number of coins in a spread.
  int spawnCount = 0;

  /// One spread of spawnCount + 1 coins at the spawner; spreads may overlap.
  void Spawn();

  /// Draws speed (8 or 9) and spreadSpeed (2 or 3), whatever the scene held.
  void Awake() override;
};

}  // namespace game
