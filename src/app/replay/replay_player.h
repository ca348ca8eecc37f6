// Playing a replay back: the engine gets the recorded frame durations and, through a scripted
// source, the recorded input; at every recorded check the state's hash is compared.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/replay_file.h"
#include "engine/input/input.h"
#include "engine/prefs/preferences.h"

namespace engine {
class Engine;
}

namespace app {

/// Where a playback first left the recording.
struct ReplayDifference {
  uint64_t frame = 0;        // the first checked frame whose state differs
  uint64_t lastMatched = 0;  // the last checked frame that still matched (0: none)
};

class ReplayPlayer : public engine::InputSource {
 public:
  ReplayPlayer(engine::Engine& engine, const Replay& replay);

  /// A memory store holding the recorded values: a replay never touches the saved progress.
  static std::unique_ptr<engine::Preferences> RecordedStore(const Replay& replay);
  /// Gives `engine` (scenes registered, the recorded store set) the recorded screen, seeds the
  /// random stream, becomes its input source and loads the first scene, as the recording began.
  void Begin();
  /// Plays the next recorded frame; false when there is none left.
  bool Step();
  bool finished() const { return played_ >= replay_.frames.size(); }
  /// The duration of the frame Step would play (0 when finished).
  float nextDuration() const { return finished() ? 0.0f : replay_.frames[played_].dt; }
  uint64_t played() const { return played_; }
  uint64_t total() const { return replay_.frames.size(); }
  /// Simulated seconds of the frames played so far and of the whole recording.
  double playedSeconds() const { return playedSeconds_; }
  double totalSeconds() const { return totalSeconds_; }

  /// The first check that did not match, once one has been passed.
  const std::optional<ReplayDifference>& difference() const { return difference_; }
  /// The hash of the game's state now, counted as the recorder counted it.
  uint64_t HashNow() const;

  void Sample(uint64_t frame, engine::InputState& state) override;

 private:
  void Check();

  engine::Engine& engine_;
  const Replay& replay_;
  uint64_t played_ = 0;
  size_t nextCheck_ = 0;
  uint64_t lastMatched_ = 0;
  double playedSeconds_ = 0.0;
  double totalSeconds_ = 0.0;
  uint64_t drawsAtStart_ = 0;
  std::optional<ReplayDifference> difference_;
};

/// What a whole playback came to, and how it compares with the recording.
struct PlaybackVerdict {
  ReplaySummary summary;
  uint64_t hash = 0;
  std::optional<ReplayDifference> difference;
  /// "field: recorded X, replayed Y" for each field of the summary that differs.
  std::vector<std::string> summaryDifferences;
  bool hashDiffers = false;
  /// The recording has an end to compare with.
  bool hasEnd = false;

  bool identical() const { return !difference && summaryDifferences.empty() && !hashDiffers; }
  /// One line: identical, or the first frame where the state differs.
  std::string Describe() const;
};

/// Compares the state after the last frame with the recording's end.
PlaybackVerdict Judge(engine::Engine& engine, const Replay& replay, const ReplayPlayer& player);

}  // namespace app
