// Progress bar: measures once at start, fills in Play.
#include "game/vehicle/LevelSlider.h"

#include <algorithm>

#include "engine/core/scene_reference.h"
#include "engine/math/math.h"
#include "game/core/GameManager.h"
#include "game/vehicle/EndGate.h"

namespace game {

// Measures the straight line from the car to the finish trigger once, then turns the distance left
// into a fill on each frame of Play.
void LevelSlider::Start() {
  target = EndGate::Instance().finishTrigger;
  if (CheckTargetsExist())
    totalDistance = engine::math::Distance(player->transform().position(), target->transform().position());
}

void LevelSlider::Update() {
  if (!GameManager::Instance().CheckState(GameState::Play) || !CheckTargetsExist()) return;
  engine::RequireReference(fill, *this, "fill");
  fill->SetFillAmount(Progress());
}

float LevelSlider::Progress() const {
  // A total of 0 would divide by zero below.
  if (!CheckTargetsExist() || totalDistance <= 0.0f) return 0.0f;
  const float now = engine::math::Distance(player->transform().position(), target->transform().position());
  // Of 200 units at the start, 50 left gives 0.75; backing off to 250 gives -0.25, held at 0.
  return std::max(1.0f - now / totalDistance, 0.0f);
}

bool LevelSlider::CheckTargetsExist() const {
  return player.alive() && target.alive();
}

}  // namespace game
