// HUD: listens to the wallet while shown, reports the level's start, hides the tip at the first touch.
#include "game/ui/HUDPanel.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/locale/translate.h"
#include "engine/platform/analytics.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/core/Languages.h"
#include "game/core/Settings.h"
#include "game/economy/CoinManager.h"

namespace game {

void HUDPanel::OnEnable() {
  if (tipText) {
    // Read each time the panel is enabled, so a changed steering setting shows in the tip the next
    // time the HUD appears.
    const bool hold = settings::IsOn(engine().prefs(), settings::kHoldToSteer);
    tipText->SetText("<b>" +
                     (hold ? engine::locale::Tr("HOLD LEFT OR RIGHT") : engine::locale::Tr("DRAG TO STEER")) +
                     "</b>");
  }
  // The callback captures this panel, so its id is kept for OnDisable to remove it; left in place,
  // it could run on a panel that is gone.
  listener = CoinManager::UpdateCoinText.AddListener([this] { UpdateCoinText(); });
  // The notification tells of later changes, so the present total is written here once.
  UpdateCoinText();
  if (currentLevelText) currentLevelText->SetText(std::to_string(GameManager::Level));
  if (nextLevelText) nextLevelText->SetText(std::to_string(GameManager::Level + 1));
  engine::Analytics::Current().MissionStarted(GameManager::Level);
}

void HUDPanel::UpdateCoinText() {
  CoinManager* wallet = GameManager::Instance().coinManager;
  if (coinText && wallet) coinText->SetText(FormatCount(wallet->GetTotalCoin()));
}

void HUDPanel::Update() {
  // hideTip is never cleared here, so the tip is hidden once, at the first touch during play.
  if (GameManager::IsPlaying() && input().GetMouseButton(0) && !hideTip) {
    hideTip = true;
    if (tip) tip->SetActive(false);
  }
}

void HUDPanel::OnDisable() {
  if (listener != 0) CoinManager::UpdateCoinText.RemoveListener(listener);
  // Zero marks that nothing is registered, so a repeated disable removes nothing twice.
  listener = 0;
}

}  // namespace game
