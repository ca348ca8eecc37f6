// The stored coin total, written only here.
#include "game/economy/CoinTotal.h"

#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"
#include "game/core/Data.h"
#include "game/core/StoredValues.h"
#include "game/economy/CoinMath.h"

namespace game::CoinTotal {

// Reads and changes the coin total in the current engine's preferences.
int Stored() {
  return ReadStoredInt(engine::Engine::Current().prefs(), Data::Coin);
}

void Add(int amount) {
  // Returning here keeps a zero amount from creating an entry for a total never stored.
  if (amount == 0) return;
  engine::Engine::Current().prefs().SetInt(DataKey(Data::Coin), AddCoins(Stored(), amount));
}

}  // namespace game::CoinTotal
