// Game-over screen.
#include "game/ui/GameOverPanel.h"

#include "engine/platform/analytics.h"
#include "game/core/GameManager.h"
#include "game/ui/WaitAndEnable.h"

namespace game {

// Reveals the message without delay and the replay control after kReplayDelay whenever the panel
// is enabled, and reports the failed mission to analytics.
void GameOverPanel::OnEnable() {
  StartSequence(WaitAndEnable(0.0f, tryAgainText));
  StartSequence(WaitAndEnable(kReplayDelay, replayButton));
  engine::Analytics::Current().MissionFailed();
}

void GameOverPanel::Replay() {
  GameManager::Instance().SetState(GameState::Replay, 0.0f);
}

}  // namespace game
