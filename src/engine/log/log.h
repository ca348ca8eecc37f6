// The engine's log: one spdlog logger named "engine", with levels.
// Tests capture what is written with LogCapture.
#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The shared logger. Created on first use; writes to stderr.
spdlog::logger& Log();

/// Collects every line logged while it lives (for tests and the bot's summary checks).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// Lines logged so far, without level or time stamp.
  std::vector<std::string> Lines() const;
  /// Number of lines at or above `level`.
  int Count(spdlog::level::level_enum level) const;
  /// True when some line contains `text`.
  bool Contains(const std::string& text) const;

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace engine
