// The names of the engine's keys, as tools write them to files and read them back.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/input/input.h"

namespace engine {

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

/// Every key's name, in the order of Key.
inline constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    // clang-format off
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "Left", "Right", "Up", "Down",
    "Space", "Enter", "Escape", "Tab", "Back",
    "PadUp", "PadDown", "PadLeft", "PadRight", "PadA", "PadB", "PadX", "PadY",
    "PadLeftShoulder", "PadRightShoulder", "PadBack", "PadStart",
    // clang-format on
};

/// The key's name as written ("R", "Escape", "Digit1").
std::string_view KeyName(Key key);
/// The key of that name, or nothing for a name no key has.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
