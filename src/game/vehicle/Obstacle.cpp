// Obstacle: a collision with the "Player"-tagged car costs speed and shakes the main camera; a
// burst knocks down the zombies near it.
#include "game/vehicle/Obstacle.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collision.h"
#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/GameSounds.h"
#include "game/vehicle/CarController.h"

namespace game {

void Obstacle::OnCollisionEnter(const engine::Collision& collision) {
  if (burst_ || !collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
  PlaySound(Sound::ObstacleHit);
  CarController::Instance().DecreaseSpeed(GameManager::ArmorObstacle * speedCost);
  if (burstRadius > 0.0f) Burst();
  if (!CameraShake::Allowed()) return;
  if (engine::Camera* camera = engine::Camera::main(scene()))
    if (auto* shake = camera->GetComponent<CameraShake>()) shake->ShakeCamera(kShakeSeconds, kShakeAmount);
}

void Obstacle::Burst() {
  burst_ = true;
  const glm::vec3 at = transform().position();
  if (Level* level = LevelManager::Instance().currentLevel.get()) {
    // A copy: each zombie that falls leaves the level's list.
    const std::vector<engine::Handle<Zombie>> zombies = level->zombies;
    for (const auto& zombie : zombies)
      if (zombie && zombie->gameObject().activeInHierarchy() &&
          glm::distance(zombie->transform().position(), at) <= burstRadius)
        zombie->KnockDown();
  }
  if (burst) scene().Instantiate(burst, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  gameObject().SetActive(false);
}

}  // namespace game
