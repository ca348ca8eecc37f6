// The striped lock table behind the list helpers.
#include "game/kit/Extensions.h"

#include <array>
#include <cstdint>

namespace game::Extensions {

std::mutex& LockOf(const void* list) {
  static std::array<std::mutex, 32> locks;
  // Lists are at least 8-byte aligned: drop the low bits before picking a stripe.
  const auto address = reinterpret_cast<std::uintptr_t>(list);
  return locks[((address >> 4) ^ (address >> 10)) % locks.size()];
}

}  // namespace game::Extensions
