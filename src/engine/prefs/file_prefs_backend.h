// The preferences file backend: prefs.json in the data folder, replaced atomically on every
// store; a corrupt or unreadable file is moved aside and the store starts empty.
#pragma once

#include <filesystem>

#include "engine/prefs/prefs_backend.h"

namespace engine {

enum class PrefsFileState { kMissing, kLoaded, kUnusable };

/// Reads and decodes `file` without changing anything on disk. kUnusable sets `error`.
PrefsFileState ReadPrefsFile(const std::filesystem::path& file, PrefEntries* entries, std::string* error);

class FilePrefsBackend : public PrefsBackend {
 public:
  explicit FilePrefsBackend(std::filesystem::path file) : file_(std::move(file)) {}

  /// Removes a temporary file left by an interrupted write (never used: the old file is whole).
  /// An unusable file becomes `file` + ".corrupt" (".2.corrupt", ... if taken) with one logged error.
  PrefEntries Load() override;
  /// Refuses (keeping the old file) a store whose text would exceed kMaxPrefsFileBytes,
  /// since it could not be read back.
  bool Store(const PrefEntries& entries, std::string* error) override;
  /// Renames the file to `file` + ".bak", replacing an older backup; nothing to do without a file.
  bool KeepBackup(std::string* error) override;
  bool Persistent() const override { return true; }
  std::string Describe() const override { return file_.string(); }

  const std::filesystem::path& File() const { return file_; }
  static constexpr const char* kFileName = "prefs.json";

 private:
  std::filesystem::path file_;
};

}  // namespace engine
