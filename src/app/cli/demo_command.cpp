// The controller demo's command: the window for a person, or the scripted pointer through every
// scene, reporting what each controller did (or keeping one picture of each).
#include "app/cli/demo_command.h"

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/cli/exit_codes.h"
#include "app/cli/window_size_option.h"
#include "app/demo/controller_demo.h"
#include "app/run/headless_frames.h"
#include "app/run/window_play.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/math/random.h"
#include "engine/prefs/preferences.h"

#if HORDE_HAS_WINDOW
#include "backend/sdl/window.h"
#endif

namespace app {

namespace {

/// Runs every demo's script in turn; `picture` is called after each demo's picture frame, and the
/// run stops when it returns false. Returns each demo's report.
nlohmann::ordered_json RunScripts(engine::Engine& engine, const std::function<bool(size_t)>& picture) {
  engine::ScriptedInput input;
  engine.input().SetSource(&input);
  nlohmann::ordered_json reports = nlohmann::ordered_json::array();
  const auto& demos = demo::ControllerDemos();
  for (size_t i = 0; i < demos.size(); ++i) {
    const demo::ControllerDemo& shown = demos[i];
    // A demo's place in the list is also its scene number, so the scenes must be registered in the
    // order of ControllerDemos.
    engine.scenes().LoadScene(static_cast<int>(i));
    RunHeadlessFrames(engine, 1);  // builds the scene at its end
    const glm::vec2 screen(engine.screen().width, engine.screen().height);
    int frame = 0;
    bool stopped = false;
    // The script sets the pointer before the frame that reads it: frame 0 here, each later one at
    // the end of the frame before. With 3 frames it is called with 0, 1 and 2, and not after the
    // last.
    if (shown.frames > 0) shown.script(frame, screen, input);
    // The clamp matters because the count is unsigned: -1 would otherwise become about 1.8e19
    // frames.
    RunHeadlessFrames(engine, static_cast<uint64_t>(std::max(shown.frames, 0)), [&] {
      // Tested before `frame` is raised, so it still names the frame just run and the picture
      // shows what that frame's input did. `picture` may be empty, as in a headless run.
      if (frame == shown.pictureFrame && picture && !picture(i)) {
        stopped = true;
        return false;
      }
      if (++frame < shown.frames) shown.script(frame, screen, input);
      return true;
    });
    // A stopped run returns only the reports of the demos before this one.
    if (stopped) return reports;
    input.Release();
    // No frame runs between the release and the report, so the report tells of the scene as the
    // last scripted frame left it.
    reports.push_back(shown.report(engine.scene()));
  }
  engine.input().SetSource(nullptr);
  return reports;
}

// Without a picture callback nothing stops the run early, so there is one report for each demo and
// the two lists can share an index.
int RunHeadless(engine::Engine& engine, const DemoOptions& options) {
  const nlohmann::ordered_json reports = RunScripts(engine, nullptr);
  if (options.json) {
    std::printf("%s\n", nlohmann::ordered_json{{"controllers", reports}}.dump().c_str());
    return 0;
  }
  const auto& demos = demo::ControllerDemos();
  for (size_t i = 0; i < demos.size(); ++i) std::printf("%s\n", demos[i].line(reports[i]).c_str());
  return 0;
}

#if HORDE_HAS_WINDOW

int RunPictures(engine::Engine& engine, const DemoOptions& options) {
  backend::Window window(engine);
  if (!OpenOffscreenWindow(engine, window, options.size))
    return exit_code::kNoWindow;  // only the pictures are drawn
  std::string error;
  std::error_code made;
  // The overload with an error code does not throw. If the folder cannot be made, saving the first
  // picture fails and reports it.
  std::filesystem::create_directories(options.screenshots, made);
  int result = 0;
  // The first picture that cannot be saved ends the whole run and sets the exit code to 1; those
  // already written stay.
  RunScripts(engine, [&](size_t index) {
    const demo::ControllerDemo& shown = demo::ControllerDemos()[index];
    window.renderer().Render();
    std::string name = shown.tab;
    // The parameter is unsigned because tolower is undefined for negative values other than EOF,
    // which a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Numbered from 1: a first demo whose tab reads "Abc" is written to demo-1-abc.png.
    const std::string path = options.screenshots + "/demo-" + std::to_string(index + 1) + "-" + name + ".png";
    if (!window.SaveScreenshot(path, &error)) {
      std::fprintf(stderr, "horde-highway: %s\n", error.c_str());
      result = 1;
      return false;
    }
    std::printf("%s: %s\n", path.c_str(), shown.title);
    return true;
  });
  window.Close();
  return result;
}

#else

// Stands in for the drawing version in a build without a window, so that RunDemo can call it
// either way.
int RunPictures(engine::Engine&, const DemoOptions&) {
  std::fprintf(stderr, "horde-highway: this build has no window (configure with -DHORDE_HEADLESS=OFF)\n");
  return exit_code::kNoWindow;
}

#endif

}  // namespace

// Only one subcommand exists and it is required, so RunDemo need not ask which was chosen.
CLI::App& AddDemoCommand(CLI::App& parent, DemoOptions& options) {
  CLI::App* demo = parent.add_subcommand("demo", "Small sample scenes of the game's kits");
  demo->require_subcommand(1);
  CLI::App* controllers = demo->add_subcommand(
      "controllers", "The touch controllers, one scene each: keys 1 to 4 or the tabs switch between them");
  controllers->add_flag(
      "--headless", options.headless,
      "Run without a window: a scripted pointer drives each scene, and what each controller did "
      "is printed");
  controllers->add_flag("--json", options.json, "Print the headless results as one JSON object");
  controllers
      ->add_option("--screenshots", options.screenshots,
                   "Run the script offscreen and write one picture per controller into this folder")
      ->type_name("DIR");
  AddWindowSizeOption(*controllers, options.size, "Window or picture size in pixels (default 540x960)");
  return *demo;
}

// Picks one of three ways to run: pictures win over the other options, then a window if one is
// wanted and possible, else the headless script.
int RunDemo(const DemoOptions& options) {
  engine::Preferences prefs;  // in memory: the demo never touches the saved game
  engine::Engine engine;
  engine.SetPrefs(&prefs);
  // A fixed seed, set before the scenes are registered, gives each run the same random sequence.
  engine::Random::Seed(1);
  demo::RegisterDemoScenes(engine);

  if (!options.screenshots.empty()) return RunPictures(engine, options);
  // Without a display or a window backend the demo goes headless without a word; a window that was
  // tried and failed is announced first.
  if (!options.headless && HasDisplay() && HasWindowBackend()) {
    WindowPlayOptions window;
    ParseSize(options.size, window.width, window.height);
    window.firstScene = 0;
    window.escapeQuits = true;  // the demo scenes leave Escape to the window
    window.sound = false;
    if (PlayInWindow(engine, window)) return exit_code::kOk;
    std::fprintf(stderr, "horde-highway: running the demo headless instead\n");
  }
  return RunHeadless(engine, options);
}

}  // namespace app
