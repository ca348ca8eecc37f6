// Showing, setting and resetting the stored game values.
#include "app/cli/prefs_command.h"
#include "app/cli/number_range.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/cli/exit_codes.h"
#include "app/run/app_context.h"
#include "game/core/PrefsCatalog.h"

namespace app {

namespace {

// The fraction of a second survives because the scaling comes before the cast: 0.25 becomes 250
// ms. The --wait check caps the value at 3600, so the result is at most 3600000.
std::chrono::milliseconds LockWait(const PrefsOptions& options) {
  return std::chrono::milliseconds(static_cast<long>(options.waitSeconds * 1000.0f));
}

// A key has no separate type field: the alternative held by its default value is its type.
// ParseValue and RunPrefsShow decide the same way, so a new type needs a branch in all three.
std::string TypeName(const game::PrefKey& entry) {
  if (std::holds_alternative<int>(entry.defaultValue)) return "int";
  if (std::holds_alternative<float>(entry.defaultValue)) return "float";
  return "string";
}

std::string KnownKeys() {
  std::string list;
  for (const auto& entry : game::KnownPrefKeys()) list += (list.empty() ? "" : ", ") + entry.key;
  return list;
}

// fmt writes the shortest text that reads back as the same float, so 0.1 shows as "0.1" and not
// with the six decimals of std::to_string.
std::string FormatFloat(float value) {
  return fmt::format("{}", value);
}

/// The text as a value of the key's type; nothing when it is not one.
std::optional<engine::PrefValue> ParseValue(const game::PrefKey& entry, const std::string& text) {
  // The whole text must be used up: "12x" stops at the x and is refused. So are "+5", a leading
  // space and a number too large for an int, since from_chars accepts none of them.
  if (std::holds_alternative<int>(entry.defaultValue)) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }
  if (std::holds_alternative<float>(entry.defaultValue)) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // For an empty text strtof leaves `end` at the start, which is also the end of the text, so
    // the second test alone would take it as 0.
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
    return value;
  }
  return text;
}

}  // namespace

CLI::App& AddPrefsCommand(CLI::App& parent, PrefsOptions& options) {
  CLI::App* prefs = parent.add_subcommand("prefs", "Show or change the stored game values");
  prefs->require_subcommand(1);
  CLI::App* show = prefs->add_subcommand("show", "Print every game value, stored or default");
  show->add_flag("--json", options.json, "Print one JSON object");
  CLI::App* set = prefs->add_subcommand("set", "Store one game value");
  set->add_option("key", options.key, "The key, for example GunIdx")->required();
  set->add_option("value", options.value, "The value, of the key's type and within its range")->required();
  CLI::App* reset = prefs->add_subcommand("reset", "Clear the store, keeping the old file as a backup");
  // Only the two writers get --wait, and they share one field; show opens no context that waits
  // for the lock.
  for (CLI::App* writer : {set, reset}) {
    writer
        ->add_option("--wait", options.waitSeconds,
                     "Seconds to wait for a running game to let go of the data folder (default 5)")
        ->check(NumberIn(0.0, 3600.0));
  }
  return *prefs;
}

// The catalog drives the listing, so a stored key that it does not know is not shown.
int RunPrefsShow(const std::string& dataDir, const PrefsOptions& options) {
  // Only reads: a store with values out of range or unreadable stays as it is on disk.
  const std::unique_ptr<engine::Preferences> read = ReadStoredValues(dataDir);
  const engine::Preferences& store = *read;
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& entry : game::KnownPrefKeys()) {
    // Asked apart from the value, because the getters return the default for a missing key: a
    // stored value equal to the default must not be marked "(default)".
    const bool stored = store.HasKey(entry.key);
    std::string text;
    // The value is kept twice: as text for the table and with its own type for JSON, so that an
    // int prints as 3 and not "3".
    nlohmann::ordered_json value;
    if (auto* i = std::get_if<int>(&entry.defaultValue)) {
      int v = store.GetInt(entry.key, *i);
      text = std::to_string(v);
      value = v;
    } else if (auto* f = std::get_if<float>(&entry.defaultValue)) {
      float v = store.GetFloat(entry.key, *f);
      text = FormatFloat(v);
      value = v;
    } else {
      std::string v = store.GetString(entry.key, std::get<std::string>(entry.defaultValue));
      text = v;
      value = v;
    }
    if (options.json) {
      json[entry.key] = {{"value", value},
                         {"type", TypeName(entry)},
                         {"stored", stored},
                         {"min", entry.min},
                         {"max", entry.max}};
    } else {
      std::printf("%-16s %-6s %-10s %-10s %s\n", entry.key.c_str(), TypeName(entry).c_str(), text.c_str(),
                  stored ? "" : "(default)", game::ValidValuesText(entry).c_str());
    }
  }
  if (options.json) std::printf("%s\n", json.dump(2).c_str());
  return 0;
}

// The key and value are checked before the folder is opened, so a typing mistake is reported at
// once and never waits for a running game. Those mistakes return kUsageError; trouble with the
// store returns 1.
int RunPrefsSet(const std::string& dataDir, const PrefsOptions& options) {
  const game::PrefKey* entry = game::FindPrefKey(options.key);
  if (!entry) {
    std::fprintf(stderr, "horde-highway: unknown key '%s'; known keys: %s\n", options.key.c_str(),
                 KnownKeys().c_str());
    return exit_code::kUsageError;
  }
  const std::optional<engine::PrefValue> value = ParseValue(*entry, options.value);
  if (!value || !game::IsValidValue(*entry, *value)) {
    std::fprintf(stderr, "horde-highway: %s takes %s, not '%s'\n", entry->key.c_str(),
                 game::ValidValuesText(*entry).c_str(), options.value.c_str());
    return exit_code::kUsageError;
  }
  // The folder's lock makes this write wait for another one; a running game keeps the lock.
  AppContext context = OpenAppContext(dataDir, LockWait(options));
  // With a store problem the context may hold a store in memory, where the value would be lost at
  // exit, so the command stops before setting anything.
  if (!context.storeProblem.empty()) {
    std::fprintf(stderr, "horde-highway: %s not stored\n", entry->key.c_str());
    return 1;
  }
  engine::Preferences& store = *context.prefs;
  // The variant holds one alternative, so at most one of these three lines stores a value.
  // ParseValue has already matched it to the key's type.
  if (auto* i = std::get_if<int>(&*value)) store.SetInt(entry->key, *i);
  if (auto* f = std::get_if<float>(&*value)) store.SetFloat(entry->key, *f);
  if (auto* text = std::get_if<std::string>(&*value)) store.SetString(entry->key, *text);
  // The setters alone are not taken as success: the confirmation below is printed only after Save
  // has reported that the write worked.
  if (!store.Save()) {
    std::fprintf(stderr, "horde-highway: could not write %s\n", store.Describe().c_str());
    return 1;
  }
  // This echoes the text as typed, not the parsed value: "007" for an int key prints as 007 though
  // 7 is stored.
  std::printf("%s = %s\n", entry->key.c_str(), options.value.c_str());
  return 0;
}

// Takes the folder's lock like set does, and gives up on a store problem before Reset is called,
// so another process's store is not cleared under it.
int RunPrefsReset(const std::string& dataDir, const PrefsOptions& options) {
  AppContext context = OpenAppContext(dataDir, LockWait(options));
  if (!context.storeProblem.empty()) {
    std::fprintf(stderr, "horde-highway: the store was not reset\n");
    return 1;
  }
  std::string error;
  if (!context.prefs->Reset(&error)) {
    std::fprintf(stderr, "horde-highway: reset failed: %s\n", error.c_str());
    return 1;
  }
  std::printf("store cleared (%s); the old file is kept as a backup\n", context.prefs->Describe().c_str());
  return 0;
}

}  // namespace app
