// Health bar: set-up and hiding at start, facing the camera, and the fill's easing.
#include "game/zombies/HealthBar.h"

#include <algorithm>

#include "engine/math/math.h"
#include "engine/time/time.h"
#include "game/util/A.h"
#include "game/vehicle/CameraManager.h"

namespace game {

void HealthBar::Start() {
  CameraTf = &CameraManager::Instance().gameObject();
  if (transform().childCount() > 0) {
    fillSprite = &transform().GetChild(0).gameObject();
    engine::Transform& fillTransform = fillSprite->transform();
    fillTransform.SetLocalScale(A::ChangeX(1.0f, fillTransform.localScale()));
  }
  gameObject().SetActive(false);
}

void HealthBar::Update() {
  if (!CameraTf) return;
  engine::Transform& t = transform();
  t.SetRotation(engine::math::LookRotation(CameraTf->transform().position() - t.position()));
}

void HealthBar::Fill(int hitCount) {
  if (!fillSprite) return;
  StartSequence(
      Filling(fillSprite->transform().localScale().x, 1.0f - static_cast<float>(hitCount) * perHit));
}

// Ends without writing targetX: the last width is that of the last frame short of the end.
engine::Sequence HealthBar::Filling(float currX, float targetX) {
  const float d = kFillSeconds;
  float e = 0.0f;
  while (e < d) {
    if (!fillSprite) co_return;
    engine::Transform& fillTransform = fillSprite->transform();
    const float x = currX + std::clamp(e / d, 0.0f, 1.0f) * (targetX - currX);
    fillTransform.SetLocalScale(A::ChangeX(x, fillTransform.localScale()));
    e += time().deltaTime();
    co_await engine::NextFrame{};
  }
}

}  // namespace game
