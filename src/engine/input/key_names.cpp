// Key names: one table in the order of Key.
#include "engine/input/key_names.h"

#include <array>

namespace engine {

namespace {

// Converts keys to names by index and back by linear search; an entry left out of the table would
// be an empty view, which stops the build here.
constexpr bool EveryKeyNamed() {
  for (std::string_view name : kKeyNames)
    if (name.empty()) return false;
  return true;
}
static_assert(EveryKeyNamed(), "a new key needs its name here");

}  // namespace

std::string_view KeyName(Key key) {
  const auto index = static_cast<size_t>(key);
  // Key::Count or beyond gives an empty view.
  return index < kKeyNames.size() ? kKeyNames[index] : std::string_view();
}

std::optional<Key> KeyFromName(std::string_view name) {
  for (size_t i = 0; i < kKeyNames.size(); ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace engine
