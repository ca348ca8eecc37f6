// Spread coin: the scatter, the hand-over to the target, and the flight home in the late pass.
#include "game/economy/UICoin.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/time/time.h"
#include "game/core/GameManager.h"
#include "game/economy/SpreadCollectable.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/TapticManager.h"
#include "game/util/A.h"

namespace game {

// The spawner must be looked up before WaitForSend starts, because that sequence later moves the
// coin under the target icon, away from the parent the search climbs through.
void UICoin::Start() {
  spreadCollectable = gameObject().GetComponentInParent<SpreadCollectable>();
  euler = transform().eulerAngles();
  euler.z = A::RangeF(0.0f, 360.0f);
  randomDelay = A::RangeF(0.8f, 1.0f);
  if (spreadCollectable && spreadCollectable->targetObject)
    animator = spreadCollectable->targetObject->GetComponent<engine::Animator>();
  transform().SetEulerAngles(euler);
  const float size = spreadCollectable ? spreadCollectable->startSize : 1.0f;
  transform().SetLocalScale(glm::vec3(size));
  StartSequence(WaitForSend());
}

engine::Sequence UICoin::WaitForSend() {
  // The two waits take 1.6 to 2.0 s together, so the pulse and sound come at least about 0.5 s
  // before this timed end.
  scene().Destroy(gameObject(), kLifetime);
  if (!spreadCollectable) co_return;  // no spawner above: it only waits for its end
  SpreadCollectable& spawner = *spreadCollectable;
  transform().SetParent(&spawner.transform(), true);
  const glm::vec3 offset(A::RangeI(-spawner.spreadRangeX, spawner.spreadRangeX),
                         A::RangeI(-spawner.spreadRangeY, spawner.spreadRangeY), 0.0f);
  spreadPositon = transform().localPosition() + offset;
  co_await engine::WaitSeconds{randomDelay};

  // Looked up again because the spawner or its target may have gone during the wait.
  if (spreadCollectable && spreadCollectable->targetObject)
    transform().SetParent(&spreadCollectable->targetObject->transform(), true);
  // From here LateUpdate calls FlyHome, which heads for the local origin: the icon once
  // reparented, else the spawner.
  isSpread = false;
  co_await engine::WaitSeconds{randomDelay};

  if (animator) animator->Play("CollectableScale");
  PlaySound(Sound::Coin);
  if (TapticManager* taptic = GameManager::Instance().tapticManager)
    taptic->Impact(HapticTypes::LightImpact, 0.0f, 1);
}

void UICoin::Spread() {
  const glm::vec3 local = transform().localPosition();
  // The step is a share of the distance left: a 0.02 s frame at spreadSpeed 2 covers 4%. The clamp
  // makes a very long frame land on the point instead of overshooting it.
  const float step =
      std::clamp(time().deltaTime() * static_cast<float>(spreadCollectable->spreadSpeed), 0.0f, 1.0f);
  transform().SetLocalPosition(local + (spreadPositon - local) * step);
}

void UICoin::FlyHome() {
  const float step =
      std::clamp(time().deltaTime() * static_cast<float>(spreadCollectable->speed), 0.0f, 1.0f);
  engine::Transform& placement = transform();
  placement.SetLocalPosition(placement.localPosition() * (1.0f - step));
  placement.SetLocalRotation(
      engine::math::Lerp(placement.localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), step));
  const glm::vec3 scale = placement.localScale();
  // Size drops by 1 per second whatever the flight speed, and stops once x is below zero.
  if (scale.x >= 0.0f) placement.SetLocalScale(scale - glm::vec3(time().deltaTime()));
}

void UICoin::LateUpdate() {
  // Spread and FlyHome use the spawner without testing it, so they rely on this return.
  if (!spreadCollectable) return;
  if (isSpread)
    Spread();
  else
    FlyHome();
}

}  // namespace game
