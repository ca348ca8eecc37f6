// The names of the engine's keys, as tools write them to files and read them back.
#pragma once

#include <optional>
#include <string_view>

#include "engine/input/input.h"

namespace engine {

/// The key's name as written ("R", "Escape", "Digit1").
std::string_view KeyName(Key key);
/// The key of that name, or nothing for a name no key has.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
