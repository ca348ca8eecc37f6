// Opens the preferences store of a data folder.
#include "engine/prefs/open_preferences.h"

#include "engine/platform/file_io.h"
#include "engine/platform/folder_lock.h"
#include "engine/prefs/file_prefs_backend.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Chooses between a store on disk and one in memory. OpenPreferences creates the folder, probes it
// for writing and then takes its lock, and the first step that fails ends in MemoryStore with the
// reason. Failures from the probe onward pass the file's path along so that its entries can be
// read; earlier ones pass an empty path, which skips the read.
std::unique_ptr<Preferences> MemoryStore(const fs::path& file, std::string message, std::string* error) {
  PrefEntries saved;
  std::string ignored;
  // A failed read is not reported, since `error` carries the reason for falling back to memory.
  if (!file.empty()) ReadPrefsFile(file, &saved, nullptr, &ignored);
  if (error) *error = std::move(message);
  return std::make_unique<Preferences>(std::make_unique<MemoryPrefsBackend>(std::move(saved), true));
}

}  // namespace

std::unique_ptr<Preferences> OpenPreferences(const fs::path& dataFolder, std::string* error,
                                             std::chrono::milliseconds lockWait) {
  if (dataFolder.empty()) return MemoryStore({}, "preferences: no data folder", error);
  const fs::path file = dataFolder / FilePrefsBackend::kFileName;

  std::error_code ec;
  fs::create_directories(dataFolder, ec);
  if (ec || !fs::is_directory(dataFolder, ec)) {
    const std::string reason = ec ? ec.message() : "not a folder";
    return MemoryStore({}, "preferences: cannot create data folder " + dataFolder.string() + ": " + reason,
                       error);
  }
  std::string reason;
  if (!ProbeWritable(dataFolder, &reason)) {
    return MemoryStore(file, "preferences: data folder is not writable (" + reason + ")", error);
  }
  std::optional<FolderLock> lock = FolderLock::Acquire(dataFolder, lockWait, &reason);
  // Reading without the lock still finds a whole file, because the holder replaces it by rename.
  if (!lock) return MemoryStore(file, "preferences: " + reason, error);
  if (error) error->clear();
  return std::make_unique<Preferences>(std::make_unique<FilePrefsBackend>(file, std::move(lock)));
}

}  // namespace engine
