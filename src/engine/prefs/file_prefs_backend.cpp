// The preferences file backend.
#include "engine/prefs/file_prefs_backend.h"

#include "engine/log/log.h"
#include "engine/platform/file_io.h"
#include "engine/prefs/prefs_format.h"

namespace engine {

namespace fs = std::filesystem;

PrefsFileState ReadPrefsFile(const fs::path& file, PrefEntries* entries, std::string* error) {
  std::string text;
  switch (ReadFileCapped(file, kMaxPrefsFileBytes, &text, error)) {
    case ReadResult::kMissing:
      return PrefsFileState::kMissing;
    case ReadResult::kTooLarge:
    case ReadResult::kError:
      return PrefsFileState::kUnusable;
    case ReadResult::kOk:
      break;
  }
  return DecodePrefs(text, entries, error) ? PrefsFileState::kLoaded : PrefsFileState::kUnusable;
}

PrefEntries FilePrefsBackend::Load() {
  std::error_code ignored;
  fs::remove(TemporaryPathFor(file_), ignored);

  PrefEntries entries;
  std::string problem;
  if (ReadPrefsFile(file_, &entries, &problem) != PrefsFileState::kUnusable) return entries;

  std::string moveError;
  const fs::path aside = MoveAside(file_, ".corrupt", &moveError);
  if (aside.empty()) {
    Log().error("preferences: {} is unusable ({}) and could not be moved aside ({}); starting from defaults",
                file_.string(), problem, moveError);
  } else {
    Log().error("preferences: {} is unusable ({}); kept as {}; starting from defaults", file_.string(),
                problem, aside.string());
  }
  return {};
}

bool FilePrefsBackend::Store(const PrefEntries& entries, std::string* error) {
  const std::string text = EncodePrefs(entries);
  if (text.size() > kMaxPrefsFileBytes) {
    if (error) {
      *error = "the store takes " + std::to_string(text.size()) + " bytes, more than the limit of " +
               std::to_string(kMaxPrefsFileBytes) + "; " + file_.string() + " left as it was";
    }
    return false;
  }
  return WriteFileAtomically(file_, text, error);
}

bool FilePrefsBackend::KeepBackup(std::string* error) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file_, ec))) return true;
  fs::path backup = file_;
  backup += ".bak";
  fs::rename(file_, backup, ec);
  if (ec) {
    if (error) *error = "cannot keep " + file_.string() + " as " + backup.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace engine
