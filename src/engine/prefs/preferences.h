// The preferences store: typed int / float / string entries under string keys, kept by a backend
// (memory, or prefs.json in the data folder). Changes are written at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_backend.h"

namespace engine {

/// Main thread only. Reading a key that holds another type gives the default; setting a key
/// replaces its value and type. Changes mark the store dirty; FlushIfDirty (called by the engine
/// at the end of every frame) writes them. A failed write is logged once per run of failures and
/// the store stays dirty, so a later frame retries.
class Preferences {
 public:
  /// A store on `backend` (a memory backend when null), loaded at once.
  explicit Preferences(std::unique_ptr<PrefsBackend> backend = nullptr);
  /// Writes changes that are still unsaved.
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  int GetInt(std::string_view key, int def = 0) const;
  float GetFloat(std::string_view key, float def = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view def = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes now if there are unsaved changes. False when the write failed.
  bool Save();
  /// True while there are changes that have not been written.
  bool Dirty() const { return dirty_; }
  void FlushIfDirty();
  /// Empties the store and writes it, after the backend kept the persisted copy as a backup
  /// (prefs.json.bak). If the backup or the write fails, the store stays as it was, in memory and
  /// on disk. False with `error` on failure.
  bool Reset(std::string* error);
  /// Keeps the persisted copy as it is now beside it (see PrefsBackend::KeepCopyAside), before a
  /// change that drops what it holds. `kept` names the copy; empty when nothing is persisted.
  bool KeepCopyAside(std::string_view suffix, std::string* kept, std::string* error) {
    return backend_->KeepCopyAside(suffix, kept, error);
  }
  /// True while writes fail, and for a store that stands in for an unusable data folder:
  /// the progress of the run is not being kept.
  bool SavingFails() const { return failing_ || backend_->StandsIn(); }

  const PrefEntries& Entries() const { return entries_; }
  bool Persistent() const { return backend_->Persistent(); }
  /// "memory" or the file's path.
  std::string Describe() const { return backend_->Describe(); }

 private:
  template <typename T>
  const T* Find(std::string_view key) const;
  void Put(std::string_view key, PrefValue value);
  bool Write(std::string* error);

  std::unique_ptr<PrefsBackend> backend_;
  PrefEntries entries_;
  bool dirty_ = false;
  bool failing_ = false;
};

}  // namespace engine
