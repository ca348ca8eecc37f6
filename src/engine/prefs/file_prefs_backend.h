// The preferences file backend: prefs.json in the data folder, replaced atomically on every
// store; a corrupt or unreadable file is moved aside and the store starts empty.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/folder_lock.h"
#include "engine/prefs/prefs_backend.h"

namespace engine {

enum class PrefsFileState { kMissing, kLoaded, kUnusable };

/// Reads and decodes `file` without changing anything on disk. kUnusable sets `error`; entries
/// that were left out are described in `dropped` (when given).
PrefsFileState ReadPrefsFile(const std::filesystem::path& file, PrefEntries* entries,
                             std::vector<std::string>* dropped, std::string* error);

class FilePrefsBackend : public PrefsBackend {
 public:
  /// `lock` is the data folder's lock, held for the life of the backend and renewed before every
  /// write (see FolderLock::Renew): nothing is written into a folder it does not hold. Without
  /// one the caller makes sure that no other process writes the file.
  explicit FilePrefsBackend(std::filesystem::path file, std::optional<FolderLock> lock = std::nullopt)
      : file_(std::move(file)), lock_(std::move(lock)) {}

  /// Removes temporary files left by interrupted writes (never used: the old file is whole).
  /// An unusable file becomes `file` + ".corrupt" (".2.corrupt", ... if taken) with one logged
  /// error; a malformed entry is left out with one logged warning, and the others load.
  PrefEntries Load() override;
  /// Refuses (keeping the old file) a store whose text would exceed kMaxPrefsFileBytes,
  /// since it could not be read back.
  bool Store(const PrefEntries& entries, std::string* error) override;
  /// Copies the file to `file` + ".bak", replacing an older backup; nothing to do without a file.
  /// The file itself stays as it is until the next store.
  bool KeepBackup(std::string* error) override;
  /// Copies the file to `file` + `suffix` (see WriteAside).
  bool KeepCopyAside(std::string_view suffix, std::string* kept, std::string* error) override;
  bool Persistent() const override { return true; }
  std::string Describe() const override { return file_.string(); }

  const std::filesystem::path& File() const { return file_; }
  static constexpr const char* kFileName = "prefs.json";

 private:
  std::filesystem::path file_;
  std::optional<FolderLock> lock_;
};

}  // namespace engine
