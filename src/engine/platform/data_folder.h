// The persistent data folder: where the preferences store and the event log live.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// $XDG_DATA_HOME/<name>, else ~/.local/share/<name>, unless overridden (the app's --data-dir);
/// <name> is the ProgramName. Class-level state; main thread only.
class DataFolder {
 public:
  /// The folder in force; empty when there is no override and either no program name or no home
  /// folder.
  static std::filesystem::path Path();
  /// Uses `path` from now on (made absolute, so a later change of working folder does not move it).
  static void SetOverride(const std::filesystem::path& path);
  /// Creates the folder if needed. False with `error` set when it cannot be created or is not a folder.
  static bool Ensure(std::string* error);
  static void ResetForTests();

 private:
  static std::optional<std::filesystem::path>& Override();
};

}  // namespace engine
