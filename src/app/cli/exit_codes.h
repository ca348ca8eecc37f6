// The exit codes of every command, one meaning each.
#pragma once

namespace app::exit_code {

inline constexpr int kOk = 0;
/// The command ran and its check failed: a replay that differs, books that do not balance, a
/// level that cannot be finished, a file that could not be written, a run that never began.
inline constexpr int kFailed = 1;
/// A data file, a replay or a stored value that the game cannot use.
inline constexpr int kBadData = 2;
/// The campaign stopped before it reached its level.
inline constexpr int kGoalNotReached = 3;
/// Played, but the progress could not be stored.
inline constexpr int kNotSaved = 4;
/// The command needs a window and none could be opened.
inline constexpr int kNoWindow = 5;
/// Arguments that cannot be taken (sysexits' EX_USAGE).
inline constexpr int kUsageError = 64;

}  // namespace app::exit_code
