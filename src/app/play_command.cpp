// Playing: the window when there is one, else a headless run that prints its summary.
#include "app/play_command.h"

#include <cstdio>
#include <cstdlib>

#include "app/app_context.h"
#include "app/headless_run.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"

namespace app {

namespace {

constexpr int kBadData = 2;

// A variable that is set but empty counts as no display, hence the look at the first character
// after the null test.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

CLI::App& AddPlayCommand(CLI::App& parent, PlayOptions& options) {
  CLI::App* play =
      parent.add_subcommand("play", "Play the game (headless with the bot when there is no display)");
  play->add_flag("--headless", options.headless, "Run without a window, with the bot");
  play->add_option("--bot", options.bot, "Headless player: steer or idle")
      ->check(CLI::IsMember({"steer", "idle"}));
  // The range starts at 1, so 0 stays free to mean that no level was given.
  play->add_option("--level", options.level, "Store this level number first")->check(CLI::Range(1, 100000));
  play->add_option("--seed", options.seed, "Seed of the shared random generator");
  play->add_option("--max-seconds", options.maxSeconds, "Stop a headless run after this much simulated time")
      ->check(CLI::Range(0.1f, 86400.0f));
  play->add_flag("--json", options.json, "Print the summary as one JSON object");
  return *play;
}

int RunPlay(const std::string& dataDir, const PlayOptions& options) {
  AppContext context = OpenAppContext(dataDir);
  // The level goes into the stored values and is saved before the engine gets them, so it stays in
  // the store after this run.
  if (options.level > 0) {
    context.prefs->SetInt("Level", options.level);
    context.prefs->Save();
  }

  engine::Engine engine;
  // The engine gets a bare pointer to prefs that the context owns. The context is declared first
  // and so destroyed last, which keeps the pointer valid for the engine's whole life.
  engine.SetPrefs(context.prefs.get());
  content::RegisterScenes(engine);

  const bool windowed = !options.headless && HasDisplay();
  (void)windowed;  // the window backend plugs in here

  RunOptions run;
  // The result can be ignored because the option accepts just steer and idle, and its default is
  // steer.
  ParseBotKind(options.bot, run.bot);
  run.seed = options.seed;
  run.maxSeconds = options.maxSeconds;
  RunSummary summary = RunHeadless(engine, run);
  // The loading scene reads the level files; a bad one stops the game here.
  if (!content::LevelLibrary::error().empty()) {
    std::fprintf(stderr, "horde-highway: %s\n", content::LevelLibrary::error().c_str());
    return kBadData;
  }
  std::printf("%s\n", options.json ? summary.ToJson().c_str() : summary.ToLine().c_str());
  return 0;
}

}  // namespace app
