// The publisher's analytics kit: one set-up call and the mission started / completed / failed
// events, behind a small interface with a file backend (events.jsonl) and a memory backend.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using AnalyticsParams = std::map<std::string, std::string>;

/// One reported event. `sequence` counts the kit's events from 1.
struct AnalyticsEvent {
  std::int64_t sequence = 0;
  std::string name;  // "initialize", "mission_started", "mission_completed", "mission_failed"
  std::optional<int> level;
  AnalyticsParams params;
  bool operator==(const AnalyticsEvent&) const = default;
};

/// The kit. Reporting never throws and never stops the game. Main thread only.
class Analytics {
 public:
  virtual ~Analytics() = default;

  void Initialize();
  void MissionStarted(int level, const AnalyticsParams& params = {});
  void MissionCompleted(const AnalyticsParams& params = {});
  void MissionFailed(const AnalyticsParams& params = {});

  /// The kit in use; a MemoryAnalytics until SetCurrent is called.
  static Analytics& Current();
  /// Makes `kit` the current one (a fresh MemoryAnalytics when null) and returns it.
  static Analytics& SetCurrent(std::unique_ptr<Analytics> kit);
  static void ResetForTests();

 protected:
  virtual void Record(const AnalyticsEvent& event) = 0;

 private:
  void Report(std::string name, std::optional<int> level, const AnalyticsParams& params);
  static std::unique_ptr<Analytics>& Slot();

  std::int64_t nextSequence_ = 1;
};

/// Keeps the events in memory, for tests and for runs without a data folder.
class MemoryAnalytics : public Analytics {
 public:
  const std::vector<AnalyticsEvent>& Events() const { return events_; }

 protected:
  void Record(const AnalyticsEvent& event) override { events_.push_back(event); }

 private:
  std::vector<AnalyticsEvent> events_;
};

/// Appends one JSON object per line to a file:
///   {"seq":1,"event":"mission_started","level":3,"params":{"key":"value"}}
/// "level" is present only for mission_started. A failed write is logged once per run of
/// failures and the event is dropped; the sequence number still advances, so gaps show losses.
/// A file that has reached kAnalyticsRotateBytes becomes `file` + ".1" (replacing the one before)
/// and a new file begins, so the two together keep the latest events within a few hundred KiB.
class FileAnalytics : public Analytics {
 public:
  explicit FileAnalytics(std::filesystem::path file) : file_(std::move(file)) {}
  /// The kit writing to events.jsonl in `dataFolder`.
  static std::unique_ptr<FileAnalytics> InFolder(const std::filesystem::path& dataFolder);

  const std::filesystem::path& File() const { return file_; }
  static constexpr const char* kFileName = "events.jsonl";

 protected:
  void Record(const AnalyticsEvent& event) override;

 private:
  std::filesystem::path file_;
  bool failing_ = false;
  bool rotationFailing_ = false;
};

/// The JSON line FileAnalytics writes for `event` (no newline).
std::string AnalyticsEventLine(const AnalyticsEvent& event);

/// The size at which FileAnalytics starts a new file.
inline constexpr std::size_t kAnalyticsRotateBytes = 192u * 1024;

/// Files larger than this are not read back.
inline constexpr std::size_t kMaxAnalyticsFileBytes = 64u * 1024 * 1024;

/// Reads back the events of a file that FileAnalytics wrote, in file order. A line that holds no
/// event (one torn by a crash) is left out and counted in `skipped`. False with `error` when the
/// file cannot be read; a missing file holds no events.
bool ReadAnalyticsEvents(const std::filesystem::path& file, std::vector<AnalyticsEvent>* events, int* skipped,
                         std::string* error);

}  // namespace engine
