// The game manager's coin operations: the counted total, flying coins and the screen-to-canvas map.
// Overlapping counts share one goal: each call raises it, every running count heads for it, and
// the last count to end leaves Coin on it and stores what was counted.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinMath.h"
#include "game/economy/CoinTotal.h"
#include "game/util/A.h"

namespace game {

namespace {
constexpr float kCountSeconds = 0.2f;
}

void GameManager::UpdateCoin(int v) {
  if (v > 0) InGameCoin = AddCoins(InGameCoin, v);
  if (coinCounts == 0) {
    // The wallet may have saved since the last count: count on from the stored total.
    Coin = CoinTotal::Stored();
    coinGoal = Coin;
  }
  coinGoal = AddCoins(coinGoal, v);
  unsavedCoins = AddCoins(unsavedCoins, v);
  ++coinCounts;
  StartSequence(CoinValue());
}

// Each step moves Coin from its value at the start of this count toward the shared goal, which
// later calls may raise or lower while the count runs.
engine::Sequence GameManager::CoinValue() {
  const float p = static_cast<float>(Coin);
  float t = 0.0f;
  while (t < kCountSeconds) {
    t += time().deltaTime();
    const float factor = std::clamp(t / kCountSeconds, 0.0f, 1.0f);
    // Exact at the end: a float cannot hold every large total.
    Coin = factor >= 1.0f ? coinGoal : CoinsFromFloat(p + (static_cast<float>(coinGoal) - p) * factor);
    if (CoinText) CoinText->SetText(A::AbbreviateNumber(static_cast<float>(Coin)));
    co_await engine::NextFrame{};
  }
  if (--coinCounts == 0) Coin = coinGoal;
  SaveCoins();
}

void GameManager::SaveCoins() {
  CoinTotal::Add(unsavedCoins);
  unsavedCoins = 0;
}

void GameManager::OnDestroy() {
  if (coinCounts == 0) return;
  // The scene goes before the counts end; what was earned or paid is kept all the same.
  Coin = coinGoal;
  coinCounts = 0;
  SaveCoins();
}

void GameManager::SpawnCoin(glm::vec3 p) {
  engine::GameObject& copy = scene().Instantiate(coin);
  if (GUI) copy.transform().SetParent(&GUI->transform(), true);
  if (auto* rect = copy.GetComponent<engine::RectTransform>()) {
    const glm::vec3 at = ScreenPos(p);
    rect->SetAnchoredPosition({at.x, at.y});
  }
  engine::Transform& placement = copy.transform();
  placement.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  placement.SetLocalScale(glm::vec3(1.0f));
  placement.SetLocalPosition(A::NullifyZ(placement.localPosition()));
}

glm::vec3 GameManager::ScreenPos(glm::vec3 worldPos) const {
  engine::Camera* camera = engine::Camera::main(engine::Engine::Current());
  if (!camera || !canvas) return glm::vec3(0.0f);  // nothing to map with: the canvas centre
  const glm::vec3 s = camera->WorldToScreenPoint(worldPos);
  const engine::UiRect area = canvas->rect();
  const glm::vec2 sizeDelta = canvas->sizeDelta();
  const float x = s.x * (area.width() / static_cast<float>(camera->pixelWidth())) - 0.5f * sizeDelta.x;
  const float y = s.y * (area.height() / static_cast<float>(camera->pixelHeight())) - 0.5f * sizeDelta.y;
  return {x, y, 0.0f};
}

}  // namespace game
