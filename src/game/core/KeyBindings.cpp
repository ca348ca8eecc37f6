// The stored key maps.
#include "game/core/KeyBindings.h"

#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/event_system.h"

namespace game {

namespace {

// Picks which of the action's two stored entries to use, so the keyboard and pad bindings are kept
// apart. InfoOf indexes the table directly, so Action::Count must not be passed.
const char* StoredName(Action action, bool pad) {
  return pad ? InfoOf(action).padName : InfoOf(action).keyName;
}

}  // namespace

// Resolves the binding on each call from the store, with the table's default as fallback, so a
// changed entry counts from the next call.
engine::Key BoundKey(const engine::Preferences& prefs, Action action, bool pad) {
  const ActionInfo& info = InfoOf(action);
  const std::string stored = prefs.GetString(StoredName(action, pad));
  const std::optional<engine::Key> key = engine::KeyFromName(stored);
  // A name that is unknown, or that belongs to the other device (a pad button stored in a keyboard
  // slot), falls through to the default.
  if (key && engine::IsPadButton(*key) == pad) return *key;
  return pad ? info.pad : info.key;
}

bool Bind(engine::Preferences& prefs, Action action, bool pad, engine::Key key) {
  if (engine::IsPadButton(key) != pad || key == engine::Key::Count) return false;
  // Read before any write, because the action that loses the key receives this one.
  const engine::Key old = BoundKey(prefs, action, pad);
  // Binding Pause to R with the defaults in place stores "P" under KeyRestart, then "R" under
  // KeyPause. Actions are compared by their resolved keys, so one that still rests on its default
  // is found too.
  for (size_t i = 0; i < std::size(kActions); ++i) {
    const auto other = static_cast<Action>(i);
    if (other != action && BoundKey(prefs, other, pad) == key)
      prefs.SetString(StoredName(other, pad), engine::KeyName(old));
  }
  prefs.SetString(StoredName(action, pad), engine::KeyName(key));
  return true;
}

// Deletes the entries instead of writing the defaults, which leaves BoundKey to fall back to the
// table. The steering and confirm keys handed over earlier need ApplyBindings again.
void ResetBindings(engine::Preferences& prefs) {
  for (const ActionInfo& info : kActions) {
    prefs.DeleteKey(info.keyName);
    prefs.DeleteKey(info.padName);
  }
}

bool ActionDown(engine::Engine& engine, Action action) {
  const engine::Input& in = engine.input();
  const engine::Preferences& prefs = engine.prefs();
  if (in.GetKeyDown(BoundKey(prefs, action, false)) || in.GetKeyDown(BoundKey(prefs, action, true)))
    return true;
  // Checked apart from the bindings, so the system's back key works whatever Back is bound to.
  return action == Action::Back && in.GetKeyDown(engine::Key::Back);
}

// Hands over keys resolved at this moment, unlike ActionDown, which looks them up at each call.
// Bind and ResetBindings do not call this, so their callers must for a new steering or confirm key
// to take effect.
void ApplyBindings(engine::Engine& engine) {
  const engine::Preferences& prefs = engine.prefs();
  engine.input().SetSteerKeys(
      {BoundKey(prefs, Action::SteerLeft, false), BoundKey(prefs, Action::SteerLeft, true)},
      {BoundKey(prefs, Action::SteerRight, false), BoundKey(prefs, Action::SteerRight, true)});
  if (engine::EventSystem* events = engine::EventSystem::current())
    events->SetSubmitKeys({BoundKey(prefs, Action::Confirm, false), BoundKey(prefs, Action::Confirm, true)});
}

std::string KeyLabel(engine::Key key) {
  using engine::Key;
  switch (key) {
    case Key::Left:
      return "\u2190";
    case Key::Right:
      return "\u2192";
    case Key::Up:
      return "\u2191";
    case Key::Down:
      return "\u2193";
    // The signs keyboards print on these keys.
    case Key::Space:
      return "\u2423";
    case Key::Enter:
      return "\u21b5";
    case Key::Escape:
      return "Esc";
    case Key::Tab:
      return "\u21e5";
    case Key::Back:
      return "\u232b";
    // The d-pad as a cross with the direction.
    case Key::PadUp:
      return "\u271a \u2191";
    case Key::PadDown:
      return "\u271a \u2193";
    case Key::PadLeft:
      return "\u271a \u2190";
    case Key::PadRight:
      return "\u271a \u2192";
    case Key::PadA:
      return "A";
    case Key::PadB:
      return "B";
    case Key::PadX:
      return "X";
    case Key::PadY:
      return "Y";
    case Key::PadLeftShoulder:
      return "LB";
    case Key::PadRightShoulder:
      return "RB";
    case Key::PadBack:
      return "Select";
    case Key::PadStart:
      return "Start";
    default:
      break;
  }
  // Keys without a case above show their stored name, so a key added to the engine still gets a
  // label.
  const std::string_view name = engine::KeyName(key);
  // Letters as they are; "Digit7" as 7.
  return std::string(name.starts_with("Digit") ? name.substr(5) : name);
}

}  // namespace game
