// The analytics kit: the class-level current kit, event numbering and the file backend.
#include "engine/platform/analytics.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string_view>

#include "engine/log/log.h"
#include "engine/platform/data_file.h"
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

// The number is taken before Record runs, so an event that the backend drops still uses one up: if
// event 2 is lost, the file goes from 1 to 3.
void Analytics::Report(std::string name, std::optional<int> level, const AnalyticsParams& params) {
  Record(AnalyticsEvent{nextSequence_++, std::move(name), level, params});
}

// Returns the owning pointer itself, so callers can replace or empty it. As a function-local
// static it is built on first use, whatever the order of static initialisation elsewhere.
std::unique_ptr<Analytics>& Analytics::Slot() {
  static std::unique_ptr<Analytics> current;
  return current;
}

Analytics& Analytics::Current() {
  if (!Slot()) Slot() = std::make_unique<MemoryAnalytics>();
  return *Slot();
}

// The previous kit is destroyed here, so a reference kept from an earlier Current() dangles.
// Numbering belongs to the kit and does not carry over to the new one.
Analytics& Analytics::SetCurrent(std::unique_ptr<Analytics> kit) {
  Slot() = kit ? std::move(kit) : std::make_unique<MemoryAnalytics>();
  return *Slot();
}

// Leaves the slot empty; the next Current() creates a MemoryAnalytics that counts from 1 again.
void Analytics::ResetForTests() {
  Slot().reset();
}

std::string AnalyticsEventLine(const AnalyticsEvent& event) {
  // The ordered variant writes keys in insertion order, so each line begins with "seq".
  nlohmann::ordered_json line;
  line["seq"] = event.sequence;
  line["event"] = event.name;
  if (event.level) line["level"] = *event.level;
  // Set even when there are no parameters, because EventOfLine rejects a line without a "params"
  // object.
  line["params"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : event.params) line["params"][key] = value;
  // Invalid UTF-8 in a parameter becomes U+FFFD instead of an exception.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

/// The event of one line, or nothing when the line is not a whole event.
std::optional<AnalyticsEvent> EventOfLine(std::string_view line) {
  std::optional<nlohmann::json> json = ParseJson(line, nullptr);
  if (!json || !json->is_object()) return std::nullopt;
  const auto seq = json->find("seq");
  const auto name = json->find("event");
  const auto params = json->find("params");
  // Each end() test must come before the type test on the same iterator, which would otherwise
  // dereference end().
  if (seq == json->end() || !seq->is_number_integer() || name == json->end() || !name->is_string() ||
      params == json->end() || !params->is_object())
    return std::nullopt;
  AnalyticsEvent event{seq->get<std::int64_t>(), name->get<std::string>(), std::nullopt, {}};
  for (const auto& [key, value] : params->items()) {
    if (!value.is_string()) return std::nullopt;
    event.params[key] = value.get<std::string>();
  }
  if (const auto level = json->find("level"); level != json->end()) {
    // get<int>() converts without a range check, so a level such as 2147483648 is refused first.
    if (!level->is_number_integer() || *level < INT32_MIN || *level > INT32_MAX) return std::nullopt;
    event.level = level->get<int>();
  }
  return event;
}

}  // namespace

bool ReadAnalyticsEvents(const std::filesystem::path& file, std::vector<AnalyticsEvent>* events, int* skipped,
                         std::string* error) {
  std::string text;
  const DataFileStatus status = ReadDataFile(file, kMaxAnalyticsFileBytes, &text, error);
  // On this path `events` and `skipped` keep what the caller had in them.
  if (status == DataFileStatus::kUnusable) return false;
  events->clear();
  *skipped = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    // Without a final newline `end` is npos and substr takes all that is left: "ab\ncd" gives
    // "ab", then "cd".
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // Blank lines count neither as events nor as skipped.
    if (line.empty()) continue;
    if (std::optional<AnalyticsEvent> event = EventOfLine(line))
      events->push_back(std::move(*event));
    else
      ++*skipped;
  }
  return true;
}

std::unique_ptr<FileAnalytics> FileAnalytics::InFolder(const std::filesystem::path& dataFolder) {
  return std::make_unique<FileAnalytics>(dataFolder / kFileName);
}

void FileAnalytics::Record(const AnalyticsEvent& event) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(file_, ec);
  // The size is tested before the append, so a file of 196,607 bytes still takes one whole event
  // and is renamed at the next. A symbolic link is not followed and never rotates.
  if (std::filesystem::is_regular_file(status) &&
      std::filesystem::file_size(file_, ec) >= kAnalyticsRotateBytes) {
    std::filesystem::path older = file_;
    older += ".1";
    // A rename replaces the older copy at once; if it fails the file only grows on.
    std::filesystem::rename(file_, older, ec);
    if (ec && !rotationFailing_)
      Log().warn("analytics: cannot start a new {}: {}", file_.string(), ec.message());
    rotationFailing_ = static_cast<bool>(ec);
  }
  std::string error;
  if (AppendLine(file_, AnalyticsEventLine(event), &error)) {
    // Ends the run of failures, so the next failed write is logged again.
    failing_ = false;
    return;
  }
  if (!failing_) Log().error("analytics: event '{}' not recorded: {}", event.name, error);
  failing_ = true;
}

}  // namespace engine
