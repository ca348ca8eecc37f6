// Level complete: the reveal, the chest room before it on every third level, and the pay-out.
#include "game/ui/LevelCompletePanel.h"
#include "game/core/Languages.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/locale/translate.h"
#include "engine/platform/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/core/PanelManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinMath.h"
#include "game/economy/SpreadCollectable.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/WaitAndEnable.h"

namespace game {

using engine::locale::Tr;
using engine::locale::TrMark;

namespace {
// Runs the level-complete card from its reveal to the next load. OnEnable either opens the chest
// room or reveals the card at once, and the room's leave callback leads back to the same Reveal.
// Earn then starts a chain of sequences, SpreadCoins and after it UpdateCoinText, which credits
// the wallet and ends in Replay. The flags chestRoomShown_, earned_ and counting_ are set along
// the way and not cleared here, so one instance serves one completion.
constexpr float kButtonDelay = 1.0f;
}

// Levels 3, 6 and 9 give true. Zero is a multiple of three as well, so the first test keeps it
// out.
bool LevelCompletePanel::ChestRoomAfter(int completedLevel) {
  return completedLevel > 0 && completedLevel % kChestRoomEvery == 0;
}

void LevelCompletePanel::OnEnable() {
  engine::Analytics::Current().MissionCompleted();
  // The level number is already the next one.
  GameManager& manager = GameManager::Instance();
  // With Level at 4 the completed level is 3, so the room opens. The flag keeps a later enable of
  // this panel from opening it a second time.
  if (chestPanel && !chestRoomShown_ && ChestRoomAfter(GameManager::Level - 1) && manager.panelManager) {
    chestRoomShown_ = true;
    // The chest panel stores this callback, so it captures a handle and tests it rather than
    // relying on a bare pointer to this panel.
    chestPanel->onLeave = [self = engine::Handle<LevelCompletePanel>(this)] {
      if (self) self->ChestRoomLeft();
    };
    manager.panelManager->ChangeState(Panels::ChestPanel, true, 0.0f);
    return;
  }
  Reveal();
}

void LevelCompletePanel::ChestRoomLeft() {
  GameManager::Instance().panelManager->ChangeState(Panels::ChestPanel, false, 0.0f);
  Reveal();
}

std::string LevelCompletePanel::PraiseFor(int stars) {
  const char* words = stars >= 3   ? TrMark("Perfect run!")
                      : stars == 2 ? TrMark("Great driving!")
                                   : TrMark("Made it!");
  return "<b>" + Tr(words) + "</b>";
}

void LevelCompletePanel::ShowStars(int earned, int best) {
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    // With two stars earned, indices 0 and 1 are lit and index 2 is dark.
    if (stars[i]) stars[i]->SetColor(i < earned ? litStar : darkStar);
    if (bestStars[i]) bestStars[i]->SetColor(i < best ? litStar : darkStar);
  }
  if (praise) praise->SetText(PraiseFor(earned));
}

void LevelCompletePanel::Update() {
  // Until the pay-out counts, the total is the one the level's coins are counting to.
  if (!counting_ && totalCoinText) totalCoinText->SetText(FormatCount(GameManager::Instance().CoinGoal()));
}

void LevelCompletePanel::Reveal() {
  CoinManager* wallet = GameManager::Instance().coinManager;
  if (totalCoinText) totalCoinText->SetText(FormatCount(GameManager::Instance().CoinGoal()));
  const int winnings = wallet ? wallet->LevelCoin() * wallet->Multiplier() : 0;
  if (bonusText) bonusText->SetText(fmt::format("+{}", winnings));
  if (bonus) bonus->SetActive(winnings > 0);
  StartSequence(WaitAndEnable(0.0f, levelCompleteText));
  StartSequence(WaitAndEnable(kButtonDelay, replayButton));
}

void LevelCompletePanel::Earn() {
  if (replayButton)
    if (auto* button = replayButton->GetComponent<engine::Button>()) button->SetInteractable(false);
  // Only the first press pays.
  if (earned_) return;
  // Set before any sequence starts, so a press during the delays finds it already true.
  earned_ = true;
  CoinManager* wallet = GameManager::Instance().coinManager;
  if (!wallet || wallet->LevelCoin() <= 0) {
    Replay();
    return;
  }
  StartSequence(SpreadCoins());
}

engine::Sequence LevelCompletePanel::SpreadCoins() {
  co_await engine::WaitSeconds{kSpreadDelay};
  CoinManager& wallet = *GameManager::Instance().coinManager;
  const int amount = wallet.LevelCoin() * wallet.Multiplier();
  if (spreadCollectable) spreadCollectable->Spawn();
  StartSequence(UpdateCoinText(amount));
}

engine::Sequence LevelCompletePanel::UpdateCoinText(int coin) {
  co_await engine::WaitSeconds{kCountDelay};
  CoinManager& wallet = *GameManager::Instance().coinManager;
  // Read before the wallet is credited, because the count on screen starts from the old total.
  const int totalCoin = wallet.GetTotalCoin();
  // From here on Update leaves the total alone; otherwise it would overwrite each counted step
  // with the coin goal.
  counting_ = true;
  // The full amount goes in before the count begins, so the loop below only changes the text.
  wallet.UpdateCoin(coin, false, true);
  wallet.MarkLevelCoinPaid();
  int additional = coin;
  int sub = 0;
  // Large amounts jump ahead and count only the tail: 40 coins give sub = 15, so the text leaps by
  // 15 and then climbs 25 single steps. With 10 coins sub stays 0 and there are 10 steps.
  if (coin >= kCountedCoins) {
    additional = kCountedCoins;
    sub = coin - kCountedCoins;
    if (totalCoinText) totalCoinText->SetText(FormatCount(AddCoins(totalCoin, sub)));
  }
  // Held at the top as the store holds the total: a full purse shows full.
  for (int i = 1; i <= additional; ++i) {
    if (totalCoinText) totalCoinText->SetText(FormatCount(AddCoins(totalCoin, sub + i)));
    co_await engine::WaitSeconds{kCountStep};
  }
  co_await engine::WaitSeconds{kReplayDelay};
  Replay();
}

void LevelCompletePanel::Replay() {
  GameManager::Instance().SetState(GameState::Replay, 0.0f);
}

}  // namespace game
