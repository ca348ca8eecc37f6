// The wallet reads and writes the stored total directly.
#include "game/economy/CoinManager.h"

#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"

namespace game {

namespace {
constexpr const char* kCoinKey = "Coin";
}

int CoinManager::GetTotalCoin() const {
  return engine::Engine::Current().prefs().GetInt(kCoinKey, 0);
}

void CoinManager::UpdateCoin(int coin, bool increase, bool save) {
  if (increase) levelCoin += coin;
  if (save) engine::Engine::Current().prefs().SetInt(kCoinKey, GetTotalCoin() + coin);
  UpdateCoinText.Invoke();
}

}  // namespace game
