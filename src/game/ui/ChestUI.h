// One chest of the chest room: its idle wiggle and opening, the prize copy it holds, and the
// show and credit of that prize after a tap.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"

namespace engine {
class Animator;
}

namespace game {

class ChestPanel;

class ChestUI : public engine::Component {
 public:
  enum class PrizeType { Normal = 0, Best = 1 };
  /// The values of the animator's integer "state".
  enum class AnimationState { Stop = 0, Idle = 1, Open = 2 };

  struct PrizePiece {
    PrizeType type = PrizeType::Normal;
    /// The prize to copy (the template); its root carries a Prize of the same type.
    engine::Prefab prefab;
  };

  static constexpr float kShowDelay = 1.0f;
  static constexpr float kCreditDelay = 1.9f;
  static constexpr float kWiggleSeconds = 1.0f;

  /// The first entry of the wanted kind is used.
  std::vector<PrizePiece> prizes;
  engine::Handle<engine::Animator> animator;
  /// Where the prize copy is placed.
  engine::Handle<engine::GameObject> container;
  /// The closed chest; hidden when the prize shows.
  engine::Handle<engine::GameObject> chest;

  bool IsOpenned() const { return isOpenned; }
  /// The prize copy, or nullptr before set-up.
  engine::GameObject* prize() const { return prize_.get(); }
  /// The prize's amount has been added to the room's tally.
  bool credited() const { return credited_; }
  /// The prize is on its way (shown or about to be) and not credited yet.
  bool creditPending() const { return showStarted_ && !credited_; }

  void RunAnimation(AnimationState _animationState);
  /// Copies the prize of the kind that `_index` names (1 best, anything else normal), hidden.
  void SetPrize(int _index, ChestPanel& _parent);
  /// Starts the prize display; a chest shows and credits its prize once, however often asked.
  void Chose();

  /// A prize that showed but was not credited when the scene goes is stored at once.
  void OnDestroy() override;

 private:
  engine::Sequence StopAnimation();
  engine::Sequence ShowPrize();
  engine::Sequence UpdateCoinText();
  int PrizeCoin() const;

  engine::Handle<engine::GameObject> prize_;
  engine::Handle<ChestPanel> parent;
  bool isOpenned = false;
  bool showStarted_ = false;
  bool shown_ = false;
  bool credited_ = false;
};

}  // namespace game
