// Zombie: the chase in the physics tick, clinging to the car, and the two deaths.
#include "game/zombies/Zombie.h"

#include <algorithm>

#include "engine/math/math.h"
#include "engine/time/time.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/vehicle/CarController.h"
#include "game/zombies/HealthBar.h"

namespace game {

namespace math = engine::math;

namespace {
constexpr float kCarrySeconds = 1.0f;
// Past this share of the carry the zombie turns to the target point's own rotation.
constexpr float kSettleShare = 0.85f;
constexpr float kCarryTurn = 0.1f;
constexpr float kSettleTurn = 0.7f;
constexpr float kHitReaction = 0.5f;
// The push that throws a dead body away from the car (mass 1: units per second).
constexpr float kDeathPush = 2.5f;
constexpr float kDeathHop = 1.5f;
}  // namespace

void Zombie::Start() {
  carController = &CarController::Instance();
  LM = &LevelManager::Instance();
}

void Zombie::OnDisable() {
  // The car files hidden zombies so that it can wake them again.
  if (CarController* car = carController.get())
    car->ZombieHidden(*this);
  else
    ++unfiledHidings_;
}

LevelManager& Zombie::Levels() {
  // A zombie that dies before its first frame has not fetched the manager yet.
  if (!LM) LM = &LevelManager::Instance();
  return *LM;
}

void Zombie::FixedUpdate() {
  CarController& car = *carController;
  if (GameManager::IsPlaying() && !isDead && !car.isSlow) {
    const glm::vec3 carPosition = car.transform().position();
    const float d = glm::distance(carPosition, transform().position());
    if (kStopDistance < d && d < traits.chaseDistance) {
      if (!anim->GetBool(runIdx)) anim->SetBool(runIdx, true);
      Move(carPosition);
    }
  }
  if (GameManager::IsGameOver() && !isBite && anim->GetBool(runIdx)) anim->SetBool(runIdx, false);
}

void Zombie::Move(glm::vec3 carPosition) {
  engine::Transform& t = transform();
  const glm::vec3 position = math::MoveTowards(t.position(), carPosition, traits.speed * time().deltaTime());
  t.SetPosition(position);
  t.SetRotation(math::Lerp(t.rotation(), math::LookRotation(carPosition - position), rotSpeed));
}

void Zombie::MoveToCar(engine::GameObject& target) {
  isBite = true;
  ragdoll->mappingWeight = 1.0f;
  ragdoll->SetMode(engine::RagdollMode::kKinematic);
  StartSequence(MoveCar(&target));
}

engine::Sequence Zombie::MoveCar(engine::Handle<engine::GameObject> target) {
  const float dur = kCarrySeconds;
  if (!anim->GetBool(runIdx)) anim->SetBool(runIdx, true);
  engine::Transform& t = transform();
  const glm::vec3 p0 = t.position();
  float e = 0.0f;
  while (e < dur) {
    if (!target) co_return;
    const engine::Transform& goal = target->transform();
    const glm::vec3 position = p0 + (goal.position() - p0) * std::clamp(e / dur, 0.0f, 1.0f);
    t.SetPosition(position);
    if (e / dur < kSettleShare)
      t.SetRotation(math::Lerp(t.rotation(), math::LookRotation(goal.position() - position), kCarryTurn));
    else
      t.SetRotation(math::Lerp(t.rotation(), goal.rotation(), kSettleTurn));
    e += time().deltaTime();
    co_await engine::NextFrame{};
  }
  anim->SetTrigger(biteIdx);
}

void Zombie::Dead() {
  Die();
}

void Zombie::KnockDown() {
  if (isDead) return;
  DropCoins(transform().position());
  Die();
  if (healthBar) healthBar->gameObject().SetActive(false);
}

void Zombie::DropCoins(glm::vec3 point) const {
  // Side by side across the road, so that each coin shows on its way to the counter.
  constexpr float kApart = 0.6f;
  GameManager& manager = GameManager::Instance();
  for (int i = 0; i < traits.coins; ++i)
    manager.SpawnCoin(
        point +
        glm::vec3(kApart * (static_cast<float>(i) - 0.5f * static_cast<float>(traits.coins - 1)), 0, 0));
}

void Zombie::Hit(engine::GameObject& bullet) {
  bullet.SetActive(false);
  // A body that is already down takes the bullet and nothing else: one zombie, one coin.
  if (isDead) return;
  ++hitCount_;
  if (!healthBar->gameObject().activeInHierarchy()) healthBar->gameObject().SetActive(true);
  healthBar->Fill(hitCount_);
  if (hitCount_ < traits.lives) {
    anim->SetFloat(hitIdx, kHitReaction);
    return;
  }
  DropCoins(transform().position());
  Die();
  healthBar->gameObject().SetActive(false);
}

void Zombie::Die() {
  LevelManager& levels = Levels();
  if (levels.currentLevel) levels.currentLevel->Remove(*this);
  if (carController) {
    glm::vec3 away = transform().position() - carController->transform().position();
    away.y = 0.0f;
    if (glm::length(away) > 1e-4f) away = glm::normalize(away);
    ragdoll->AddImpulse(away * kDeathPush + glm::vec3(0.0f, kDeathHop, 0.0f));
  }
  ragdoll->SetState(engine::RagdollState::kDead);
  isDead = true;
}

}  // namespace game
