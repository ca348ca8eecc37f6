// Where the preferences store keeps its entries: the typed entries and the backend interface,
// with the in-memory backend used by tests and by runs without a writable data folder.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// A typed entry: int, float or string.
using PrefValue = std::variant<int, float, std::string>;
/// Entries sorted by key, so that what is written is the same for the same contents.
using PrefEntries = std::map<std::string, PrefValue, std::less<>>;

class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  /// The entries to start from; called once, by the store's constructor.
  /// Problems are handled (and logged) by the backend, which then starts empty.
  virtual PrefEntries Load() = 0;
  /// Persists all of `entries`. On failure the previous copy stays whole and `error` is set.
  virtual bool Store(const PrefEntries& entries, std::string* error) = 0;
  /// Keeps the current persisted copy as a backup (before a reset).
  virtual bool KeepBackup(std::string* error) = 0;
  /// Keeps the current persisted copy beside it under `suffix`, numbered so that an earlier copy
  /// is never replaced (NAME + suffix, NAME.2 + suffix, ...). `kept` is set to the copy's name,
  /// or to empty when nothing is persisted. False with `error` when the copy cannot be kept.
  virtual bool KeepCopyAside(std::string_view suffix, std::string* kept, std::string* error) = 0;
  /// Whether the entries outlive the process.
  virtual bool Persistent() const = 0;
  /// True for a memory backend that stands in for a data folder that could not be used.
  virtual bool StandsIn() const { return false; }
  /// A short description for messages: "memory" or the file's path.
  virtual std::string Describe() const = 0;
};

/// Keeps the stored entries in memory; `initial` is what Load returns. `standsIn` marks the
/// store of a run whose data folder could not be used, whose progress is therefore lost.
class MemoryPrefsBackend : public PrefsBackend {
 public:
  explicit MemoryPrefsBackend(PrefEntries initial = {}, bool standsIn = false)
      : stored_(std::move(initial)), standsIn_(standsIn) {}

  PrefEntries Load() override { return stored_; }
  bool Store(const PrefEntries& entries, std::string*) override {
    stored_ = entries;
    return true;
  }
  bool KeepBackup(std::string*) override { return true; }
  bool KeepCopyAside(std::string_view, std::string* kept, std::string*) override {
    if (kept) kept->clear();
    return true;
  }
  bool Persistent() const override { return false; }
  bool StandsIn() const override { return standsIn_; }
  std::string Describe() const override { return "memory"; }

  /// What the last Store call saved.
  const PrefEntries& Stored() const { return stored_; }

 private:
  PrefEntries stored_;
  bool standsIn_;
};

}  // namespace engine
