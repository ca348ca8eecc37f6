// What the app reads of a running game.
#include "app/run/game_readings.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/core/GameManager.h"
#include "game/vehicle/FuelBar.h"
#include "game/zombies/Zombie.h"

namespace app {

// Answers each question by searching the current scene anew, so no pointer is kept across a scene
// load.
int CountDeadZombies(engine::Engine& engine) {
  int dead = 0;
  for (auto* zombie : engine.scene().FindObjectsOfType<game::Zombie>(true))
    if (zombie->isDead) ++dead;
  return dead;
}

game::GameManager* SceneManager(engine::Engine& engine) {
  return engine.scene().FindObjectOfType<game::GameManager>();
}

float FuelLeft(engine::Engine& engine) {
  game::GameManager* manager = SceneManager(engine);
  // Any link of the chain may be null; a missing manager, bar or image reads as 0, the same as an
  // empty tank.
  if (!manager || !manager->fuelBar || !manager->fuelBar->fillImg) return 0.0f;
  return manager->fuelBar->fillImg->fillAmount();
}

}  // namespace app
