// The campaign's player: it does what a person does, through the UI only. On the home screen it
// opens the daily chest when there is one, then buys the cheapest thing it can afford (an upgrade,
// or the garage's next vehicle, which it then drives) until it can afford none, then presses play
// and steers (with Bot); after a level it opens chests while it has keys, takes the extra keys
// once, says "no thanks", and continues through the pay-out; after a game over it tries again.
// Every press is the pointer going down and up at the middle of a button's screen rectangle. The
// window's bot (play --bot) is one that does not shop.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "app/run/bot.h"
#include "engine/core/handle.h"
#include "engine/input/input.h"

namespace engine {
class Button;
class Engine;
}  // namespace engine

namespace game {
class IncrementalButton;
}

namespace app {

class CampaignBot : public engine::InputSource {
 public:
  struct Options {
    /// Opens the daily chest and buys upgrades and vehicles on the home screen; off, it only
    /// presses play.
    bool shop = true;
    /// How it drives: as a person does, letting a gas can go by now and then.
    BotKind drive = BotKind::Person;
  };
  explicit CampaignBot(engine::Engine& engine) : CampaignBot(engine, Options{}) {}
  CampaignBot(engine::Engine& engine, Options options) : engine_(engine), options_(options) {}

  void Sample(uint64_t frame, engine::InputState& state) override;

  /// What this run has seen so far: a load of the game scene in which play was pressed, and the
  /// loads before it in which it was not (the daily chest's room ends in a load).
  struct Tally {
    int spent = 0;              // prices of the upgrades and vehicles bought
    int payout = 0;             // the level's chest prizes seen, times the wallet's multiplier
    int daily = 0;              // the daily chest's prizes seen
    std::map<int, int> prizes;  // chest index -> the amount its prize showed, in this load
    int coinsLanded = 0;        // world coins that reached the counter, 10 each
    int nextPrice = 0;  // the cheapest upgrade or vehicle still for sale when play was pressed (0: none)
  };
  /// Looks at the scene once a frame, after Engine::Frame: counts landed coins and shown prizes.
  void Observe();
  const Tally& tally() const { return tally_; }

 private:
  /// Presses `button` this frame and releases it the next.
  void Press(engine::Button& button, engine::InputState& state);
  bool Shop(engine::InputState& state);
  /// The price of the cheapest upgrade not yet at its top level or vehicle not yet owned; 0 when
  /// everything is bought.
  int CheapestForSale() const;
  /// Books the pressed purchase once its level has risen, or the vehicle is owned.
  void BookPurchase();
  /// Pages the garage to the next vehicle for sale, then buys it; false when it costs more than
  /// `below` (an upgrade's price) or than the total.
  bool BuyVehicle(int below, engine::InputState& state);
  bool OpenChests(engine::InputState& state);
  bool CoinsSettled() const;
  /// The button on the named object, if it is shown and can be pressed.
  engine::Button* Pressable(const char* name) const;

  engine::Engine& engine_;
  Options options_;
  std::optional<Bot> driver_;
  int sceneLoad_ = -1;
  Tally tally_;
  // A press in progress: released at the same point in the next frame.
  bool releasing_ = false;
  glm::vec2 pressPoint_{0.0f};
  double nextActionAt_ = 0.0;
  bool pressedPlay_ = false;
  // The purchase pressed last: which button and its price then, booked once its level rises.
  engine::Handle<game::IncrementalButton> buying_;
  int buyingLevel_ = 0;
  int buyingCost_ = 0;
  double buyingSince_ = 0.0;
  int buyingVehicle_ = -1;
  // The daily chest: pressed in this load, and its room the one shown.
  bool dailyPressed_ = false;
};

}  // namespace app
