// The campaign's player: what it looks at on each screen and what it presses.
#include "app/balance/campaign_bot.h"

#include <algorithm>
#include <vector>

#include "content/UiLayout.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/GameManager.h"
#include "game/economy/Coin.h"
#include "game/economy/CoinManager.h"
#include "game/economy/IncrementalButton.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/ChestUI.h"
#include "game/ui/DailyChest.h"
#include "game/ui/Garage.h"
#include "game/ui/Prize.h"
#include "game/vehicle/Vehicles.h"

namespace app {

namespace {
// A person's pause between two presses.
constexpr double kPause = 0.3;
// A purchase that has not shown by then did not happen.
constexpr double kPurchaseShowsWithin = 1.0;
}  // namespace

// Gives null for an object that is missing, hidden or disabled alike. Callers take null as "not
// now" and look again in a later frame.
engine::Button* CampaignBot::Pressable(const char* name) const {
  engine::GameObject* object = engine_.scene().Find(name);
  engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
  return button && button->isActiveAndEnabled() && button->IsInteractable() ? button : nullptr;
}

// Only the down half of the press: the next Sample sees releasing_ and lets go at the remembered
// point. The button needs a RectTransform, which is used without a test.
void CampaignBot::Press(engine::Button& button, engine::InputState& state) {
  pressPoint_ = button.gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
  state.pointerPressed = true;
  state.pointerHeld = true;
  state.pointerPosition = pressPoint_;
  releasing_ = true;
  nextActionAt_ = engine_.time().time() + kPause;
}

// The coin count must have caught up with its goal and no coin may still be under way. Sample
// waits for this before it leaves the level, so that the run's coins are in.
bool CampaignBot::CoinsSettled() const {
  game::GameManager* manager = engine_.scene().FindObjectOfType<game::GameManager>();
  return manager && manager->CoinGoal() == game::GameManager::Coin &&
         engine_.scene().FindObjectOfType<game::Coin>() == nullptr;
}

void CampaignBot::Observe() {
  if (engine_.scenes().loadCount() != sceneLoad_) return;  // a new scene: Sample starts afresh
  // A landed coin is an inactive object, hence the search that includes inactive ones. The maximum
  // keeps the count from falling if coins leave the scene: 5 seen once stays 5 when a later frame
  // finds 3.
  int landed = 0;
  for (auto* coin : engine_.scene().FindObjectsOfType<game::Coin>(true))
    if (!coin->gameObject().activeSelf()) ++landed;
  tally_.coinsLanded = std::max(tally_.coinsLanded, landed);

  if (auto* room = engine_.scene().FindObjectOfType<game::ChestPanel>()) {
    game::GameManager* manager = engine_.scene().FindObjectOfType<game::GameManager>();
    const int multiplier = manager && manager->coinManager ? manager->coinManager->Multiplier() : 1;
    for (size_t i = 0; i < room->chests.size(); ++i) {
      game::ChestUI* chest = room->chests[i].get();
      engine::GameObject* shown = chest ? chest->prize() : nullptr;
      auto* prize = shown && shown->activeInHierarchy() ? shown->GetComponent<game::Prize>() : nullptr;
      // Each chest index is booked once per load, and only after its prize has started; without
      // the lookup, a prize that stays on screen would be added again every frame.
      if (!prize || !prize->started() || tally_.prizes.count(static_cast<int>(i))) continue;
      // The list keeps the amount shown, while the tally gets the multiplied one: a prize of 50 at
      // multiplier 2 is listed as 50 and booked as 100.
      tally_.prizes[static_cast<int>(i)] = prize->coin;
      (dailyPressed_ ? tally_.daily : tally_.payout) += prize->coin * multiplier;
    }
  }
}

void CampaignBot::BookPurchase() {
  // A press alone is no proof of a purchase, so the books wait for its effect: the vehicle is
  // owned, or the upgrade's index has passed the one noted at the press.
  const bool bought = buyingVehicle_ >= 0 ? game::garage::Owns(engine_.prefs(), buyingVehicle_)
                                          : buying_ && buying_->idx > buyingLevel_;
  if (bought) tally_.spent += buyingCost_;
  // After a second without effect the purchase is dropped and nothing is spent in the books, which
  // frees Shop to choose again.
  if (bought || engine_.time().time() > buyingSince_ + kPurchaseShowsWithin) {
    buying_ = nullptr;
    buyingVehicle_ = -1;
  }
}

// True means that a button was pressed in this frame, either to turn the page or to buy. A `below`
// of 0 means that no upgrade competes.
bool CampaignBot::BuyVehicle(int below, engine::InputState& state) {
  const int next = game::garage::NextForSale(engine_.prefs());
  auto* garage = engine_.scene().FindObjectOfType<game::Garage>();
  game::GameManager* manager = engine_.scene().FindObjectOfType<game::GameManager>();
  if (next < 0 || !garage || !manager) return false;
  const int price = game::tuning::kVehiclePrices[static_cast<size_t>(next)];
  // On equal prices the upgrade wins: a vehicle at 200 is refused when `below` is 200.
  if (price > manager->CoinGoal() || (below > 0 && price >= below)) return false;
  // One page per call: the garage shows one vehicle at a time, and later calls go on turning until
  // the wanted one is shown.
  if (garage->shown() != next) {
    engine::Button* page = Pressable("GarageNext");
    if (!page) return false;
    Press(*page, state);
    return true;
  }
  engine::Button* buy = Pressable("GarageAction");
  if (!buy) return false;
  buyingVehicle_ = next;
  buyingCost_ = price;
  buyingSince_ = engine_.time().time();
  Press(*buy, state);
  return true;
}

// True means that shopping takes up this frame, be it with a press or by waiting for the last
// purchase to show. False tells Sample that nothing is left to buy and play may be pressed.
bool CampaignBot::Shop(engine::InputState& state) {
  BookPurchase();
  if (buying_ || buyingVehicle_ >= 0) return true;  // the last purchase has not shown yet
  game::IncrementalButton* cheapest = nullptr;
  for (auto* upgrade : engine_.scene().FindObjectsOfType<game::IncrementalButton>()) {
    auto* button = upgrade->GetComponent<engine::Button>();
    // Whether an upgrade can be bought is read from its button, not worked out from the coins.
    if (!button || !button->IsInteractable()) continue;
    if (!cheapest || upgrade->cost() < cheapest->cost()) cheapest = upgrade;
  }
  if (BuyVehicle(cheapest ? cheapest->cost() : 0, state)) return true;
  if (!cheapest) return false;
  buying_ = cheapest;
  buyingLevel_ = cheapest->idx;
  buyingCost_ = cheapest->cost();
  buyingSince_ = engine_.time().time();
  Press(*cheapest->GetComponent<engine::Button>(), state);
  return true;
}

// Unlike Shop, this ignores what the purse can pay: with an upgrade at 300 and a vehicle at 250 it
// gives 250 even when there are only 100 coins. Here 0 stands for "nothing found yet" as well as
// for the final "all bought".
int CampaignBot::CheapestForSale() const {
  int cheapest = 0;
  for (auto* upgrade : engine_.scene().FindObjectsOfType<game::IncrementalButton>())
    if (upgrade->idx < upgrade->maxIdx() && (cheapest == 0 || upgrade->cost() < cheapest))
      cheapest = upgrade->cost();
  if (const int next = game::garage::NextForSale(engine_.prefs()); next >= 0) {
    const int price = game::tuning::kVehiclePrices[static_cast<size_t>(next)];
    if (cheapest == 0 || price < cheapest) cheapest = price;
  }
  return cheapest;
}

// True as long as a chest room is there, even when nothing was pressed, so the caller waits
// instead of going for the continue button behind it.
bool CampaignBot::OpenChests(engine::InputState& state) {
  auto* room = engine_.scene().FindObjectOfType<game::ChestPanel>();
  if (!room || room->leaving()) return room != nullptr;
  if (engine::Button* extra = Pressable(content::kExtraKeysButtonName)) {
    Press(*extra, state);
    return true;
  }
  if (engine::Button* noThanks = Pressable(content::kNoThanksButtonName)) {
    Press(*noThanks, state);
    return true;
  }
  if (room->keyCount() < 1) return true;
  // One chest per call; the pause set by Press spaces out the openings.
  for (auto& chest : room->chests) {
    if (!chest || chest->IsOpenned()) continue;
    auto* button = chest->GetComponent<engine::Button>();
    if (button && button->IsInteractable()) {
      Press(*button, state);
      break;
    }
  }
  return true;
}

void CampaignBot::Sample(uint64_t frame, engine::InputState& state) {
  // sceneLoad_ starts at -1, so the first call sets up here too. Everything that refers to the old
  // scene is dropped, including a press not yet released, and the driver is built anew.
  if (engine_.scenes().loadCount() != sceneLoad_) {
    sceneLoad_ = engine_.scenes().loadCount();
    // A load without play (the daily chest's room led to it) belongs to the run that follows.
    if (pressedPlay_)
      tally_ = {};
    else
      tally_.prizes.clear();
    driver_.emplace(engine_, options_.drive);
    driver_->StartDriving();
    pressedPlay_ = false;
    dailyPressed_ = false;
    releasing_ = false;
    buying_ = nullptr;
    buyingVehicle_ = -1;
    nextActionAt_ = engine_.time().time() + kPause;
  }
  // Comes before the driving and the pause, so a press is always let go in the next frame of the
  // same scene, even if that press has started play.
  if (releasing_) {
    state.pointerHeld = false;
    state.pointerReleased = true;
    state.pointerPosition = pressPoint_;
    releasing_ = false;
    return;
  }
  if (game::GameManager::IsPlaying()) {
    driver_->Sample(frame, state);
    return;
  }
  if (engine_.time().time() < nextActionAt_) return;

  if (game::GameManager::IsStart() && !pressedPlay_) {
    // Once the daily chest is pressed, this load does nothing but open chests; shopping and play
    // wait for the load that ends the room and clears the flag.
    if (dailyPressed_) {
      OpenChests(state);
      return;
    }
    if (options_.shop)
      if (engine::Button* daily = Pressable("DailyChestButton")) {
        dailyPressed_ = true;
        Press(*daily, state);
        return;
      }
    engine::Button* play = Pressable(content::kPlayButtonName);
    // Shop is asked only while the play button can be pressed, and each true from it puts play off
    // to a later frame.
    if (!play || (options_.shop && Shop(state))) return;  // buy while the shop is open, then play
    pressedPlay_ = true;
    tally_.nextPrice = CheapestForSale();
    Press(*play, state);
    return;
  }
  // The order after a level matters: chests first, then the wait for the coins, then the way out.
  // Retry is tried only when there is no continue button to press.
  if (OpenChests(state)) return;
  if (!CoinsSettled()) return;
  if (engine::Button* next = Pressable(content::kContinueButtonName))
    Press(*next, state);
  else if (engine::Button* retry = Pressable(content::kReplayButtonName))
    Press(*retry, state);
}

}  // namespace app
