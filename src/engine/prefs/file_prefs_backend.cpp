// The preferences file backend.
#include "engine/prefs/file_prefs_backend.h"

#include "engine/log/log.h"
#include "engine/platform/data_file.h"
#include "engine/platform/file_io.h"
#include "engine/prefs/prefs_format.h"

namespace engine {

namespace fs = std::filesystem;

// Folds two kinds of failure into kUnusable: a file that ReadDataFile cannot deliver, and text
// that DecodePrefs rejects. A missing file stays a state of its own, so that Load does not treat a
// first run as corruption.
PrefsFileState ReadPrefsFile(const fs::path& file, PrefEntries* entries, std::vector<std::string>* dropped,
                             std::string* error) {
  std::string text;
  switch (ReadDataFile(file, kMaxPrefsFileBytes, &text, error)) {
    case DataFileStatus::kMissing:
      return PrefsFileState::kMissing;
    case DataFileStatus::kUnusable:
      return PrefsFileState::kUnusable;
    case DataFileStatus::kOk:
      break;
  }
  return DecodePrefs(text, entries, dropped, error) ? PrefsFileState::kLoaded : PrefsFileState::kUnusable;
}

PrefEntries FilePrefsBackend::Load() {
  // Needs the folder to be held by this process, since another writer's temporary file could still
  // be waiting for its rename.
  RemoveStaleTemporaries(file_);

  PrefEntries entries;
  std::vector<std::string> dropped;
  std::string problem;
  // A missing file takes this path too, with `entries` still empty.
  if (ReadPrefsFile(file_, &entries, &dropped, &problem) != PrefsFileState::kUnusable) {
    for (const std::string& entry : dropped)
      Log().warn("preferences: {}: {}; left out, so it reads as its default", file_.string(), entry);
    return entries;
  }

  std::string moveError;
  const fs::path aside = MoveAside(file_, ".corrupt", &moveError);
  if (aside.empty()) {
    // The unusable file is still at its path here, so the next Store that succeeds replaces it.
    Log().error("preferences: {} is unusable ({}) and could not be moved aside ({}); starting from defaults",
                file_.string(), problem, moveError);
  } else {
    Log().error("preferences: {} is unusable ({}); kept as {}; starting from defaults", file_.string(),
                problem, aside.string());
  }
  // Not `entries`: a decode that failed may have filled part of it.
  return {};
}

bool FilePrefsBackend::Store(const PrefEntries& entries, std::string* error) {
  const std::string text = EncodePrefs(entries);
  // Checked before anything touches the disk; a text of exactly the limit still passes.
  if (text.size() > kMaxPrefsFileBytes) {
    if (error) {
      *error = "the store takes " + std::to_string(text.size()) + " bytes, more than the limit of " +
               std::to_string(kMaxPrefsFileBytes) + "; " + file_.string() + " left as it was";
    }
    return false;
  }
  // Renew sets `error` itself. Without a lock the write goes ahead, as the constructor's contract
  // allows.
  if (lock_ && !lock_->Renew(error)) return false;
  return WriteFileAtomically(file_, text, error);
}

bool FilePrefsBackend::KeepBackup(std::string* error) {
  // += extends the file name without a separator: prefs.json becomes prefs.json.bak, where /=
  // would name an entry inside it.
  fs::path backup = file_;
  backup += ".bak";
  std::string bytes, problem;
  switch (ReadDataFile(file_, kMaxPrefsFileBytes, &bytes, &problem)) {
    // Nothing persisted means nothing to lose, so this counts as success.
    case DataFileStatus::kMissing:
      return true;
    case DataFileStatus::kUnusable:
      if (error)
        *error = "cannot read " + file_.string() + " to keep it as " + backup.string() + ": " + problem;
      return false;
    case DataFileStatus::kOk:
      break;
  }
  if (lock_ && !lock_->Renew(error)) return false;
  if (WriteFileAtomically(backup, bytes, &problem)) return true;
  if (error) *error = "cannot keep " + file_.string() + " as " + backup.string() + ": " + problem;
  return false;
}

bool FilePrefsBackend::KeepCopyAside(std::string_view suffix, std::string* kept, std::string* error) {
  // Cleared first, so that true with an empty `kept` tells the caller there was no file to copy.
  if (kept) kept->clear();
  std::string bytes, problem;
  switch (ReadDataFile(file_, kMaxPrefsFileBytes, &bytes, &problem)) {
    case DataFileStatus::kMissing:
      return true;
    case DataFileStatus::kUnusable:
      if (error) *error = "cannot read " + file_.string() + " to keep a copy: " + problem;
      return false;
    case DataFileStatus::kOk:
      break;
  }
  if (lock_ && !lock_->Renew(error)) return false;
  // Unlike KeepBackup, this spares earlier copies: with the suffix ".old", prefs.json.old comes
  // first, then prefs.json.2.old.
  const fs::path aside = WriteAside(file_, suffix, bytes, &problem);
  if (aside.empty()) {
    if (error) *error = "cannot keep a copy of " + file_.string() + ": " + problem;
    return false;
  }
  if (kept) *kept = aside.string();
  return true;
}

}  // namespace engine
