// The keys and gamepad buttons of the game's actions, each stored as a key's name ("KeyPause" =
// "P", "PadPause" = "PadStart"; empty or unset: the default), with a reset, and what reads them.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/input/key_names.h"
#include "engine/locale/translate.h"

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace game {

enum class Action : uint8_t { SteerLeft, SteerRight, Pause, Restart, Confirm, Back, Count };

struct ActionInfo {
  const char* name;     // English, for the settings (Tr)
  const char* keyName;  // the stored values of its key and its pad button
  const char* padName;
  engine::Key key;  // the defaults
  engine::Key pad;
};

// clang-format off
inline constexpr ActionInfo kActions[] = {
    {engine::locale::TrMark("Steer left"), "KeySteerLeft", "PadSteerLeft", engine::Key::Left, engine::Key::PadLeft},
    {engine::locale::TrMark("Steer right"), "KeySteerRight", "PadSteerRight", engine::Key::Right, engine::Key::PadRight},
    {engine::locale::TrMark("Pause"), "KeyPause", "PadPause", engine::Key::P, engine::Key::PadStart},
    {engine::locale::TrMark("Restart"), "KeyRestart", "PadRestart", engine::Key::R, engine::Key::PadY},
    {engine::locale::TrMark("Confirm"), "KeyConfirm", "PadConfirm", engine::Key::Enter, engine::Key::PadA},
    {engine::locale::TrMark("Back"), "KeyBack", "PadBack", engine::Key::Escape, engine::Key::PadB},
};
// clang-format on
static_assert(std::size(kActions) == static_cast<size_t>(Action::Count));

/// The stored choices: "" (the default) and the names of the keyboard's keys, or of the pad's.
inline constexpr size_t kKeyboardKeyCount = static_cast<size_t>(engine::Key::PadUp);
inline constexpr auto kKeyChoices = [] {
  std::array<std::string_view, kKeyboardKeyCount + 1> choices{};
  for (size_t i = 0; i < kKeyboardKeyCount; ++i) choices[i + 1] = engine::kKeyNames[i];
  return choices;
}();
inline constexpr auto kPadChoices = [] {
  std::array<std::string_view, engine::kKeyCount - kKeyboardKeyCount + 1> choices{};
  for (size_t i = kKeyboardKeyCount; i < engine::kKeyCount; ++i)
    choices[i - kKeyboardKeyCount + 1] = engine::kKeyNames[i];
  return choices;
}();

constexpr const ActionInfo& InfoOf(Action action) {
  return kActions[static_cast<size_t>(action)];
}

/// The key (pad false) or pad button (pad true) that does `action` now.
engine::Key BoundKey(const engine::Preferences& prefs, Action action, bool pad);
/// Gives `action` that key or button; an action that had it takes `action`'s old one, so that no
/// two actions share one. A keyboard key for a pad slot (or the other way) is refused: false.
bool Bind(engine::Preferences& prefs, Action action, bool pad, engine::Key key);
/// Every key and button back to its default.
void ResetBindings(engine::Preferences& prefs);

/// True in the frame the action's key or pad button went down. Back also answers the system's
/// back button (Android's, a browser's), which cannot be taken away.
bool ActionDown(engine::Engine& engine, Action action);

/// Tells the input and the scene's event system the steering and confirming keys.
void ApplyBindings(engine::Engine& engine);

/// How a key is written on a settings button: "P", "←", "Enter", "A", "D-pad ←".
std::string KeyLabel(engine::Key key);

}  // namespace game
