// Fuzzes the replay reader: any bytes are either a replay or refused with a reason; a replay that
// is read holds stored values within their ranges, and writes out line by line and reads back as
// the same replay.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/replay/replay_file.h"
#include "game/core/PrefsCatalog.h"

namespace {

// Ends in abort(), which libFuzzer reports as a crash and keeps the input for; it never returns,
// so code after a failed check can rely on that check having held.
void Fail(const char* what) {
  std::fprintf(stderr, "replay_fuzz: %s\n", what);
  std::abort();
}

bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameFrame(const app::ReplayFrame& a, const app::ReplayFrame& b) {
  const engine::InputState &x = a.input, &y = b.input;
  return SameBits(a.dt, b.dt) && SameBits(x.pointerPosition.x, y.pointerPosition.x) &&
         SameBits(x.pointerPosition.y, y.pointerPosition.y) && x.pointerHeld == y.pointerHeld &&
         x.pointerPressed == y.pointerPressed && x.pointerReleased == y.pointerReleased &&
         x.pointerVirtual == y.pointerVirtual && x.focusLost == y.focusLost && x.keysHeld == y.keysHeld &&
         x.keysPressed == y.keysPressed;
}

/// The replay's lines in the order a recorder writes them.
std::string Written(const app::Replay& replay) {
  std::string text = app::EncodeHeader(replay.header);
  size_t check = 0;
  // Runs once more than there are frames, so that checks taken after the last frame are written
  // too. With 2 frames and checks at 0 and 2, the order is header, check 0, frame 1, frame 2,
  // check 2.
  for (uint64_t frame = 0;; ++frame) {
    // The cursor only moves forward: a check out of frame order, or past the last frame, would
    // stop it and drop the rest, which the count of checks compared later would reveal.
    for (; check < replay.checks.size() && replay.checks[check].frame == frame; ++check)
      text += app::EncodeCheck(replay.checks[check]);
    if (frame == replay.frames.size()) break;
    // Frame lines are numbered from 1, so a check's number is the count of frames written before
    // it.
    text += app::EncodeFrame(frame + 1, replay.frames[frame]);
  }
  if (replay.end) text += app::EncodeEnd(*replay.end);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto replay = app::ParseReplay(text, &error);
  if (!replay) {
    if (error.empty()) Fail("refused without a reason");
    return 0;
  }
  const auto again = app::ParseReplay(Written(*replay), &error);
  if (!again) Fail("its own text does not read back");
  // Only the rewritten text has to be whole; the fuzzed input itself may be cut off and still be
  // read.
  if (again->cutOff) Fail("its own text reads as cut off");
  const app::ReplayHeader &a = replay->header, &b = again->header;
  if (a.program != b.program || a.mode != b.mode || a.bot != b.bot || a.seed != b.seed ||
      a.level != b.level || a.screenWidth != b.screenWidth || a.screenHeight != b.screenHeight ||
      a.prefs.size() != b.prefs.size())
    Fail("the header changed on the way");
  if (!game::FirstInvalidValue(a.prefs).empty()) Fail("a stored value outside its range was read");
  // Counts are compared before the loop because it indexes both lists by the first one's size.
  if (again->frames.size() != replay->frames.size()) Fail("frames were lost on the way");
  for (size_t i = 0; i < replay->frames.size(); ++i)
    if (!SameFrame(replay->frames[i], again->frames[i])) Fail("a frame changed on the way");
  if (again->checks.size() != replay->checks.size()) Fail("checks were lost on the way");
  for (size_t i = 0; i < replay->checks.size(); ++i)
    if (again->checks[i].frame != replay->checks[i].frame || again->checks[i].hash != replay->checks[i].hash)
      Fail("a check changed on the way");
  // Presence must agree first: the next line tests only the first replay's end before it
  // dereferences both.
  if (again->end.has_value() != replay->end.has_value()) Fail("the end was lost on the way");
  if (replay->end && !(again->end->summary == replay->end->summary && again->end->hash == replay->end->hash))
    Fail("the end changed on the way");
  return 0;
}
