// Zombie body: the run-down by the car (blood, a coin, lost speed, death) and bullet hits.
#include "game/zombies/ZombieModel.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/presentation/GameSounds.h"
#include "game/vehicle/CarController.h"
#include "game/zombies/Zombie.h"

namespace game {

// Turns trigger contacts into deaths and bullet hits. Start caches the car, and OnTriggerEnter
// picks the response by the tag of the object that entered.
void ZombieModel::Start() {
  LM = &LevelManager::Instance();
  carController = &CarController::Instance();
}

void ZombieModel::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.CompareTag("Player") && !zombie->isDead && !zombie->isBite) {
    const engine::Collider* first = object.GetComponent<engine::Collider>();
    const glm::vec3 point = first->ClosestPointOnBounds(transform().position());
    GameManager& manager = GameManager::Instance();
    manager.BloodParticle(point);
    PlaySound(Sound::ZombieHit);
    zombie->DropCoins(point);
    if (!carController) carController = &CarController::Instance();
    // A plough throws the light ones aside.
    if (!(carController->plough && zombie->traits.ploughable))
      carController->DecreaseSpeed(GameManager::ArmorZombie * zombie->traits.speedCost);
    zombie->Dead();
  }
  if (object.CompareTag("Bullet")) zombie->Hit(object);
}

}  // namespace game
