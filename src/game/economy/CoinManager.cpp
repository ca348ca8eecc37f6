// The wallet: the level's tally, and its pay-out into the stored total.
#include "game/economy/CoinManager.h"

#include "game/economy/CoinMath.h"
#include "game/economy/CoinTotal.h"

namespace game {

int CoinManager::GetTotalCoin() const {
  return CoinTotal::Stored();
}

void CoinManager::UpdateCoin(int coin, bool increase, bool save) {
  if (increase) levelCoin = AddCoins(levelCoin, coin);
  if (save) CoinTotal::Add(coin);
  UpdateCoinText.Invoke();
}

void CoinManager::OnDestroy() {
  // No notification: the listeners' scene is going too.
  if (UnpaidLevelCoin() != 0) CoinTotal::Add(UnpaidLevelCoin() * multiplier);
  paidLevelCoin = levelCoin;
}

}  // namespace game
