// The wallet reads and writes the stored total directly.
#include "game/economy/CoinManager.h"

#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"
#include "game/core/StoredValues.h"
#include "game/economy/CoinMath.h"

namespace game {

namespace {
constexpr const char* kCoinKey = "Coin";
}

int CoinManager::GetTotalCoin() const {
  return ReadStoredInt(engine::Engine::Current().prefs(), kCoinKey);
}

void CoinManager::AddToStored(int coin) const {
  engine::Engine::Current().prefs().SetInt(kCoinKey, AddCoins(GetTotalCoin(), coin));
}

void CoinManager::UpdateCoin(int coin, bool increase, bool save) {
  if (increase) levelCoin = AddCoins(levelCoin, coin);
  if (save) AddToStored(coin);
  UpdateCoinText.Invoke();
}

void CoinManager::OnDestroy() {
  // No notification: the listeners' scene is going too.
  if (UnpaidLevelCoin() != 0) AddToStored(UnpaidLevelCoin() * multiplier);
  paidLevelCoin = levelCoin;
}

}  // namespace game
