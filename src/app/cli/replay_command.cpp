// The replay command: read the file, play it where asked, judge it against the recording.
#include "app/cli/replay_command.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>

#include "app/cli/escaped_text.h"
#include "app/cli/exit_codes.h"
#include "app/cli/window_size_option.h"
#include "app/replay/replay_player.h"
#include "app/replay/window_replay.h"
#include "app/run/window_play.h"
#include "app/version/program_version.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"

namespace app {

namespace {

// Plays a recorded run again and measures it against its recording. RunReplay reads the file into
// a Replay, warns when another version recorded it or its end is missing, and sets up an engine on
// the store rebuilt from the recording. One ReplayPlayer then feeds that engine, in a window or in
// a headless loop, and Judge compares where the engine ended up with what was recorded. Warnings
// and errors go to stderr and the outcome to stdout, so the --json output stays parseable. A
// difference changes the exit code only under --verify.
void Warn(const Replay& replay) {
  if (replay.header.program != ProgramVersion())
    std::fprintf(stderr, "horde-highway: recorded by version %s, this is %s: it may not play the same\n",
                 Escaped(replay.header.program).c_str(), ProgramVersion());
  // A cut-off recording gets this message alone, even when it has no end either.
  if (replay.cutOff)
    std::fprintf(stderr,
                 "horde-highway: the recording's last line is cut off; it plays its %zu whole frames\n",
                 replay.frames.size());
  else if (!replay.end)
    std::fprintf(stderr,
                 "horde-highway: the recording has no end (the run did not end cleanly); it plays its "
                 "%zu frames\n",
                 replay.frames.size());
}

std::string VerdictJson(const PlaybackVerdict& verdict, bool finished) {
  // ordered_json keeps this order, and the two nulls hold their places, so a reader finds the same
  // keys whether or not a difference was found.
  nlohmann::ordered_json json = {
      {"identical", verdict.identical()},
      {"finished", finished},
      {"first_difference", nullptr},
      {"last_matched", nullptr},
      {"differences", verdict.summaryDifferences},
      {"summary", verdict.summary.ToJson()},
  };
  if (verdict.difference) {
    json["first_difference"] = verdict.difference->frame;
    json["last_matched"] = verdict.difference->lastMatched;
  }
  return json.dump();
}

}  // namespace

CLI::App& AddReplayCommand(CLI::App& parent, ReplayOptions& options) {
  CLI::App* replay = parent.add_subcommand(
      "replay", "Play a recorded run again, in a window (headless when there is no display)");
  replay->add_option("file", options.file, "The replay file (.hhr) that play --record wrote")
      ->required()
      ->type_name("FILE");
  replay->add_flag("--headless", options.headless, "Play it without a window, as fast as it goes");
  replay->add_flag("--verify", options.verify,
                   "Compare the state with the recording's; exit 1 naming the first frame that differs");
  replay->add_flag("--json", options.json, "Print the outcome as one JSON object");
  AddWindowSizeOption(*replay, options.size, "Window size in pixels (default 540x960)");
  return *replay;
}

int RunReplay(const ReplayOptions& options) {
  std::string error;
  const std::optional<Replay> replay = ReadReplayFile(options.file, &error);
  if (!replay) {
    std::fprintf(stderr, "horde-highway: %s\n", error.c_str());
    return exit_code::kBadData;
  }
  Warn(*replay);

  // The engine takes a plain pointer to this store, so the store is declared first and destroyed
  // after the engine.
  const auto store = ReplayPlayer::RecordedStore(*replay);
  engine::Engine engine;
  engine.SetPrefs(store.get());
  content::RegisterScenes(engine);
  ReplayPlayer player(engine, *replay);

  bool played = false;
  if (!options.headless && HasDisplay() && HasWindowBackend()) {
    WindowReplayOptions window;
    window.size = options.size;
    window.closeAtEnd = options.verify;
    played = ReplayInWindow(engine, player, window);
    if (!played) std::fprintf(stderr, "horde-highway: playing headless instead\n");
  }
  // Reached with --headless, without a display or window backend, and after a window attempt that
  // returned false.
  if (!played) {
    player.Begin();
    // Step does the work and returns false when there is nothing more to play; the level error is
    // tested first, so unreadable level files end the loop too.
    while (content::LevelLibrary::error().empty() && player.Step()) {
    }
    engine.input().SetSource(nullptr);
  }
  // Tested before judging, so bad level files give kBadData rather than a verdict on a run that
  // could not be played.
  if (!content::LevelLibrary::error().empty()) {
    std::fprintf(stderr, "horde-highway: %s\n", content::LevelLibrary::error().c_str());
    return exit_code::kBadData;
  }

  const PlaybackVerdict verdict = Judge(engine, *replay, player);
  const std::string outcome = player.finished()
                                  ? verdict.Describe()
                                  : fmt::format("stopped at frame {} of {}", player.played(), player.total());
  if (options.json)
    std::printf("%s\n", VerdictJson(verdict, player.finished()).c_str());
  else
    std::printf("%s\n%s\n", verdict.summary.ToLine().c_str(), outcome.c_str());
  if (!options.verify) return 0;
  // Stopping early fails --verify even when the frames played so far all matched.
  if (!player.finished()) return exit_code::kFailed;
  return verdict.identical() ? 0 : exit_code::kFailed;
}

}  // namespace app
