// Key names: one table in the order of Key.
#include "engine/input/key_names.h"

#include <array>

namespace engine {

namespace {

// Looked up by the key's number, so the order must match Key exactly.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    // clang-format off
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "Left", "Right", "Up", "Down",
    "Space", "Enter", "Escape", "Tab", "Back",
    // clang-format on
};

// A table that is too short still compiles, with empty names at its end, and this check catches
// those. It cannot notice two names that were swapped.
constexpr bool EveryKeyNamed() {
  for (std::string_view name : kNames)
    if (name.empty()) return false;
  return true;
}
static_assert(EveryKeyNamed(), "a new key needs its name here");

}  // namespace

std::string_view KeyName(Key key) {
  const auto index = static_cast<size_t>(key);
  // Key::Count or a value beyond it gives an empty name.
  return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<Key> KeyFromName(std::string_view name) {
  // The match is exact and case-sensitive: "escape" finds nothing.
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace engine
