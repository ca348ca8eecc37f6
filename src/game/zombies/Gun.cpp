// Gun: the countdown and target pick, the aim, and the shot.
#include "game/zombies/Gun.h"

#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/time/time.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/zombies/Bullet.h"
#include "game/zombies/Zombie.h"

namespace game {

void Gun::Start() {
  tmpRate = fireRate;
  LM = &LevelManager::Instance();
}

// nearestZombie doubles as the state: while it is empty the countdown runs, and once it is set
// LookZombie aims and fires.
void Gun::Update() {
  if (!GameManager::IsPlaying() || isShooting) return;
  if (!nearestZombie) {
    tmpRate -= time().deltaTime();
    if (tmpRate <= 0.0f) {
      // Reset even when no zombie is found, so the list is searched once per fireRate and not
      // every frame.
      tmpRate = fireRate;
      nearestZombie = NearestZombie();
      if (nearestZombie) StartSequence(LookZombie());
    }
  }
  // A zombie at exactly nearDistance is kept, though it would not be picked. Dropping the target
  // doesn't stop LookZombie, which skips the turn and the shot while the handle is empty.
  if (nearestZombie &&
      glm::distance(nearestZombie->transform().position(), transform().position()) > nearDistance)
    nearestZombie = nullptr;
}

Zombie* Gun::NearestZombie() {
  if (!LM || !LM->currentLevel) return nullptr;
  const glm::vec3 from = transform().position();
  Zombie* result = nullptr;
  for (const auto& zombie : LM->currentLevel->zombies)
    if (Zombie* z = zombie.get(); z && glm::distance(z->transform().position(), from) < nearDistance)
      result = z;
  return result;
}

engine::Sequence Gun::LookZombie() {
  const float dur = kAimSeconds;
  engine::Transform& turret = body->transform();
  const glm::quat r0 = turret.localRotation();
  float e = 0.0f;
  while (e < dur) {
    if (nearestZombie) {
      const glm::vec3 toTarget = nearestZombie->transform().position() - transform().position();
      // Blends from the fixed r0, so the share is of the whole turn: with 0.15 s frames it is 0,
      // then 0.5, and the loop ends before 1.
      turret.SetLocalRotation(engine::math::Lerp(r0, engine::math::LookRotation(toTarget), e / dur));
    }
    e += time().deltaTime();
    co_await engine::NextFrame{};
  }
  if (nearestZombie) Shoot();
}

// Needs a live nearestZombie, which LookZombie checks just before the call.
void Gun::Shoot() {
  isShooting = true;
  engine::Scene& s = scene();
  engine::Transform& muzzlePoint = spawnTf->transform();
  engine::GameObject& shot = s.Instantiate(bullet);
  shot.transform().SetPosition(muzzlePoint.position());
  if (Bullet* homing = shot.GetComponent<Bullet>()) homing->Init(nearestZombie->gameObject());
  isShooting = false;
  // Cleared only after Init has used it; this lets Update count down again from the full fireRate.
  nearestZombie = nullptr;

  engine::GameObject& flash = s.Instantiate(muzzle);
  flash.transform().SetParent(&muzzlePoint, true);
  flash.transform().SetLocalPosition(glm::vec3(0.0f));
}

}  // namespace game
