// An upgrade button on the home screen: a level that rises with each purchase, a price that rises
// with the level, a level label, a row of level markers, the objects of the current level, and a
// face that shows whether the player can afford it. The four upgrades derive from it.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class GameManager;

class IncrementalButton : public engine::Component {
 public:
  engine::Handle<GameManager> GM;
  /// -1: nothing bought yet; 0: the first step bought; up to maxIdx.
  int idx = -1;
  engine::Handle<engine::Text> priceTxt;
  /// At the top level the price (priceShown: the coin and priceTxt) gives way to maxShown, which
  /// says MAX; both may be absent.
  engine::Handle<engine::GameObject> priceShown;
  engine::Handle<engine::GameObject> maxShown;
  engine::Handle<engine::Text> lvl;
  /// Level markers: child j stands for level index j; its first child marks it as reached.
  engine::Handle<engine::GameObject> stage;
  /// Objects by level (may be absent): child j is shown at level index j.
  engine::Handle<engine::GameObject> item;
  /// Faces of the button's image: when it cannot be bought, and when it can.
  std::string disableBtn;
  std::string enableBtn;
  /// The price of the first step, and what each later step adds.
  int startPrice = 0;
  int addPrice = 0;
  /// An effect on the button, shown from the first purchase on.
  engine::Handle<engine::GameObject> particle;
  /// Shown while the card can be bought: an arrow, so that the card's colour is not the only sign.
  engine::Handle<engine::GameObject> affordableBadge;

  /// The price shown and charged for the next purchase.
  int cost() const { return cost_; }
  int maxIdx() const { return maxIdx_; }
  /// The price rule: startPrice before any purchase, then startPrice + addPrice x (idx + 1).
  int PriceAt(int level) const;

  /// The home panel shows a frame before its buttons start: they show their level, price and face
  /// from that first frame.
  void OnEnable() override;
  void Start() override;
  /// The affordability test, only while the game is in Start.
  void Update() override;

 protected:
  /// Start-up: a derived button sets maxIdx_ and idx, then runs this.
  virtual void StartUp();
  /// The common part of a purchase; false (and nothing charged) when the upgrade is at its top
  /// level or the total, counts included, no longer covers the price.
  bool OnClick();

  engine::Button* button = nullptr;
  int maxIdx_ = 0;
  int cost_ = 0;

 private:
  void Fill();
  void FillStage();
  void ActiveItem();
  void ShowPrice();
  bool CanBuy() const;
  /// The face and the interactable flag for whether it can be bought now.
  void ShowAffordable();
};

/// Each purchase lowers the fuel used per second (the numbers are in EconomyTuning.h).
class FuelTankButton : public IncrementalButton {
 public:
  void Click();

 protected:
  void StartUp() override;
};

/// The car's gun mount (the item) shows the set of the gun level.
class GunButton : public IncrementalButton {
 public:
  void Click();

 protected:
  void StartUp() override;
};

/// Each purchase lowers the speed lost at a zombie and at an obstacle.
class ArmorButton : public IncrementalButton {
 public:
  void Click();

 protected:
  void StartUp() override;
};

/// Each purchase raises the car's speed.
class TransmissionButton : public IncrementalButton {
 public:
  void Click();

 protected:
  void StartUp() override;
};

}  // namespace game
