// Obstacle: a collision with the "Player"-tagged car costs GameManager::ArmorObstacle speed.
#include "game/vehicle/Obstacle.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "game/core/GameManager.h"
#include "game/vehicle/CarController.h"

namespace game {

void Obstacle::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  CarController::Instance().DecreaseSpeed(GameManager::ArmorObstacle);
}

}  // namespace game
