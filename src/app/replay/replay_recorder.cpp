// The recorder: a line per frame, a hash every kReplayCheckEvery frames, flushed as it goes.
#include "app/replay/replay_recorder.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/replay/state_hash.h"
#include "app/version/program_version.h"
#include "engine/core/engine.h"
#include "engine/math/random.h"
#include "engine/platform/file_io.h"
#include "engine/prefs/preferences.h"
#include "game/core/Calendar.h"
#include "game/core/StoredValues.h"

namespace app {

ReplayRecorder::~ReplayRecorder() {
  if (file_) std::fclose(file_);
}

ReplayHeader ReplayRecorder::HeaderNow(engine::Engine& engine) {
  ReplayHeader header;
  header.program = ProgramVersion();
  header.level = game::ReadStoredInt(engine.prefs(), "Level");
  header.screenWidth = engine.screen().width;
  header.screenHeight = engine.screen().height;
  header.prefs = engine.prefs().Entries();
  header.today = game::Calendar::Today();
  return header;
}

bool ReplayRecorder::Open(const std::filesystem::path& file, const ReplayHeader& header, std::string* error) {
  path_ = file.string();
  // Never waits on a FIFO or writes into a device that took the file's place.
  std::string problem, ignored;
  engine::FileDescriptor fd;
  if (engine::IsRegularOrMissing(file, &problem)) {
    fd = engine::OpenRegularFile(file, O_WRONLY | O_CREAT, &ignored);
    if (fd.valid() && ::ftruncate(fd.get(), 0) == 0) file_ = ::fdopen(fd.get(), "wb");
    if (!file_) problem = std::strerror(errno);
  }
  if (!file_) {
    if (error) *error = fmt::format("cannot write the replay {}: {}", path_, problem);
    return false;
  }
  fd.Release();  // the stream owns it now
  Write(EncodeHeader(header));
  if (!error_.empty() && error) *error = error_;
  return error_.empty();
}

engine::InputSource& ReplayRecorder::Wrap(engine::InputSource& inner) {
  inner_ = &inner;
  // The run begins now: the random stream counts from here, as it will in the playback.
  drawsAtStart_ = engine::Random::Draws();
  return *this;
}

void ReplayRecorder::Sample(uint64_t frame, engine::InputState& state) {
  if (inner_) inner_->Sample(frame, state);
  // The state now is the state after the last frame: its hash goes in before the next frame.
  if (frames_ > 0 && frames_ % kReplayCheckEvery == 0)
    Write(EncodeCheck({frames_, HashGameState(engine_, drawsAtStart_)}));
  ++frames_;
  Write(EncodeFrame(frames_, {engine_.time().deltaTime(), state}));
}

void ReplayRecorder::Finish() {
  if (!file_) return;
  Write(EncodeEnd({frames_, HashGameState(engine_, drawsAtStart_), SummarizeGameState(engine_)}));
  if (std::fclose(file_) != 0 && error_.empty())
    error_ = fmt::format("cannot write the replay {}: {}", path_, std::strerror(errno));
  file_ = nullptr;
}

void ReplayRecorder::Write(const std::string& line) {
  if (!file_ || !error_.empty()) return;
  // Flushed line by line: what a crash leaves behind is whole up to its last frame.
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0)
    error_ = fmt::format("cannot write the replay {}: {}", path_, std::strerror(errno));
}

}  // namespace app
