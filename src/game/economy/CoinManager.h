// The wallet used between levels: the stored coin total, the level's tally and its multiplier.
#pragma once

#include "engine/core/component.h"
#include "game/util/Notification.h"

namespace game {

class CoinManager : public engine::Component {
 public:
  /// Raised after every UpdateCoin.
  static inline Notification<> UpdateCoinText;

  /// Coins added for the level and not yet paid into the total.
  int LevelCoin() const { return levelCoin; }
  int Multiplier() const { return multiplier; }
  void SetMultiplier(int value) { multiplier = value; }

  /// The stored total ("Coin"), read on every call; 0 when absent.
  int GetTotalCoin() const;
  /// Adds `coin` to the tally (increase) and/or to the stored total (save), then raises UpdateCoinText.
  void UpdateCoin(int coin, bool increase, bool save);

  static void ResetForTests() { UpdateCoinText.Reset(); }

 private:
  int levelCoin = 0;
  int multiplier = 1;
};

}  // namespace game
