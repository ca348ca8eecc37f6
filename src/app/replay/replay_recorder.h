// Recording a run: an input source that passes on what another source gives and writes each
// frame's input and duration to the replay file at once, so that a crash leaves a replay that
// plays up to the frame it stopped in. Window and headless runs record the same way.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/replay/replay_file.h"
#include "app/run/input_recorder.h"
#include "engine/input/input.h"

namespace engine {
class Engine;
}

namespace app {

class ReplayRecorder : public engine::InputSource, public InputRecorder {
 public:
  explicit ReplayRecorder(engine::Engine& engine) : engine_(engine) {}
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// The header of a run on `engine` that starts now: the program's version, the screen and every
  /// stored value. The caller fills in the mode, the bot and the seed.
  static ReplayHeader HeaderNow(engine::Engine& engine);

  /// Creates (or replaces) `file` and writes the header; false with `error` when it cannot.
  bool Open(const std::filesystem::path& file, const ReplayHeader& header, std::string* error);
  /// Records what `inner` gives from now on; the recorder is then the source to give the engine.
  engine::InputSource& Wrap(engine::InputSource& inner) override;

  void Sample(uint64_t frame, engine::InputState& state) override;

  /// Writes the last line: the summary and the hash of the state now; closes the file.
  void Finish() override;
  /// Empty, or why the file could not be written (the first failure; nothing is written after it).
  const std::string& error() const { return error_; }
  uint64_t frames() const { return frames_; }

 private:
  void Write(const std::string& line);

  engine::Engine& engine_;
  engine::InputSource* inner_ = nullptr;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string error_;
  uint64_t frames_ = 0;
  uint64_t drawsAtStart_ = 0;
};

}  // namespace app
