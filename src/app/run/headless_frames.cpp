// The headless frame loop.
#include "app/run/headless_frames.h"

#include <cmath>

#include "content/LevelLibrary.h"
#include "engine/core/engine.h"

namespace app {

// Turns a time into a count of fixed frames and plays them one by one. Rounding matters because
// the float frame length is slightly over 1/60: 2 s gives 120, where truncating would give 119.
uint64_t HeadlessFrames(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<uint64_t>(std::llround(seconds / kHeadlessFrame));
}

uint64_t RunHeadlessFrames(engine::Engine& engine, uint64_t maxFrames, const std::function<bool()>& goOn) {
  uint64_t played = 0;
  while (played < maxFrames) {
    engine.Frame(kHeadlessFrame);
    // Counted before the checks, so the frame that stops the loop is included.
    ++played;
    if (goOn && !goOn()) break;
    if (!content::LevelLibrary::error().empty()) break;
  }
  return played;
}

}  // namespace app
