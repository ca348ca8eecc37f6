// A chest: animation states, the prize copy, and the timed show and credit after a tap.
#include "game/ui/ChestUI.h"

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/presentation/GameSounds.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/Prize.h"

namespace game {

namespace {
// Carries a chest from set-up to credit. SetPrize makes a hidden copy of the prize; a tap then
// runs Chose, ShowPrize and UpdateCoinText in turn, the last two each after a timed wait. The
// flags showStarted_, shown_ and credited_ go up in that order, and OnDestroy reads the later two
// to settle a prize that was cut off between show and credit.
constexpr const char* kState = "state";
}

void ChestUI::RunAnimation(AnimationState _animationState) {
  switch (_animationState) {
    case AnimationState::Open:
      isOpenned = true;
      if (animator) animator->SetInteger(kState, static_cast<int>(AnimationState::Open));
      break;
    case AnimationState::Idle:
      // An opened chest ignores Idle, so a later wave cannot take it out of the open state.
      if (isOpenned) return;
      if (animator) animator->SetInteger(kState, static_cast<int>(AnimationState::Idle));
      StartSequence(StopAnimation());
      break;
    case AnimationState::Stop:
      if (animator) animator->SetInteger(kState, static_cast<int>(AnimationState::Stop));
      break;
  }
}

engine::Sequence ChestUI::StopAnimation() {
  co_await engine::WaitSeconds{kWiggleSeconds};
  RunAnimation(AnimationState::Stop);
}

void ChestUI::SetPrize(int _index, ChestPanel& _parent) {
  const PrizeType kind = _index == 1 ? PrizeType::Best : PrizeType::Normal;
  parent = &_parent;
  const PrizePiece* piece = nullptr;
  for (const PrizePiece& entry : prizes)
    if (entry.type == kind) {
      piece = &entry;
      break;
    }
  if (!piece) {
    engine::Log().error("chest '{}' has no {} prize", gameObject().name(),
                        kind == PrizeType::Best ? "best" : "normal");
    return;
  }
  engine::GameObject& copy =
      scene().Instantiate(piece->prefab, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (container) copy.transform().SetParent(&container->transform(), true);
  copy.SetActive(false);
  prize_ = &copy;
  // Prize::Start spawns coins for a normal prize and not for a best one, so the target is needed
  // for this kind alone.
  if (kind == PrizeType::Normal)
    if (auto* content = copy.GetComponent<Prize>()) content->SetSpreadTarget(_parent.spreadTarget);
}

void ChestUI::Chose() {
  if (showStarted_) return;
  showStarted_ = true;
  PlaySound(Sound::ChestOpen);
  StartSequence(ShowPrize());
}

engine::Sequence ChestUI::ShowPrize() {
  co_await engine::WaitSeconds{kShowDelay};
  if (chest) chest->SetActive(false);
  if (prize_) prize_->SetActive(true);
  PlaySound(Sound::Prize);
  shown_ = true;
  StartSequence(UpdateCoinText());
}

int ChestUI::PrizeCoin() const {
  const Prize* content = prize_ ? prize_->GetComponent<Prize>() : nullptr;
  return content ? content->coin : 0;
}

engine::Sequence ChestUI::UpdateCoinText() {
  co_await engine::WaitSeconds{kCreditDelay};
  // Set before SetDefault, so that creditPending() is already false when the panel is called; it
  // also keeps OnDestroy from paying again.
  credited_ = true;
  if (CoinManager* wallet = GameManager::Instance().coinManager) wallet->UpdateCoin(PrizeCoin(), true, false);
  if (parent) parent->SetDefault();
}

// The multiplier is applied here because this path skips the level-complete pay-out, which
// multiplies the tally: a prize of 20 at multiplier 2 stores 40. A chest still in its show delay
// pays nothing.
void ChestUI::OnDestroy() {
  if (!shown_ || credited_) return;
  credited_ = true;
  // The tally would go with the scene: the prize goes straight into the stored total.
  if (CoinManager* wallet = GameManager::Instance().coinManager)
    wallet->UpdateCoin(PrizeCoin() * wallet->Multiplier(), false, true);
}

}  // namespace game
