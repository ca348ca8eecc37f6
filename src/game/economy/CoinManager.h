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

  /// The pay-out has saved the tally as it stands (times the multiplier).
  void MarkLevelCoinPaid() { paidLevelCoin = levelCoin; }
  /// The part of the tally that no pay-out has saved yet.
  int UnpaidLevelCoin() const { return levelCoin - paidLevelCoin; }

  /// A tally that no pay-out saved (the scene went first: the window closed, a reload) is
  /// stored now, so that prizes the player has won are never lost.
  void OnDestroy() override;

  static void ResetForTests() { UpdateCoinText.Reset(); }

 private:
  int levelCoin = 0;
  int multiplier = 1;
  int paidLevelCoin = 0;
};

}  // namespace game
