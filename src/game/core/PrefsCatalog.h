// Every key the game keeps in the preferences store (the stored-values table), with its type,
// default and range; `prefs set`, `prefs show` and the opening of the store use it.
#pragma once

#include <string>
#include <vector>

#include "engine/prefs/prefs_backend.h"

namespace engine {
class Preferences;
}

namespace game {

struct PrefKey {
  std::string key;
  /// Its type is the key's type.
  engine::PrefValue defaultValue;
  /// The valid values, both ends included; a float must also be finite. Text keys have no range.
  double min = 0.0;
  double max = 0.0;
  std::string meaning;
  /// A text key that takes one of these words (when there are any).
  std::vector<std::string> choices;
};

/// The known keys, in the order the command line lists them.
const std::vector<PrefKey>& KnownPrefKeys();
const PrefKey* FindPrefKey(const std::string& key);

/// True when `value` has the key's type and lies within its range.
bool IsValidValue(const PrefKey& entry, const engine::PrefValue& value);
/// "a whole number from -1 to 1", "a number from 0.01 to 1", "a text of the digits 0 to 3",
/// "one of: "", de, fr".
std::string ValidValuesText(const PrefKey& entry);

/// The first value among `entries` of a known key that IsValidValue refuses, described as the
/// store's warning describes it ("Level holds 2147483647, but takes a whole number from 1 to
/// 1000000"); empty when every one is valid. Unknown keys are not judged.
std::string FirstInvalidValue(const engine::PrefEntries& entries);

/// What a store with values ReplaceInvalidValues replaced is kept as, beside it, before they go:
/// prefs.json.invalid, then prefs.json.2.invalid, ... (the progress reset's prefs.json.bak is
/// another copy, and no copy replaces an earlier one).
inline constexpr const char* kInvalidValuesSuffix = ".invalid";

/// Replaces every stored value of a known key that is of another type or outside its range by
/// the key's default (the entry is removed), with one logged warning each, and keeps the rest.
/// A persisted store is first kept aside (kInvalidValuesSuffix); the log names the keys and the
/// copy. Returns how many were replaced.
int ReplaceInvalidValues(engine::Preferences& store);

}  // namespace game
