// Playing: the window when there is one, else a headless run that prints its summary.
#include "app/cli/play_command.h"
#include "app/cli/number_range.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/balance/campaign_bot.h"
#include "app/cli/exit_codes.h"
#include "app/cli/output_file_option.h"
#include "app/cli/window_size_option.h"
#include "app/replay/replay_recorder.h"
#include "app/run/app_context.h"
#include "app/run/bot.h"
#include "app/run/game_audio.h"
#include "app/run/headless_run.h"
#include "app/run/session_end.h"
#include "app/run/window_play.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/math/random.h"
#include "game/core/Calendar.h"
#include "game/core/StoredValues.h"

namespace app {

namespace {

// A `prefs set` beside the game lets go of the folder within moments; a game that holds it on is
// another game, and this one plays on a memory store.
constexpr std::chrono::seconds kLockWait{2};

int ReportBadLevels() {
  std::fprintf(stderr, "horde-highway: %s\n", content::LevelLibrary::error().c_str());
  return exit_code::kBadData;
}

/// Opens the replay file of --record; false (with the reason printed) when it cannot be written.
bool StartRecording(engine::Engine& engine, const PlayOptions& options, bool window,
                    ReplayRecorder& recorder) {
  ReplayHeader header = ReplayRecorder::HeaderNow(engine);
  header.mode = window ? "window" : "headless";
  header.bot = window ? options.bot : (options.bot.empty() ? "steer" : options.bot);
  header.seed = options.seed;
  std::string error;
  if (recorder.Open(options.record, header, &error)) return true;
  std::fprintf(stderr, "horde-highway: %s\n", error.c_str());
  return false;
}

/// 0, or 1 with the reason when the replay could not be written whole.
int RecordingResult(const ReplayRecorder& recorder) {
  if (recorder.error().empty()) return 0;
  std::fprintf(stderr, "horde-highway: %s\n", recorder.error().c_str());
  return exit_code::kFailed;
}

/// A person plays with the mouse; with --bot the bot plays every screen in the window as the
/// campaign's player does, without shopping, and the person's clicks and keys still come through.
int PlayWindowed(engine::Engine& engine, const PlayOptions& options, ReplayRecorder* recorder) {
  WindowPlayOptions window;
  ParseSize(options.size, window.width, window.height);
  window.fullscreen = options.fullscreen;
  window.stats = options.stats;
  if (options.maxSecondsGiven) window.maxSeconds = options.maxSeconds;
  BotKind kind = BotKind::Steer;
  CampaignBot bot(engine, {.shop = false, .drive = ParseBotKind(options.bot, kind) ? kind : BotKind::Steer});
  if (!options.bot.empty()) window.input = &bot;
  window.recorder = recorder;
  engine::Random::Seed(options.seed);
  return PlayInWindow(engine, window) ? exit_code::kOk : exit_code::kNoWindow;
}

}  // namespace

CLI::App& AddPlayCommand(CLI::App& parent, PlayOptions& options) {
  CLI::App* play = parent.add_subcommand(
      "play", "Play the game in a window (headless with the bot when there is no display)");
  play->add_flag("--headless", options.headless, "Run without a window, with the bot");
  play->add_option("--bot", options.bot,
                   "Who plays: steer, person (steers, letting some gas cans go by) or idle (default: you "
                   "in a window, steer headless)")
      ->check(CLI::IsMember({"steer", "person", "idle"}));
  play->add_option("--level", options.level, "Store this level number first")
      ->check(WholeNumberIn(1, game::kMaxLevel));
  play->add_option("--seed", options.seed, "Seed of the shared random generator")->check(SeedNumber());
  play->add_option("--max-seconds", options.maxSeconds, "Stop after this much simulated time")
      ->check(NumberIn(0.1, 86400.0))
      ->each([&options](const std::string&) { options.maxSecondsGiven = true; });
  play->add_flag("--json", options.json, "Print the headless summary as one JSON object");
  play->add_flag("--audio", options.audio,
                 "Headless: play the sound through SDL's audio driver, one frame's worth per frame "
                 "(SDL_AUDIODRIVER=disk writes it to a file)");
  play->add_flag("--fullscreen", options.fullscreen, "Fill the desktop");
  AddWindowSizeOption(*play, options.size, "Window size in pixels (default 540x960)");
  play->add_flag("--stats", options.stats, "Show frame times in the window and print them");
  AddOutputFileOption(*play, "--record", options.record,
                      "Record the run to this replay file (.hhr), written as it goes; see replay");
  return *play;
}

int RunPlay(const std::string& dataDir, const PlayOptions& options) {
  AppContext context = OpenAppContext(dataDir, kLockWait);
  if (options.level > 0) {
    context.prefs->SetInt("Level", options.level);
    context.prefs->Save();
  }

  engine::Engine engine;
  engine.SetPrefs(context.prefs.get());
  content::RegisterScenes(engine);
  // A person's game: the daily chest follows the machine's calendar.
  game::Calendar::SetClock(game::Calendar::LocalDate);

  const bool record = !options.record.empty();
  // Said first when a window was wanted and none can be had, so that the summary makes sense.
  auto botInstead = [&](const char* why) {
    std::fprintf(stderr, "horde-highway: %s, so the bot is playing level %d headless\n", why,
                 game::ReadStoredInt(*context.prefs, "Level"));
  };
  if (!options.headless && !HasWindowBackend()) botInstead("this build has no window");
  if (!options.headless && HasWindowBackend() && !HasDisplay()) botInstead("no display");
  if (!options.headless && HasDisplay() && HasWindowBackend()) {
    ReplayRecorder recorder(engine);
    if (record && !StartRecording(engine, options, true, recorder)) return exit_code::kFailed;
    const int result = PlayWindowed(engine, options, record ? &recorder : nullptr);
    if (!content::LevelLibrary::error().empty()) return ReportBadLevels();
    if (result != exit_code::kNoWindow) return result != 0 ? result : RecordingResult(recorder);
    botInstead("no window could be opened");
  }

  ReplayRecorder recorder(engine);
  if (record && !StartRecording(engine, options, false, recorder)) return exit_code::kFailed;
  RunOptions run;
  ParseBotKind(options.bot.empty() ? "steer" : options.bot, run.bot);
  run.seed = options.seed;
  run.maxSeconds = options.maxSeconds;
  std::unique_ptr<GameAudio> audio;
  if (options.audio) {
    audio = std::make_unique<GameAudio>(true);
    if (!audio->open()) std::fprintf(stderr, "horde-highway: sound is off: %s\n", audio->problem().c_str());
    run.afterFrame = [&audio](float seconds) { audio->Advance(seconds); };
  }
  if (record) run.recorder = &recorder;
  RunSummary summary = RunHeadless(engine, run);
  if (record) recorder.Finish();
  audio.reset();  // plays out what is left
  EndSession(engine);
  // The loading scene reads the level files; a bad one stops the game here.
  if (!content::LevelLibrary::error().empty()) return ReportBadLevels();
  // A summary must not claim a total that never reached the disk.
  summary.saved = context.prefs->Save() && !context.prefs->SavingFails();
  std::printf("%s\n", options.json ? summary.ToJson().c_str() : summary.ToLine().c_str());
  if (!summary.saved) {
    std::fprintf(stderr, "horde-highway: the progress of this run could not be saved (%s)\n",
                 context.storeProblem.empty() ? "see the error above" : context.storeProblem.c_str());
    return exit_code::kNotSaved;
  }
  return RecordingResult(recorder);
}

}  // namespace app
