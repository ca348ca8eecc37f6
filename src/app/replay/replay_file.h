// The replay file (.hhr): everything a run needs to be played again exactly, one JSON object per
// line, written as the run goes. docs/replay-format.md describes the format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/input.h"
#include "engine/prefs/prefs_backend.h"

namespace app {

inline constexpr int kReplayFormatVersion = 1;
/// Larger files are refused: an hour of play at 60 Hz takes about 15 MB.
inline constexpr std::size_t kMaxReplayBytes = 256u * 1024 * 1024;
/// A hash of the game's state is kept after every this many frames (a second at 60 Hz).
inline constexpr uint64_t kReplayCheckEvery = 60;

/// The first line: who recorded what, from which stored values.
struct ReplayHeader {
  std::string program;            // the version of the program that recorded
  std::string mode = "headless";  // or "window"
  std::string bot;                // "steer", "idle", or empty when a person played
  uint32_t seed = 1;              // of the shared random generator, seeded right before the first scene
  int level = 1;                  // the stored level at the start (also among the stored values)
  int screenWidth = 0;            // the engine's screen in pixels, which pointer positions refer to
  int screenHeight = 0;
  engine::PrefEntries prefs;  // every stored value at the start
  int today = 0;              // the calendar's date (yyyymmdd) as the run began; 0: none
};

/// One frame: its duration as the engine took it, and what the input source gave.
struct ReplayFrame {
  float dt = 0.0f;
  engine::InputState input;
};

/// The hash of the game's state after a frame.
struct ReplayCheck {
  uint64_t frame = 0;
  uint64_t hash = 0;
};

/// What the run came to; compared field by field by `replay --verify`.
struct ReplaySummary {
  std::string state;  // the game state's name
  /// The game's level number at the end (the next one after a finish), as recordings keep it.
  int level = 0;
  int storedLevel = 0;
  int coinTotal = 0;
  int coinsCollected = 0;
  int zombiesKilled = 0;
  float fuelLeft = 0.0f;
  double simSeconds = 0.0;
  uint64_t frames = 0;
  /// The level that was played, as `play` names it; printed, not kept in the file.
  int playedLevel = 0;

  bool operator==(const ReplaySummary&) const = default;
  std::string ToLine() const;
  nlohmann::ordered_json ToJson() const;
};

/// The last line of a run that ended cleanly.
struct ReplayEnd {
  uint64_t frames = 0;
  uint64_t hash = 0;
  ReplaySummary summary;
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayFrame> frames;
  std::vector<ReplayCheck> checks;
  /// Missing when the run did not end cleanly (a crash, a killed process).
  std::optional<ReplayEnd> end;
  /// The last line was cut off in the middle; the frames before it are whole.
  bool cutOff = false;
};

/// Each gives one line, newline included.
std::string EncodeHeader(const ReplayHeader& header);
std::string EncodeFrame(uint64_t number, const ReplayFrame& frame);
std::string EncodeCheck(const ReplayCheck& check);
std::string EncodeEnd(const ReplayEnd& end);

/// Reads a replay's text. Nothing, with `error` naming the line and the field, when the text is
/// not a replay of this format version or is damaged anywhere but in a cut-off last line.
std::optional<Replay> ParseReplay(std::string_view text, std::string* error);
/// Reads and parses a file; errors start with the file's name.
std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string* error);

/// A hash as written in the file: 16 hexadecimal digits.
std::string HashText(uint64_t hash);

}  // namespace app
