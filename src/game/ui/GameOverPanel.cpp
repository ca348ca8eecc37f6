// Game-over screen.
#include "game/ui/GameOverPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/locale/translate.h"
#include "engine/platform/analytics.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/ui/WaitAndEnable.h"
#include "game/vehicle/LevelSlider.h"

namespace game {

using engine::locale::Format;
using engine::locale::Tr;

std::string GameOverPanel::DistanceWords(float progress) {
  // Converting NaN or infinity to int is undefined, so such a value reads as 0%.
  if (!std::isfinite(progress)) progress = 0.0f;
  // Rounds down, so 0.625 gives 62, and a full 1.0 is held at 99. A negative progress reads 0.
  const int percent = std::clamp(static_cast<int>(std::floor(progress * 100.0f)), 0, 99);
  const std::string number = std::to_string(percent);
  // TRANSLATORS: how far the car got before its tank ran dry, as a share of the level's road.
  if (progress >= kSoCloseFrom) return "<b>" + Format(Tr("%d%% of the road, so close!"), {number}) + "</b>";
  return "<b>" + Format(Tr("%d%% of the road"), {number}) + "</b>";
}

void GameOverPanel::Update() {
  if (distanceText && progress) distanceText->SetText(DistanceWords(progress->Progress()));
  if (coinsText) coinsText->SetText(fmt::format("+{}", GameManager::Instance().InGameCoin));
}

void GameOverPanel::OnEnable() {
  // Both waits start each time the panel is enabled: the message comes without delay, the replay
  // control a second later.
  StartSequence(WaitAndEnable(0.0f, tryAgainText));
  StartSequence(WaitAndEnable(kReplayDelay, replayButton));
  // Sent on every enabling, so showing the panel twice would report two failures.
  engine::Analytics::Current().MissionFailed();
}

void GameOverPanel::Replay() {
  GameManager::Instance().SetState(GameState::Replay, 0.0f);
}

}  // namespace game
