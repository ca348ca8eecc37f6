// The stored coin total ("Coin") and its one writer. The game manager's counts and the wallet's
// pay-out both change it, and their changes may overlap (a pay-out lands while a count runs), so
// every change adds its amount to what is stored now instead of writing a total over it.
#pragma once

namespace game::CoinTotal {

/// The stored total, read on every call; its default when none is stored.
int Stored();
/// Adds `amount` (a price when negative) to the stored total, held within the range of int.
void Add(int amount);

}  // namespace game::CoinTotal
