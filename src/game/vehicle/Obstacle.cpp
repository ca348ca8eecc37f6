// Obstacle: a collision with the "Player"-tagged car costs GameManager::ArmorObstacle speed
// and shakes the main camera.
#include "game/vehicle/Obstacle.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/GameSounds.h"
#include "game/vehicle/CarController.h"

namespace game {

void Obstacle::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  PlaySound(Sound::ObstacleHit);
  CarController::Instance().DecreaseSpeed(GameManager::ArmorObstacle);
  if (!CameraShake::Allowed()) return;
  if (engine::Camera* camera = engine::Camera::main(scene()))
    if (auto* shake = camera->GetComponent<CameraShake>()) shake->ShakeCamera(kShakeSeconds, kShakeAmount);
}

}  // namespace game
