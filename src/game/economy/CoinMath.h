// Coin arithmetic: every sum of coins goes through AddCoins, which stops at the ends of the
// 32-bit range instead of wrapping around (a full purse plus a coin stays full).
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

/// `total` + `amount`, held within the range of int.
inline int AddCoins(int total, int amount) {
  const std::int64_t sum = std::int64_t{total} + amount;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// A count shown on the way to a total, truncated toward zero; a float near the ends of the
/// range may round past them, and is held within it.
inline int CoinsFromFloat(float value) {
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace game
