// The chest room: the shuffled prize positions, keys, the idle wave, and leaving.
#include "game/ui/ChestPanel.h"
#include "game/core/Languages.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/locale/translate.h"
#include "engine/math/random.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/ui/ChestUI.h"

namespace game {

using engine::locale::Tr;

namespace {

constexpr float kIdleStep = 0.15f;
constexpr const char* kState = "state";

/// A random 128-bit identifier in its 36-character text form (version 4), from the shared generator.
std::string NewUuid() {
  static constexpr char kHex[] = "0123456789abcdef";
  unsigned bytes[16];
  for (unsigned& byte : bytes) byte = static_cast<unsigned>(engine::Random::Range(0, 256));
  // The high four bits of byte 6 become the version, so 0xAB turns into 0x4B; byte 8 gets the
  // variant in its top two bits, so 0xFF turns into 0xBF.
  bytes[6] = (bytes[6] & 0x0Fu) | 0x40u;
  bytes[8] = (bytes[8] & 0x3Fu) | 0x80u;
  std::string text;
  for (int i = 0; i < 16; ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 group the 32 digits as 8-4-4-4-12.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0Fu];
  }
  return text;
}

}  // namespace

void ChestPanel::Start() {
  // The order matters: SetPrize reads the positions drawn here, and each chest needs its prize
  // before it can be tapped.
  PreparePosition();
  SetPrize();
  SetDefault();
}

void ChestPanel::PreparePosition() {
  positions_.clear();
  for (size_t i = 0; i < chests.size(); ++i) {
    // Best prizes are dealt first, then normal ones: three chests with a count of 1 give 1, 0, 0
    // before the shuffle. The public count is used up on the way, so it no longer tells how many
    // were dealt.
    if (bestPrizeCount >= 1) {
      --bestPrizeCount;
      positions_.push_back(1);
    } else {
      positions_.push_back(0);
    }
  }
  // Sorting by fresh random identifiers gives every order the same chance.
  std::vector<std::pair<std::string, int>> keyed;
  for (int position : positions_) keyed.emplace_back(NewUuid(), position);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) positions_[i] = keyed[i].second;
}

void ChestPanel::SetPrize() {
  // An empty slot still uses up its position, which keeps positions_ and chests matched by index.
  for (size_t i = 0; i < positions_.size(); ++i)
    if (chests[i]) chests[i]->SetPrize(positions_[i], *this);
}

void ChestPanel::OnEnable() {
  ShowTotal();
}

void ChestPanel::ShowTotal() {
  if (coinText)
    if (CoinManager* wallet = GameManager::Instance().coinManager)
      coinText->SetText(FormatCount(wallet->GetTotalCoin()));
}

void ChestPanel::SetDefault() {
  ShowTotal();
  // The flag must be set before the sequence starts, because RunAnimation tests it before its
  // first pass and would end at once after a tap had cleared it.
  if (keyCount_ >= 1) runIdle = true;
  StartSequence(RunAnimation());
}

engine::Sequence ChestPanel::RunAnimation() {
  // With no chest a pass would never wait.
  if (chests.empty()) co_return;
  // The flag is read between passes, so a wave under way still reaches the last chest: with nine
  // chests a pass takes 9 × 0.15 = 1.35 s. Empty slots wait too and keep the beat.
  while (runIdle) {
    for (size_t i = 0; i < chests.size(); ++i) {
      if (chests[i]) chests[i]->RunAnimation(ChestUI::AnimationState::Idle);
      co_await engine::WaitSeconds{kIdleStep};
    }
  }
}

// Empty slots count as open; otherwise a missing chest would keep the room from leaving by itself.
bool ChestPanel::AllChestsUnlocked() const {
  return std::all_of(chests.begin(), chests.end(),
                     [](const engine::Handle<ChestUI>& chest) { return !chest || chest->IsOpenned(); });
}

void ChestPanel::ChooseChest(int index) {
  if (index < 0 || index >= static_cast<int>(chests.size()) || !chests[index]) return;
  ChestUI& chest = *chests[index];
  if (chest.IsOpenned()) return;
  // The buttons go non-interactable a frame after a tap; a tap in that frame finds no key.
  if (keyCount_ < 1 || leaving_) return;
  // The count drops before it is used as an index: the first tap takes it from 3 to 2 and marks
  // keys[2], so icons are spent from the last to the first.
  --keyCount_;
  chest.RunAnimation(ChestUI::AnimationState::Open);
  chest.Chose();
  runIdle = false;
  // Taps are shut off for all chests here and come back after 0.5 s if a key is left. After the
  // last key they stay off until CallbackHandler grants new ones.
  StartSequence(ChangeInteractable(false, 0.0f));
  if (keyCount_ < static_cast<int>(keys.size()) && keys[keyCount_])
    if (auto* animator = keys[keyCount_]->GetComponent<engine::Animator>()) animator->SetInteger(kState, 1);

  if (keyCount_ >= 1) {
    StartSequence(ChangeInteractable(true, 0.5f));
  } else if (AllChestsUnlocked()) {
    StartSequence(Replay(2.5f));
  } else {
    // The fade ends at 0.5 s, so the icons are reset at 1 s while invisible, and the container is
    // then switched off.
    StartSequence(KeysFade(0.0f, 0.5f));
    StartSequence(SetKeysScaleDefault(1.0f));
    StartSequence(ChangeActive(1.0f, keysContainer, false));
    // The extra keys are offered once per visit; then the only button goes on.
    const bool moreKeys = offerExtraKeys && !extraKeysGiven_;
    if (moreKeys) StartSequence(ChangeActive(1.0f, additionalKeyButton, true));
    // The words change right away, a second before the button is switched on.
    if (!moreKeys)
      for (auto& label : leaveLabels)
        if (label) label->SetText("<b>" + Tr(kContinueWords) + "</b>");
    StartSequence(ChangeActive(1.0f, noThanksButton, true));
  }
}

void ChestPanel::AdditionalKeys() {
  if (!offerExtraKeys || extraKeysGiven_ || leaving_) return;
  // Set before the keys are granted, so a second tap before the button disappears gives nothing.
  extraKeysGiven_ = true;
  CallbackHandler();
}

// Doesn't check the once-per-visit rule itself; AdditionalKeys does that. It undoes what
// ChooseChest did at the last key: the container returns, both buttons go and the chests take taps
// again.
void ChestPanel::CallbackHandler() {
  StartSequence(ChangeActive(0.0f, keysContainer, true));
  StartSequence(ChangeActive(0.0f, additionalKeyButton, false));
  StartSequence(ChangeActive(0.0f, noThanksButton, false));
  StartSequence(KeysFade(1.0f, 0.5f));
  // Assigned, not added, so the count never exceeds the three a visit starts with.
  keyCount_ = kKeys;
  StartSequence(ChangeInteractable(true, 0.0f));
}

void ChestPanel::NoThanks() {
  if (leaving_) return;
  StartSequence(Replay(0.0f));
}

// The handle is taken by value, so the sequence keeps its own copy through the wait, and it is
// tested afterwards because the object may be gone by then.
engine::Sequence ChestPanel::ChangeActive(float _time, engine::Handle<engine::GameObject> _gameObject,
                                          bool _value) {
  co_await engine::WaitSeconds{_time};
  if (_gameObject) _gameObject->SetActive(_value);
}

engine::Sequence ChestPanel::ChangeInteractable(bool _value, float time) {
  co_await engine::WaitSeconds{time};
  for (auto& chest : chests)
    if (chest)
      if (auto* button = chest->GetComponent<engine::Button>()) button->SetInteractable(_value);
}

engine::Sequence ChestPanel::SetKeysScaleDefault(float time) {
  co_await engine::WaitSeconds{time};
  // Spent icons were left in state 1; without this, the extra keys would come back looking spent.
  for (auto& key : keys) {
    if (!key) continue;
    if (auto* animator = key->GetComponent<engine::Animator>()) animator->SetInteger(kState, 0);
    if (key->transform().childCount() > 0) key->transform().GetChild(0).SetLocalScale(glm::vec3(1.0f));
  }
}

engine::Sequence ChestPanel::KeysFade(float targetValue, float duration) {
  auto* group = keysContainer ? keysContainer->GetComponent<engine::CanvasGroup>() : nullptr;
  if (!group) co_return;
  // Starts from the present alpha, so a fade begun midway doesn't jump. From 1 to 0 over 0.5 s,
  // alpha is 0.5 at 0.25 s.
  const float s = group->alpha();
  float t = 0.0f;
  while (t < duration) {
    group->SetAlpha(s + (targetValue - s) * std::clamp(t / duration, 0.0f, 1.0f));
    t += time().deltaTime();
    co_await engine::NextFrame{};
  }
  // The loop stops short of the target, so the exact value is set here; a duration of 0 skips the
  // loop and its division and lands here directly.
  group->SetAlpha(targetValue);
}

engine::Sequence ChestPanel::Replay(float time) {
  // From here on ChooseChest, AdditionalKeys and NoThanks all refuse, so leaving runs once.
  leaving_ = true;
  // Nothing more to press while the room waits to go.
  if (noThanksButton) noThanksButton->SetActive(false);
  if (additionalKeyButton) additionalKeyButton->SetActive(false);
  // NoThanks passes 0, so a prize tapped just before may still be uncredited; the loop below then
  // does the real waiting.
  co_await engine::WaitSeconds{time};
  // A prize the player has seen is credited before the room goes.
  while (std::any_of(chests.begin(), chests.end(),
                     [](const engine::Handle<ChestUI>& chest) { return chest && chest->creditPending(); }))
    co_await engine::NextFrame{};
  engine().prefs().SetInt(kKeyPref, 0);
  // A set onLeave replaces the reload entirely, so it must take the player out of the room itself.
  if (onLeave)
    onLeave();
  else
    GameManager::Instance().SetState(GameState::Replay, 0.0f);
}

}  // namespace game
