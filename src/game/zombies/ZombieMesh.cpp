// Zombie mesh: finding its zombie two levels up, and hiding it when it leaves the view.
#include "game/zombies/ZombieMesh.h"

#include "engine/core/game_object.h"
#include "game/core/GameManager.h"
#include "game/vehicle/CarController.h"
#include "game/zombies/Zombie.h"

namespace game {

void ZombieMesh::Start() {
  const engine::Transform* parent = transform().parent();
  const engine::Transform* grandparent = parent ? parent->parent() : nullptr;
  zombie = grandparent ? grandparent->gameObject().GetComponent<Zombie>() : nullptr;
}

void ZombieMesh::OnBecameInvisible() {
  if (!GameManager::IsPlaying() || !zombie) return;
  engine::GameObject& body = zombie->gameObject();
  if (zombie->isDead) {
    body.SetActive(false);
    return;
  }
  if (body.transform().position().z < CarController::Instance().transform().position().z)
    body.SetActive(false);
}

}  // namespace game
