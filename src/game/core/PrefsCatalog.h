// Every key the game keeps in the preferences store, with its type and default.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace game {

struct PrefKey {
  std::string key;
  std::variant<int, float, std::string> defaultValue;
  std::string meaning;
};

/// The known keys, in the order the command line lists them.
const std::vector<PrefKey>& KnownPrefKeys();
const PrefKey* FindPrefKey(const std::string& key);

}  // namespace game
