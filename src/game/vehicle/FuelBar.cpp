// Fuel gauge: drain per frame of play, needle and colour bands, the refill sequence.
#include "game/vehicle/FuelBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_reference.h"
#include "engine/math/math.h"
#include "game/core/GameManager.h"
#include "game/core/Settings.h"
#include "game/util/A.h"
#include "game/vehicle/CarController.h"

namespace game {

namespace {
constexpr float kRefillSeconds = 0.2f;
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void FuelBar::Start() {
  engine::RequireReference(needle, *this, "needle");
  engine::RequireReference(fillImg, *this, "fillImg");
  engine::RequireReference(backgroundImg, *this, "backgroundImg");
  // The fuel-tank upgrade lowers the stored rate; the gauge drains at it.
  fuelSpeed = GameManager::FuelSpeed;
  fillImg->SetFillAmount(kFull);
  if (lowFuelCue) lowFuelCue->SetActive(false);
}

void FuelBar::Update() {
  if (GameManager::IsPlaying()) UpdateVal();
}

void FuelBar::UpdateVal() {
  if (fillImg->fillAmount() > 0.0f) {
    // The vehicle driven may be thirstier, or more frugal.
    fillImg->SetFillAmount(fillImg->fillAmount() -
                           time().deltaTime() * fuelSpeed * CarController::Instance().fuelShare);
  } else {
    GameManager::Instance().GameOver();
    CarController::Instance().isSlow = true;
  }
  ShowLevel(fillImg->fillAmount());
}

void FuelBar::ShowLevel(float level) {
  const float angle = A::Remap(level, 0.0f, 1.0f, -50.0f, 50.0f);
  needle->transform().SetLocalRotation(engine::math::AngleAxis(angle, {0.0f, 0.0f, 1.0f}));

  if (lowFuelCue) lowFuelCue->SetActive(level < kLowLevel);
  if (level >= 0.5f) {
    fillImg->SetColor(col1);
  } else if (level >= kLowLevel) {
    fillImg->SetColor(col2);
  } else if (settings::ReducedMotion(engine().prefs())) {
    // No flashing: the low colour stands still, and the words say it.
    fillImg->SetColor(col3);
    backgroundImg->SetColor(kWhite + (col3 - kWhite) * 0.5f);
  } else {
    // a rises from 0 to 1 and falls back every 2 / flashingSpeed seconds.
    const double x = time().time() * static_cast<double>(flashingSpeed);
    const double r = std::clamp(x - std::floor(x / 2.0) * 2.0, 0.0, 2.0);
    const float a = static_cast<float>(1.0 - std::abs(r - 1.0));
    fillImg->SetColor({col3.x, col3.y, col3.z, a});
    backgroundImg->SetColor(kWhite + (col3 - kWhite) * engine::math::Clamp01(a));
  }
}

void FuelBar::FuelIncrease() {
  StartSequence(Fuel());
}

engine::Sequence FuelBar::Fuel() {
  const float d = kRefillSeconds;
  const float p = fillImg->fillAmount();
  const float target = p + kRefillAmount;
  float e = 0.0f;
  while (e < d) {
    fillImg->SetFillAmount(p + (target - p) * std::min(e / d, 1.0f));
    e += time().deltaTime();
    co_await engine::NextFrame{};
  }
  // No final write of the level: a refill adds a little less than 0.2.
  backgroundImg->SetColor(kWhite);
}

}  // namespace game
