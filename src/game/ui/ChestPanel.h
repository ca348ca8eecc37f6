// The chest room: closed chests and three keys. Each tap on a closed chest spends a key; the chest
// opens and turns into its prize, whose coins go to the room's tally. With the keys used up and
// chests still closed, the room offers three more keys once, and "no thanks", which leaves; with
// every chest open it leaves by itself. Leaving waits until every shown prize is credited.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/locale/translate.h"

namespace engine {
class Text;
}

namespace game {

class ChestUI;

class ChestPanel : public engine::Component {
 public:
  static constexpr int kKeys = 3;
  /// The preferences key written when the room is left.
  static constexpr const char* kKeyPref = "Key";

  /// A chest's index here is the index its button passes to ChooseChest.
  std::vector<engine::Handle<ChestUI>> chests;
  /// Key icons (an Animator with the integer "state", a first child that is the picture); the key
  /// spent when keyCount drops to k is keys[k].
  std::vector<engine::Handle<engine::GameObject>> keys;
  /// Parent of the key icons, with the CanvasGroup that fades them.
  engine::Handle<engine::GameObject> keysContainer;
  engine::Handle<engine::GameObject> noThanksButton;
  /// The no-thanks button's words (a label and its shadow): kContinueWords once the extra keys
  /// are used, when it is the only way on.
  std::vector<engine::Handle<engine::Text>> leaveLabels;
  static constexpr const char* kContinueWords = engine::locale::TrMark("CONTINUE");
  engine::Handle<engine::GameObject> additionalKeyButton;
  /// The room's coin icon: normal prizes' coins fly to it.
  engine::Handle<engine::GameObject> spreadTarget;
  /// Shows the stored total.
  engine::Handle<engine::Text> coinText;
  /// How many chests hold the best prize.
  int bestPrizeCount = 1;
  /// Whether the room offers three more keys once the first three are spent (the daily chest
  /// does not).
  bool offerExtraKeys = true;
  /// What leaving does; without one, the state Replay (which reloads the game scene).
  std::function<void()> onLeave;

  int keyCount() const { return keyCount_; }
  const std::vector<int>& positions() const { return positions_; }
  bool extraKeysGiven() const { return extraKeysGiven_; }
  bool leaving() const { return leaving_; }

  /// The chest buttons' action.
  void ChooseChest(int index);
  /// The no-thanks button's action: leave.
  void NoThanks();
  /// The extra-keys button's action: three more keys, once per visit.
  void AdditionalKeys();
  /// Grants three new keys.
  void CallbackHandler();
  /// Refreshes the coin label and restarts the idle wave.
  void SetDefault();
  bool AllChestsUnlocked() const;

  /// Set-up: the prize positions, the prizes, the label and the idle wave.
  void Start() override;
  /// The coin label from the first frame shown, a frame before the set-up.
  void OnEnable() override;

 private:
  void PreparePosition();
  void SetPrize();
  void ShowTotal();
  engine::Sequence RunAnimation();
  engine::Sequence ChangeActive(float _time, engine::Handle<engine::GameObject> _gameObject, bool _value);
  engine::Sequence ChangeInteractable(bool _value, float time);
  engine::Sequence SetKeysScaleDefault(float time);
  engine::Sequence KeysFade(float targetValue, float duration);
  engine::Sequence Replay(float time);

  std::vector<int> positions_;
  bool runIdle = true;
  int keyCount_ = kKeys;
  bool extraKeysGiven_ = false;
  bool leaving_ = false;
};

}  // namespace game
