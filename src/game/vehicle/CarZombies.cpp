// The car's zombie handling: waking the zombies ahead each frame, and the catcher pack that
// clings to the car once the tank is empty.
#include <algorithm>

#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/util/A.h"
#include "game/vehicle/CarController.h"
#include "game/zombies/Zombie.h"

namespace game {

void CarController::Update() {
  if (isSlow) {
    isSlow = false;
    CatcherZombiesSpawn();
  }
  if (!GameManager::IsGameOver()) ActiveNearestZombies();
}

void CarController::ActiveNearestZombies() {
  if (!LM || !LM->currentLevel) return;
  sleepingZombies_.WakeNear(*LM->currentLevel, transform().position(), kWakeDistance);
}

void CarController::CatcherZombiesSpawn() {
  if (!LM) return;
  const glm::vec3 car = transform().position();
  for (const auto& zombie : LM->zombies)
    if (zombie && glm::distance(zombie->transform().position(), car) < kCatcherNear)
      nearestZombies.push_back(zombie);

  while (nearestZombies.size() < kCatcherCount) {
    // Without templates (or with one that makes no zombie) the pack stays short instead of
    // looping for ever.
    if (LM->zombieTemplates.empty()) {
      engine::Log().warn("catcher pack: no zombie templates");
      break;
    }
    const auto& prefab =
        LM->zombieTemplates[engine::Random::Range(0, static_cast<int>(LM->zombieTemplates.size()))];
    const glm::vec3 at(engine::Random::Range(-4.0f, 4.0f), 0.0f, car.z - kCatcherBehind);
    const glm::quat turn = engine::math::Euler({0.0f, engine::Random::Range(0.0f, 180.0f), 0.0f});
    engine::GameObject& copy = scene().Instantiate(prefab, at, turn);
    Zombie* zombie = copy.GetComponent<Zombie>();
    if (!zombie) {
      engine::Log().warn("catcher pack: template '{}' has no Zombie", prefab.name());
      break;
    }
    nearestZombies.push_back(zombie);
  }

  for (const auto& zombie : nearestZombies) {
    if (zombieTargets.empty()) break;
    if (!zombie) continue;
    engine::GameObject* point = A::Nearest(zombie->transform().position(), zombieTargets);
    if (!point) break;
    zombie->MoveToCar(*point);
    zombieTargets.erase(std::find_if(zombieTargets.begin(), zombieTargets.end(),
                                     [point](const auto& target) { return target.get() == point; }));
  }
}

}  // namespace game
