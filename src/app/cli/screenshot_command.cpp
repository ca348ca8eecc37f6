// Offscreen screenshots: a hidden window, fixed 60 Hz frames, the bot pressing play, one PNG.
#include "app/cli/screenshot_command.h"
#include "app/cli/number_range.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/balance/campaign_bot.h"
#include "app/cli/exit_codes.h"
#include "app/cli/output_file_option.h"
#include "app/cli/window_size_option.h"
#include "app/run/bot.h"
#include "app/run/headless_frames.h"
#include "app/run/window_play.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "content/Skins.h"
#include "content/UiLayout.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/math/random.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/file_prefs_backend.h"
#include "engine/prefs/preferences.h"
#include "game/core/Calendar.h"
#include "game/core/GameManager.h"
#include "game/core/Languages.h"
#include "game/core/PauseManager.h"
#include "game/core/PrefsCatalog.h"
#include "game/core/Settings.h"
#include "game/core/StoredValues.h"
#include "game/presentation/SkinManager.h"
#include "game/ui/DailyChest.h"
#include "game/ui/Garage.h"
#include "game/ui/LevelCompletePanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/vehicle/Vehicles.h"

#if HORDE_HAS_WINDOW
#include "backend/sdl/window.h"
#endif

namespace app {

// Simulates the game in a hidden window and saves its last frame as a PNG. AddScreenshotCommand
// fills ScreenshotOptions, and RunScreenshot lays them over an in-memory store, picks who gives
// the input and loads the first scene. It then runs frames until the screen, chest or garage page
// asked for is up, runs the --at stretch, opens a menu if one was named, and only then renders.
// Shows, OpenDailyChest and PageGarage are polled during the wait, and the latter two also act on
// the game.
CLI::App& AddScreenshotCommand(CLI::App& parent, ScreenshotOptions& options) {
  CLI::App* shot =
      parent.add_subcommand("screenshot", "Play offscreen for a while and save the picture as a PNG");
  AddOutputFileOption(*shot, "--out", options.out, "The PNG file to write")->required();
  AddWindowSizeOption(*shot, options.size, "Picture size in pixels (default 540x960)");
  // The callback records that the option was typed: `--level 1` equals the default, so the value
  // alone could not tell the two apart.
  shot->add_option("--level", options.level, "Level to play (default 1, or the stored one of --data-dir)")
      ->check(WholeNumberIn(1, game::kMaxLevel))
      ->each([&options](const std::string&) { options.levelGiven = true; });
  shot->add_option("--at", options.at, "Seconds of simulated time before the picture (default 2)")
      ->check(NumberIn(0.0, 3600.0));
  shot->add_flag("--press-play", options.pressPlay, "Press the play button as soon as it shows, then drive");
  shot->add_option("--bot", options.bot, "Who drives after --press-play: steer or idle")
      ->check(CLI::IsMember({"steer", "idle"}));
  shot->add_flag("--campaign", options.campaign,
                 "Let the campaign's bot play: buy upgrades, drive, open chests, continue");
  shot->add_option("--after", options.after, "Count --at from the first frame of this screen")
      ->check(CLI::IsMember({"chest-room", "chest-room-end", "pay-out"}));
  shot->add_option("--coins", options.coins, "Coins to start with (default 0, or the stored total)")
      ->check(WholeNumberIn(0, 1000000000))
      ->each([&options](const std::string&) { options.coinsGiven = true; });
  shot->add_option("--seed", options.seed, "Seed of the shared random generator")->check(SeedNumber());
  const int lastSkin = static_cast<int>(content::GameSkins().size()) - 1;
  shot->add_option("--skin", options.skin,
                   "The skin to show, 0 to " + std::to_string(lastSkin) + " (default 0, or the stored one)")
      ->check(WholeNumberIn(0, lastSkin))
      ->each([&options](const std::string&) { options.skinGiven = true; });
  shot->add_option("--menu", options.menu,
                   "Then open a menu: pause (in play), settings, or the settings' access or controls page")
      ->check(CLI::IsMember({"pause", "settings", "access", "controls"}));
  std::vector<std::string> languages;
  for (const game::LanguageInfo& language : game::kLanguages) languages.emplace_back(language.code);
  shot->add_option("--lang", options.language, "The language of the screens (default: the system's)")
      ->check(CLI::IsMember(languages));
  shot->add_option("--text-size", options.textSize, "The text size in percent: 100, 125 or 150")
      ->check(CLI::IsMember({100, 125, 150}));
  const int lastVehicle = game::kVehicleCount - 1;
  shot->add_option("--vehicle", options.vehicle,
                   "The vehicle owned and driven, 0 to " + std::to_string(lastVehicle) +
                       " (default 0, or the stored one)")
      ->check(WholeNumberIn(0, lastVehicle))
      ->each([&options](const std::string&) { options.vehicleGiven = true; });
  shot->add_option("--garage", options.garage,
                   "Page the home screen's garage to this vehicle as soon as it shows, then count --at")
      ->check(WholeNumberIn(0, lastVehicle));
  shot->add_option("--today", options.today, "The calendar's date as yyyymmdd (default none: no daily chest)")
      ->check(WholeNumberIn(19700101, 99991231));
  // The daily chest needs a date, so the parser rejects this flag without --today.
  shot->add_flag("--daily-chest", options.dailyChest,
                 "Open the daily chest on the home screen, then count --at")
      ->needs(shot->get_option("--today"));
  return *shot;
}

#if HORDE_HAS_WINDOW

namespace {

// How long the game may take to reach the screen of --after.
constexpr double kReachSeconds = 600.0;

/// Whether the screen named by --after is up.
bool Shows(engine::Engine& engine, const std::string& screen) {
  // Each test looks at the live scene, so it may be asked again after every frame. An empty name
  // falls through to true, which means no waiting.
  if (screen == "chest-room") return engine.scene().Find("ChestPanel") != nullptr;
  // Every key used, the extra ones too, and only the way on shown.
  if (screen == "chest-room-end")
    return engine.scene().Find("ChestPanel") && engine.scene().Find(content::kNoThanksButtonName) &&
           !engine.scene().Find(content::kExtraKeysButtonName);
  if (screen == "pay-out") {
    // The card being in the scene is not enough; the screen counts as shown once earned() holds as
    // well.
    auto* card = engine.scene().FindObjectOfType<game::LevelCompletePanel>();
    return card && card->earned();
  }
  return true;
}

/// Opens the daily chest once its button shows; true once it has.
bool OpenDailyChest(engine::Engine& engine) {
  auto* daily = engine.scene().FindObjectOfType<game::DailyChest>();
  // A missing or inactive button means not yet, and the caller asks again on a later frame.
  if (!daily || !daily->button || !daily->button->activeSelf()) return false;
  daily->Open();
  return true;
}

/// Pages the home screen's garage to `vehicle` once it can page; true once it shows it.
bool PageGarage(engine::Engine& engine, int vehicle) {
  auto* garage = engine.scene().FindObjectOfType<game::Garage>();
  if (!garage || !garage->started() || !game::GameManager::IsStart()) return false;
  // The turn limit ends the loop even if paging never arrives at `vehicle`; the comparison below
  // then reports false and the caller tries again.
  for (int turn = 0; turn < game::kVehicleCount && garage->shown() != vehicle; ++turn) garage->Page(1);
  return garage->shown() == vehicle;
}

}  // namespace

int RunScreenshot(const std::string& dataDir, const ScreenshotOptions& options) {
  // The game's data file goes where --data-dir says, like every other command's, and the picture
  // shows the progress stored there; in memory, so that a picture never touches the saved game.
  engine::PrefEntries stored;
  if (!dataDir.empty()) {
    engine::DataFolder::SetOverride(dataDir);
    std::string problem;
    const auto file = std::filesystem::path(dataDir) / engine::FilePrefsBackend::kFileName;
    // An unusable file is only a warning: the run goes on and still ends in a picture.
    if (engine::ReadPrefsFile(file, &stored, nullptr, &problem) == engine::PrefsFileState::kUnusable)
      std::fprintf(stderr, "horde-highway: %s; the picture starts from defaults\n", problem.c_str());
  }
  engine::Preferences prefs(std::make_unique<engine::MemoryPrefsBackend>(stored));
  game::ReplaceInvalidValues(prefs);
  const bool fresh = dataDir.empty();
  // Without a data folder the store is empty, so the defaults are written too. With one, a stored
  // level 7 and `--coins 500` alone keep level 7 and replace just the coins.
  if (fresh || options.levelGiven) prefs.SetInt("Level", options.level);
  if (fresh || options.skinGiven) prefs.SetInt(game::SkinManager::kSkinIndexKey, options.skin);
  if (fresh || options.coinsGiven) prefs.SetInt("Coin", options.coins);
  if (fresh || options.vehicleGiven) {
    // Ownership is recorded before the vehicle is made the driven one, so the store never names a
    // driven vehicle that is not owned.
    game::garage::AddOwned(prefs, options.vehicle);
    game::garage::Drive(prefs, options.vehicle);
  }
  // An empty language and a text size of 0 write nothing, even into a fresh store.
  if (!options.language.empty()) prefs.SetString(game::settings::kLanguage, options.language);
  if (options.textSize > 0) prefs.SetInt(game::settings::kTextSize, options.textSize);
  // Read before the first frame, so the closing message names the level the run started from even
  // if play moves the stored one on.
  const int levelShown = game::ReadStoredInt(prefs, "Level");
  engine::Engine engine;
  engine.SetPrefs(&prefs);
  content::RegisterScenes(engine);

  backend::Window window(engine);
  // Only the last frame is drawn; the frames before it only simulate.
  if (!OpenOffscreenWindow(engine, window, options.size)) return exit_code::kNoWindow;
  std::string error;

  BotKind kind = BotKind::Steer;
  ParseBotKind(options.bot, kind);
  Bot bot(engine, kind);
  CampaignBot player(engine);
  engine::ScriptedInput still;
  // The seed, the date and the input source are all set before the first scene loads, so that
  // scene already starts under them and a run can be repeated.
  engine::Random::Seed(options.seed);
  game::Calendar::SetToday(options.today);
  // The later choice wins: --campaign overrides --press-play, and with neither flag the scripted
  // input has nothing to press.
  engine::InputSource* input = &still;
  if (options.pressPlay) input = &bot;
  if (options.campaign) input = &player;
  engine.input().SetSource(input);
  engine.scenes().LoadScene(content::kLoadingSceneIndex);

  auto badLevels = [] { return !content::LevelLibrary::error().empty(); };
  bool opened = false;
  bool paged = false;
  // Asking has side effects: each call may open the chest or page the garage. `opened` and `paged`
  // remember success, so neither is done again once it has worked.
  auto notYet = [&] {
    if (options.dailyChest && !opened) opened = OpenDailyChest(engine);
    if (options.garage >= 0 && !paged) paged = PageGarage(engine, options.garage);
    return (options.dailyChest && !opened) || (options.garage >= 0 && !paged) ||
           !Shows(engine, options.after);
  };
  // The first call comes before any frame, so with nothing to wait for this costs 0 frames.
  // Otherwise the wait is capped at 600 simulated seconds, which is 36000 frames at 60 a second.
  uint64_t frames = notYet() ? RunHeadlessFrames(engine, HeadlessFrames(kReachSeconds), notYet) : 0;
  const bool reached = !notYet();
  const std::string after = options.dailyChest              ? "daily chest"
                            : options.garage >= 0 && !paged ? "garage"
                                                            : options.after;
  // The room at its end is shown as the player finds it, before anyone presses on.
  if (options.after == "chest-room-end") engine.input().SetSource(&still);
  // At least one frame runs, so `--at 0` still gives the scene an update before it is drawn.
  if (!badLevels()) frames += RunHeadlessFrames(engine, std::max<uint64_t>(1, HeadlessFrames(options.at)));
  if (!options.menu.empty() && !badLevels()) {
    // In a scene without a PauseManager no menu opens, and the picture shows the scene as it is.
    if (auto* pause = engine.scene().FindObjectOfType<game::PauseManager>()) {
      if (options.menu == "pause") pause->Pause();
      // The access and controls pages belong to the settings, so those are opened first and the
      // page is chosen afterwards.
      if (options.menu != "pause") pause->OpenSettings();
      if (auto* settings = engine.scene().FindObjectOfType<game::SettingsPanel>()) {
        if (options.menu == "access") settings->ShowPage(game::SettingsPanel::Page::Access);
        if (options.menu == "controls") settings->ShowPage(game::SettingsPanel::Page::Controls);
      }
    }
    // Gives the menu two frames to take effect before drawing. They count in the message: 120
    // frames for `--at 2` become 122, printed as 2.03 s.
    frames += RunHeadlessFrames(engine, 2);
  }
  int result = 0;
  // Bad level files are reported ahead of a screen that never showed, since they can be the cause
  // of it.
  if (badLevels()) {
    std::fprintf(stderr, "horde-highway: %s\n", content::LevelLibrary::error().c_str());
    result = exit_code::kBadData;
  } else if (!reached) {
    std::fprintf(stderr, "horde-highway: the %s never showed\n", after.c_str());
    result = 1;
  } else {
    window.renderer().Render();
    if (window.SaveScreenshot(options.out, &error)) {
      std::printf("%s: level %d at %.2f s (%llu frames)\n", options.out.c_str(), levelShown,
                  static_cast<double>(frames) * kHeadlessFrame, static_cast<unsigned long long>(frames));
    } else {
      std::fprintf(stderr, "horde-highway: %s\n", error.c_str());
      result = 1;
    }
  }
  // The input sources are locals declared after the engine and so destroyed before it; clearing
  // the pointer keeps the engine from holding a dead one.
  engine.input().SetSource(nullptr);
  window.Close();
  return result;
}

#else

// In a build without a window the command still parses its options, and running it ends here.
int RunScreenshot(const std::string&, const ScreenshotOptions&) {
  std::fprintf(stderr, "horde-highway: this build has no window (configure with -DHORDE_HEADLESS=OFF)\n");
  return exit_code::kNoWindow;
}

#endif

}  // namespace app
