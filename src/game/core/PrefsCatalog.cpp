// The catalogue of stored keys, made from the stored-values table, and the checks of values.
#include "game/core/PrefsCatalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/core/StoredValues.h"

namespace game {

namespace {

// Copies the stored-values table once into PrefKey entries and judges stored values against them.
// The variant alternative held by an entry's default doubles as the key's type, which the validity
// check and the message texts both go by. FirstInvalidValue only reports on a map of entries,
// while ReplaceInvalidValues removes the refused ones from a store; both word a refusal through
// InvalidValueText, so the two read alike.
std::vector<PrefKey> BuildCatalog() {
  std::vector<PrefKey> keys;
  for (const StoredValue& row : kStoredValues) {
    PrefKey entry{std::string(row.key), 0, row.min, row.max, std::string(row.meaning), {}};
    for (std::string_view choice : row.choices) entry.choices.emplace_back(choice);
    // The cast picks the variant alternative, and with it the type every later check compares
    // against. A text row's numeric default is not read: its default is the empty text.
    if (row.type == StoredType::Int)
      entry.defaultValue = static_cast<int>(row.defaultValue);
    else if (row.type == StoredType::Float)
      entry.defaultValue = static_cast<float>(row.defaultValue);
    else
      entry.defaultValue = std::string();
    keys.push_back(std::move(entry));
  }
  return keys;
}

std::string Number(double value) {
  return fmt::format("{}", static_cast<float>(value));
}

/// The value for a message; with `kind`, what kind of value it is too.
std::string ValueText(const engine::PrefValue& value, bool kind = false) {
  if (auto* i = std::get_if<int>(&value)) return (kind ? "the whole number " : "") + std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) return (kind ? "the number " : "") + fmt::format("{}", *f);
  return (kind ? "the text \"" : "\"") + std::get<std::string>(value) + "\"";
}

/// "Level holds 2147483647, but takes a whole number from 1 to 1000000".
std::string InvalidValueText(const PrefKey& entry, const engine::PrefValue& value) {
  // The kind is spelled out only on a type mismatch: a text 5 under Level reads as holding the
  // text "5", where a bare 5 would look valid.
  const bool otherKind = value.index() != entry.defaultValue.index();
  return fmt::format("{} holds {}, but takes {}", entry.key, ValueText(value, otherKind),
                     ValidValuesText(entry));
}

}  // namespace

const std::vector<PrefKey>& KnownPrefKeys() {
  // Built on the first call and never changed after, so the entry pointers that FindPrefKey and
  // ReplaceInvalidValues take from it stay valid.
  static const std::vector<PrefKey> keys = BuildCatalog();
  return keys;
}

const PrefKey* FindPrefKey(const std::string& key) {
  for (const PrefKey& entry : KnownPrefKeys())
    if (entry.key == key) return &entry;
  return nullptr;
}

bool IsValidValue(const PrefKey& entry, const engine::PrefValue& value) {
  // Has to come first: the std::get of a string below would throw on a number. It also refuses the
  // int 1 for a float key, with no conversion.
  if (value.index() != entry.defaultValue.index()) return false;
  // The comparison is made in double, which holds every int exactly, so a maximum of INT_MAX works
  // too.
  if (auto* i = std::get_if<int>(&value)) return *i >= entry.min && *i <= entry.max;
  // Floats against the ends as floats: 0.01f lies a little below the double 0.01.
  if (auto* f = std::get_if<float>(&value))
    return std::isfinite(*f) && *f >= static_cast<float>(entry.min) && *f <= static_cast<float>(entry.max);
  // One of its words, or a text of digits, each within the range.
  const std::string& text = std::get<std::string>(value);
  if (!entry.choices.empty())
    return std::find(entry.choices.begin(), entry.choices.end(), text) != entry.choices.end();
  // With BestStars' range of 0 to 3, "321" passes and "341" fails on the 4. An empty text passes,
  // as there is no character to refuse, so the default is valid.
  return std::all_of(text.begin(), text.end(),
                     [&](char c) { return c >= '0' + entry.min && c <= '0' + entry.max; });
}

std::string ValidValuesText(const PrefKey& entry) {
  if (std::holds_alternative<int>(entry.defaultValue))
    return fmt::format("a whole number from {:.0f} to {:.0f}", entry.min, entry.max);
  if (std::holds_alternative<float>(entry.defaultValue))
    return fmt::format("a number from {} to {}", Number(entry.min), Number(entry.max));
  if (!entry.choices.empty()) {
    std::string words;
    for (const std::string& choice : entry.choices)
      words += (words.empty() ? "" : ", ") + (choice.empty() ? std::string("\"\"") : choice);
    return "one of: " + words;
  }
  return fmt::format("a text of the digits {:.0f} to {:.0f}", entry.min, entry.max);
}

std::string FirstInvalidValue(const engine::PrefEntries& entries) {
  for (const PrefKey& entry : KnownPrefKeys()) {
    const auto stored = entries.find(entry.key);
    if (stored != entries.end() && !IsValidValue(entry, stored->second))
      return InvalidValueText(entry, stored->second);
  }
  return {};
}

int ReplaceInvalidValues(engine::Preferences& store) {
  // Collected first and deleted later, so that the copy below is taken while the store still holds
  // the refused values.
  std::vector<const PrefKey*> invalid;
  for (const PrefKey& entry : KnownPrefKeys()) {
    const auto stored = store.Entries().find(entry.key);
    if (stored != store.Entries().end() && !IsValidValue(entry, stored->second)) invalid.push_back(&entry);
  }
  if (invalid.empty()) return 0;
  // The next save writes the store without them: the file as it was is kept first.
  std::string kept, problem;
  const bool keptCopy = store.KeepCopyAside(kInvalidValuesSuffix, &kept, &problem);
  std::string names;
  for (const PrefKey* entry : invalid) {
    // The value is looked up and formatted before DeleteKey; afterwards find would give end(),
    // which must not be dereferenced.
    engine::Log().warn("preferences: {}; it reads as its default {}",
                       InvalidValueText(*entry, store.Entries().find(entry->key)->second),
                       ValueText(entry->defaultValue));
    names += (names.empty() ? "" : ", ") + entry->key;
    store.DeleteKey(entry->key);
  }
  const char* defaults = invalid.size() == 1 ? "its default" : "their defaults";
  // When the call succeeds but names no copy, neither summary is logged and the warnings for each
  // key stand alone.
  if (!keptCopy) {
    engine::Log().error(
        "preferences: replaced {} by {}, but the store as it was could not be kept ({}); the next "
        "save drops the old values",
        names, defaults, problem);
  } else if (!kept.empty()) {
    engine::Log().warn("preferences: replaced {} by {}; {} as it was is kept as {}", names, defaults,
                       store.Describe(), kept);
  }
  return static_cast<int>(invalid.size());
}

}  // namespace game
