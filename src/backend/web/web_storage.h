// The preferences store in the browser's localStorage: the same text as prefs.json, under one key.
// One setItem replaces the whole value or nothing, so an interrupted save never leaves half a
// store. A stored value that cannot be read is kept aside under the key plus ".corrupt" (then
// ".2.corrupt", ...) and the game starts from defaults. A tab has no folder lock: two tabs of the
// game share the store, and the one that saves last wins.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_backend.h"

namespace backend {

/// The page's localStorage, or nothing where the browser refuses it (some private modes).
class LocalStorage {
 public:
  static bool Available();
  static std::optional<std::string> Get(const std::string& key);
  /// False (the old value left as it was) when the browser refuses, for example when full.
  static bool Set(const std::string& key, const std::string& value);
  static void Remove(const std::string& key);
};

class WebPrefsBackend : public engine::PrefsBackend {
 public:
  static constexpr const char* kKey = "horde-highway/prefs.json";

  explicit WebPrefsBackend(std::string key = kKey) : key_(std::move(key)) {}

  engine::PrefEntries Load() override;
  bool Store(const engine::PrefEntries& entries, std::string* error) override;
  /// Copies the stored value to the key plus ".bak".
  bool KeepBackup(std::string* error) override;
  /// Copies the stored value to the key plus `suffix` (then ".2" plus `suffix`, ...).
  bool KeepCopyAside(std::string_view suffix, std::string* kept, std::string* error) override;
  bool Persistent() const override { return true; }
  std::string Describe() const override { return "localStorage " + key_; }

 private:
  std::string key_;
};

}  // namespace backend
