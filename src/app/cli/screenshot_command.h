// `horde-highway screenshot`: plays the game offscreen for a fixed stretch of simulated time and
// writes the last frame as a PNG.
#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct ScreenshotOptions {
  std::string out;
  std::string size = "540x960";
  int level = 1;
  float at = 2.0f;  // seconds of simulated time, at 60 frames a second
  bool pressPlay = false;
  std::string bot = "steer";  // who drives once play is pressed
  /// The campaign's bot plays instead: it buys upgrades, drives, opens chests and continues.
  bool campaign = false;
  int coins = 0;  // the coin total to start with
  /// Counts `at` from the first frame that shows this screen: "chest-room", "chest-room-end" (every
  /// key used, the extra ones too, and only the way on shown; the player stops there) or "pay-out" (empty:
  /// from the start).
  std::string after;
  uint32_t seed = 1;
  int skin = 0;  // the selected skin, as the store's "SkinIndex"
  /// A menu to open once the time is up: "pause" (in play), "settings", or the settings' pages
  /// "access" and "controls".
  std::string menu;
  /// The language ("de", "ja"; empty: the stored or the system's) and the text size in percent
  /// (0: the stored one).
  std::string language;
  int textSize = 0;
  /// The vehicle driven (and owned), as the store's "Vehicle".
  int vehicle = 0;
  /// Once the time is up, the home screen's garage shows this vehicle (-1: the one driven).
  int garage = -1;
  /// Whether --level, --coins, --skin and --vehicle were given: over the stored progress of
  /// --data-dir, only those given replace the stored values.
  bool levelGiven = false, coinsGiven = false, skinGiven = false, vehicleGiven = false;
  /// The calendar's date (yyyymmdd), which brings the daily chest; 0: none.
  int today = 0;
  /// Open the daily chest once the home screen is up.
  bool dailyChest = false;
};

CLI::App& AddScreenshotCommand(CLI::App& parent, ScreenshotOptions& options);
/// 0 when the file was written; 1 when it could not be, 2 for bad level files, exit_code::kNoWindow without
/// a window. Plays on a store in memory, so the saved progress is never changed: a fresh one, or
/// with `dataDir` a copy of the progress stored there (where the game's empty data file goes too).
int RunScreenshot(const std::string& dataDir, const ScreenshotOptions& options);

}  // namespace app
