// horde-highway: play in a window or headless, take screenshots, and look after the stored values.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/bench_command.h"
#include "app/play_command.h"
#include "app/prefs_command.h"
#include "app/screenshot_command.h"
#include "app/validate_command.h"

namespace {

// Exit status when the command line cannot be parsed; RunPlay returns the same number for level
// data it cannot use.
constexpr int kUsageError = 2;

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("Horde Highway: steer a car through the zombie horde.", "horde-highway");
  cli.set_version_flag("--version", HORDE_VERSION);
  std::string dataDir;
  cli.add_option("--data-dir", dataDir, "Folder for saved progress (default: $XDG_DATA_HOME/horde-highway)");
  // Zero subcommands are allowed, which lets a bare horde-highway reach RunPlay below; two at once
  // are refused.
  cli.require_subcommand(0, 1);

  // CLI11 keeps references to these option structs and fills them during parse, so they must stay
  // in place until then.
  app::PlayOptions play;
  CLI::App& playCommand = app::AddPlayCommand(cli, play);
  app::PrefsOptions prefs;
  CLI::App& prefsCommand = app::AddPrefsCommand(cli, prefs);
  app::BenchOptions bench;
  CLI::App& benchCommand = app::AddBenchCommand(cli, bench);
  app::ValidateOptions validate;
  CLI::App& validateCommand = app::AddValidateCommand(cli, validate);
  app::ScreenshotOptions screenshot;
  CLI::App& screenshotCommand = app::AddScreenshotCommand(cli, screenshot);

  // Help and version requests arrive as exceptions derived from ParseError, so their handlers must
  // come first; otherwise asking for help would print to stderr and return 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "horde-highway: %s\n%s", e.what(), cli.help().c_str());
    return kUsageError;
  }

  if (prefsCommand.parsed()) {
    if (prefsCommand.got_subcommand("show")) return app::RunPrefsShow(dataDir, prefs);
    if (prefsCommand.got_subcommand("set")) return app::RunPrefsSet(dataDir, prefs);
    // Whatever is neither show nor set ends here, so a new prefs subcommand needs its own test
    // above or it would run the reset.
    return app::RunPrefsReset(dataDir);
  }
  if (validateCommand.parsed()) return app::RunValidate(validate);
  if (screenshotCommand.parsed()) return app::RunScreenshot(screenshot);
  if (benchCommand.parsed()) return app::RunBench(dataDir, bench);
  if (playCommand.parsed() || cli.get_subcommands().empty()) return app::RunPlay(dataDir, play);
  return 0;
}
