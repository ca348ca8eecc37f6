// Playback: recorded durations into Engine::Frame, recorded input out of Sample, hashes compared.
#include "app/replay/replay_player.h"

#include <fmt/format.h>

#include "app/replay/state_hash.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/math/random.h"
#include "game/core/Calendar.h"

namespace app {

namespace {

// Both sides must have the same type, and equality is exact: there is no tolerance, so the
// smallest drift in a field is reported.
template <typename T>
void Compare(std::vector<std::string>& out, const char* field, const T& recorded, const T& replayed) {
  if (recorded != replayed)
    out.push_back(fmt::format("{}: recorded {}, replayed {}", field, recorded, replayed));
}

}  // namespace

// Both arguments are kept by reference, so the engine and the replay must outlive the player.
ReplayPlayer::ReplayPlayer(engine::Engine& engine, const Replay& replay) : engine_(engine), replay_(replay) {
  // Summed in the same order and type as playedSeconds_ in Sample, so the two are equal once the
  // last frame has played.
  for (const ReplayFrame& frame : replay.frames) totalSeconds_ += frame.dt;
}

std::unique_ptr<engine::Preferences> ReplayPlayer::RecordedStore(const Replay& replay) {
  return std::make_unique<engine::Preferences>(
      std::make_unique<engine::MemoryPrefsBackend>(replay.header.prefs));
}

void ReplayPlayer::Begin() {
  engine_.screen().width = replay_.header.screenWidth;
  engine_.screen().height = replay_.header.screenHeight;
  engine::Random::Seed(replay_.header.seed);
  // The day the run was played on: what was offered once a day is offered again.
  game::Calendar::SetToday(replay_.header.today);
  // Read after seeding and before the scene loads: draws made by the loading belong to the run and
  // count in every hash.
  drawsAtStart_ = engine::Random::Draws();
  engine_.input().SetSource(this);
  engine_.scenes().LoadScene(content::kLoadingSceneIndex);
}

bool ReplayPlayer::Step() {
  if (finished()) return false;
  // Step does not move played_ itself. The engine asks its source for input during the frame, and
  // Sample takes the entry at the same index and then moves on, so duration and input stay paired.
  engine_.Frame(replay_.frames[played_].dt);
  return true;
}

void ReplayPlayer::Sample(uint64_t, engine::InputState& state) {
  if (finished()) return;
  // Must run before played_ goes up, while played_ still equals the number of frames completed. A
  // check recorded for frame 60 is compared when played_ is 60, just before the 61st frame gets
  // its input.
  Check();
  const ReplayFrame& frame = replay_.frames[played_];
  state = frame.input;
  playedSeconds_ += frame.dt;
  ++played_;
}

// Called where the recorder took its hashes: at the start of the frame after the checked one.
void ReplayPlayer::Check() {
  // Only the check at nextCheck_ is looked at, so the checks must be in ascending frame order.
  if (nextCheck_ >= replay_.checks.size() || replay_.checks[nextCheck_].frame != played_) return;
  const ReplayCheck& check = replay_.checks[nextCheck_++];
  // Later checks are still consumed but no longer hashed, so the first difference stands. A match
  // at 60 and a mismatch at 120 give {120, 60}, whatever follows.
  if (difference_) return;
  if (HashNow() == check.hash)
    lastMatched_ = check.frame;
  else
    difference_ = ReplayDifference{check.frame, lastMatched_};
}

uint64_t ReplayPlayer::HashNow() const {
  return HashGameState(engine_, drawsAtStart_);
}

PlaybackVerdict Judge(engine::Engine& engine, const Replay& replay, const ReplayPlayer& player) {
  PlaybackVerdict verdict;
  verdict.summary = SummarizeGameState(engine);
  // Taken from the engine as it is now, so Judge belongs after the last Step and before anything
  // else changes the state.
  verdict.hash = player.HashNow();
  verdict.difference = player.difference();
  // Without an end only the checks passed on the way can show a difference; hasEnd stays false so
  // that Describe can say so.
  if (!replay.end) return verdict;
  verdict.hasEnd = true;
  const ReplaySummary& recorded = replay.end->summary;
  const ReplaySummary& replayed = verdict.summary;
  auto& out = verdict.summaryDifferences;
  Compare(out, "state", recorded.state, replayed.state);
  Compare(out, "level", recorded.level, replayed.level);
  Compare(out, "stored_level", recorded.storedLevel, replayed.storedLevel);
  Compare(out, "coin_total", recorded.coinTotal, replayed.coinTotal);
  Compare(out, "coins_collected", recorded.coinsCollected, replayed.coinsCollected);
  Compare(out, "zombies_killed", recorded.zombiesKilled, replayed.zombiesKilled);
  Compare(out, "fuel_left", recorded.fuelLeft, replayed.fuelLeft);
  Compare(out, "sim_seconds", recorded.simSeconds, replayed.simSeconds);
  Compare(out, "frames", recorded.frames, replayed.frames);
  // The hash also covers places and random draws, so it can differ while every summary field
  // agrees.
  verdict.hashDiffers = replay.end->hash != verdict.hash;
  // The end is the last check: a state that first differs there differs at the last frame.
  if (!verdict.difference && (verdict.hashDiffers || !out.empty()))
    verdict.difference =
        ReplayDifference{replay.end->frames, replay.checks.empty() ? 0 : replay.checks.back().frame};
  return verdict;
}

std::string PlaybackVerdict::Describe() const {
  // Comes before the test for an end, so a recording that broke off still reports a check that
  // failed.
  if (difference) {
    const std::string matched = difference->lastMatched > 0
                                    ? fmt::format("it still matched at frame {}", difference->lastMatched)
                                    : "no earlier check matched";
    std::string line =
        fmt::format("the state differs from the recording at frame {} ({})", difference->frame, matched);
    for (const std::string& field : summaryDifferences) line += "; " + field;
    return line;
  }
  if (!hasEnd)
    return fmt::format(
        "every check matched up to frame {}; the recording has no end to compare with (the run "
        "did not end cleanly)",
        summary.frames);
  return fmt::format("identical to the recording ({} frames)", summary.frames);
}

}  // namespace app
