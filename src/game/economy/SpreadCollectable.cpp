// Spread creation: the rates are drawn once, each Spawn adds spawnCount + 1 coins.
#include "game/economy/SpreadCollectable.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/util/A.h"

namespace game {

void SpreadCollectable::Awake() {
  speed = A::RangeI(8, 10);
  spreadSpeed = A::RangeI(2, 4);
}

void SpreadCollectable::Spawn() {
  for (int i = 0; i <= spawnCount; ++i)
    scene().Instantiate(spawnObject, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
}

}  // namespace game
