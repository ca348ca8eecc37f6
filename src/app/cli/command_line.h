// The executable's command line: every subcommand, parsed and run.
#pragma once

namespace app {

/// Parses the arguments and runs the chosen command; returns the process exit code.
/// The global options (--data-dir) are accepted before or after any subcommand.
int RunCommandLine(int argc, const char* const* argv);

}  // namespace app
