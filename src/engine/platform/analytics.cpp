// The analytics kit: the class-level current kit, event numbering and the file backend.
#include "engine/platform/analytics.h"

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/platform/file_io.h"

namespace engine {

void Analytics::Initialize() {
  Report("initialize", std::nullopt, {});
}

void Analytics::MissionStarted(int level, const AnalyticsParams& params) {
  Report("mission_started", level, params);
}

void Analytics::MissionCompleted(const AnalyticsParams& params) {
  Report("mission_completed", std::nullopt, params);
}

void Analytics::MissionFailed(const AnalyticsParams& params) {
  Report("mission_failed", std::nullopt, params);
}

void Analytics::Report(std::string name, std::optional<int> level, const AnalyticsParams& params) {
  Record(AnalyticsEvent{nextSequence_++, std::move(name), level, params});
}

std::unique_ptr<Analytics>& Analytics::Slot() {
  static std::unique_ptr<Analytics> current;
  return current;
}

Analytics& Analytics::Current() {
  if (!Slot()) Slot() = std::make_unique<MemoryAnalytics>();
  return *Slot();
}

Analytics& Analytics::SetCurrent(std::unique_ptr<Analytics> kit) {
  Slot() = kit ? std::move(kit) : std::make_unique<MemoryAnalytics>();
  return *Slot();
}

void Analytics::ResetForTests() {
  Slot().reset();
}

std::string AnalyticsEventLine(const AnalyticsEvent& event) {
  nlohmann::ordered_json line;
  line["seq"] = event.sequence;
  line["event"] = event.name;
  if (event.level) line["level"] = *event.level;
  line["params"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : event.params) line["params"][key] = value;
  // Invalid UTF-8 in a parameter becomes U+FFFD instead of an exception.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::unique_ptr<FileAnalytics> FileAnalytics::InFolder(const std::filesystem::path& dataFolder) {
  return std::make_unique<FileAnalytics>(dataFolder / kFileName);
}

void FileAnalytics::Record(const AnalyticsEvent& event) {
  std::string error;
  if (AppendLine(file_, AnalyticsEventLine(event), &error)) {
    failing_ = false;
    return;
  }
  if (!failing_) Log().error("analytics: event '{}' not recorded: {}", event.name, error);
  failing_ = true;
}

}  // namespace engine
