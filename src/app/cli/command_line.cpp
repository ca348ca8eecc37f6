// The command line: the subcommands, the global options they all take, and the dispatch.
#include "app/cli/command_line.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/cli/bench_command.h"
#include "app/cli/campaign_command.h"
#include "app/cli/completion_command.h"
#include "app/cli/demo_command.h"
#include "app/cli/exit_codes.h"
#include "app/cli/levels_check_command.h"
#include "app/cli/play_command.h"
#include "app/cli/prefs_command.h"
#include "app/cli/render_bench_command.h"
#include "app/cli/replay_command.h"
#include "app/cli/report_command.h"
#include "app/cli/screenshot_command.h"
#include "app/cli/validate_command.h"
#include "app/run/app_context.h"
#include "app/version/program_version.h"
#include "content/LevelLibrary.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/program_name.h"

namespace app {

namespace {

/// "horde-highway 0.1.0", and a line that says so for a build whose version names no commit.
std::string VersionText() {
  std::string text = std::string(kProgramName) + " " + ProgramVersion();
  if (BuiltOutsideGit()) text += "\nbuilt outside a git checkout: the version names no commit";
  return text;
}

/// Gives `command` and every subcommand below it the global options, so that a user may type
/// them after the command too, and each command's --help lists them.
void AddGlobalOptions(CLI::App& command, std::string& dataDir) {
  command
      .add_option("--data-dir", dataDir, "Folder for saved progress (default: $XDG_DATA_HOME/horde-highway)")
      ->type_name("DIR");
  for (CLI::App* sub : command.get_subcommands([](CLI::App*) { return true; }))
    AddGlobalOptions(*sub, dataDir);
}

/// `code`, or kFailed when what the command printed could not be written (a full disk): a
/// report that was lost must not pass for one that was read.
int WithOutputWritten(int code) {
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout)) return code;
  std::fprintf(stderr, "horde-highway: cannot write the standard output%s%s\n", flushed ? "" : ": ",
               flushed ? "" : std::strerror(errno));
  std::clearerr(stdout);
  return code != exit_code::kOk ? code : exit_code::kFailed;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv) {
  engine::ProgramName::Set(kProgramName);
  // Every command that reads the level files says what is wrong with them, once.
  content::LevelLibrary::SetLogsErrors(false);
  CLI::App cli("Horde Highway: steer a car through the zombie horde.", "horde-highway");
  cli.set_version_flag("--version", VersionText());
  cli.require_subcommand(0, 1);

  PlayOptions play;
  CLI::App& playCommand = AddPlayCommand(cli, play);
  PrefsOptions prefs;
  CLI::App& prefsCommand = AddPrefsCommand(cli, prefs);
  BenchOptions bench;
  CLI::App& benchCommand = AddBenchCommand(cli, bench);
  RenderBenchOptions renderBench;
  CLI::App& renderBenchCommand = AddRenderBenchCommand(benchCommand, renderBench);
  ValidateOptions validate;
  CLI::App& validateCommand = AddValidateCommand(cli, validate);
  ScreenshotOptions screenshot;
  CLI::App& screenshotCommand = AddScreenshotCommand(cli, screenshot);
  DemoOptions demo;
  CLI::App& demoCommand = AddDemoCommand(cli, demo);
  CampaignCommandOptions campaign;
  CLI::App& campaignCommand = AddCampaignCommand(cli, campaign);
  LevelsCheckOptions levels;
  CLI::App& levelsCommand = AddLevelsCommand(cli, levels);
  ReportOptions report;
  CLI::App& reportCommand = AddReportCommand(cli, report);
  ReplayOptions replay;
  CLI::App& replayCommand = AddReplayCommand(cli, replay);
  CompletionOptions completion;
  CLI::App& completionCommand = AddCompletionCommand(cli, completion);

  std::string dataDir;
  AddGlobalOptions(cli, dataDir);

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
    return exit_code::kUsageError;
  }

  // Every command keeps to the folder given, whether it opens the store or only plays.
  if (!dataDir.empty()) engine::DataFolder::SetOverride(dataDir);
  const auto run = [&]() -> int {
    if (prefsCommand.parsed()) {
      if (prefsCommand.got_subcommand("show")) return RunPrefsShow(dataDir, prefs);
      if (prefsCommand.got_subcommand("set")) return RunPrefsSet(dataDir, prefs);
      return RunPrefsReset(dataDir, prefs);
    }
    if (validateCommand.parsed()) return RunValidate(validate);
    if (screenshotCommand.parsed()) return RunScreenshot(dataDir, screenshot);
    if (demoCommand.parsed()) return RunDemo(demo);
    if (renderBenchCommand.parsed()) return RunRenderBenchCommand(dataDir, renderBench);
    if (benchCommand.parsed()) return RunBench(dataDir, bench);
    if (campaignCommand.parsed()) return RunCampaign(dataDir, campaign);
    if (replayCommand.parsed()) return RunReplay(replay);
    if (levelsCommand.parsed()) return RunLevelsCheck(levels);
    if (reportCommand.parsed()) return RunBalanceReport(report);
    if (completionCommand.parsed()) return RunCompletion(cli, completion);
    if (playCommand.parsed() || cli.get_subcommands().empty()) return RunPlay(dataDir, play);
    return exit_code::kOk;
  };
  return WithOutputWritten(run());
}

}  // namespace app
