// Bullet: aiming at start and the homing flight.
#include "game/zombies/Bullet.h"

#include "engine/math/math.h"
#include "engine/time/time.h"
#include "game/util/A.h"

namespace game {

void Bullet::Init(engine::GameObject& t) {
  target_ = t;
  // Sets the rotation once: Update moves the bullet without turning it again.
  transform().SetRotation(engine::math::LookRotation(t.transform().position() - transform().position()));
}

void Bullet::Update() {
  if (!target_) {
    gameObject().SetActive(false);
    return;
  }
  const glm::vec3 aim = A::ChangeY(kFlightHeight, target_->transform().position());
  // The aim point is recomputed every frame, so the bullet follows a moving target; a 0.02 s frame
  // moves it at most 1.5 units.
  transform().SetPosition(
      engine::math::MoveTowards(transform().position(), aim, speed_ * time().deltaTime()));
}

}  // namespace game
