// The engine's log and its test capture.
#include "engine/log/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>

namespace engine {

spdlog::logger& Log() {
  // Built once, on the first call. spdlog registers the logger by name and refuses a second one of
  // the same name, so the creation must not run again.
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto created = spdlog::stderr_color_mt("engine");
    created->set_pattern("[%l] %v");
    // Debug and trace messages are dropped before they reach a sink, so a LogCapture does not see
    // them at this level.
    created->set_level(spdlog::level::info);
    return created;
  }();
  return *logger;
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
  struct Entry {
    spdlog::level::level_enum level;
    std::string text;
  };
  std::vector<Entry> entries;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The payload is only a view of the message being logged, so the text is copied to outlive the
    // call.
    entries.push_back({msg.level, std::string(msg.payload.begin(), msg.payload.end())});
  }
  void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
  Log().sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
  auto& sinks = Log().sinks();
  // Compares pointers, so it removes just this capture's sink. Captures that overlap can end in
  // any order.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<std::string> LogCapture::Lines() const {
  std::vector<std::string> lines;
  for (const auto& entry : sink_->entries) lines.push_back(entry.text);
  return lines;
}

int LogCapture::Count(spdlog::level::level_enum level) const {
  // spdlog's levels rise with severity, so counting from warn also includes errors and critical
  // lines.
  return static_cast<int>(std::count_if(sink_->entries.begin(), sink_->entries.end(),
                                        [level](const auto& entry) { return entry.level >= level; }));
}

bool LogCapture::Contains(const std::string& text) const {
  return std::any_of(sink_->entries.begin(), sink_->entries.end(),
                     [&text](const auto& entry) { return entry.text.find(text) != std::string::npos; });
}

}  // namespace engine
