// The levels of the game and what they are made of (themes, kinds), read from their data files
// while the game scene loads, once per process.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/levels/GameData.h"
#include "game/levels/LevelData.h"

namespace content {

class LevelLibrary {
 public:
  /// Where the level files are; the shipped folder unless set.
  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& Folder();
  /// Where the themes and kinds files are; the shipped data folder unless set.
  static void SetDataFolder(std::filesystem::path folder);
  static const std::filesystem::path& DataFolder();

  /// The loading steps still to do: the level files in at most kLoadSteps steps (the first reads
  /// the themes and kinds too), so a background load spreads them over frames. Empty once
  /// everything is read (or has failed).
  static constexpr size_t kLoadSteps = 10;
  static std::vector<std::function<void()>> LoadSteps();
  /// Reads everything now; false with error() set on the first bad file.
  static bool LoadAll();

  static bool loaded() { return loaded_; }
  static const std::vector<game::LevelData>& levels() { return levels_; }
  /// The themes and kinds. Read now when the loading steps have not read them yet (a test, a
  /// tool); empty books, with error() set, when they cannot be read.
  static const game::GameData& data();
  /// Empty, or the message of the first file that could not be read.
  static const std::string& error() { return error_; }

  /// Whether a bad file is written to the engine's log (the game, the browser's console); the
  /// command line reports it itself, once.
  static void SetLogsErrors(bool logs) { logsErrors_ = logs; }

  static void ResetForTests();

 private:
  static std::vector<std::filesystem::path> Files();
  /// Keeps `problem` as the error, and logs it when asked to.
  static void Fail(std::string problem);
  static bool LoadData();

  static inline std::filesystem::path folder_;
  static inline std::filesystem::path dataFolder_;
  static inline game::GameData data_;
  static inline bool dataLoaded_ = false;
  static inline std::vector<game::LevelData> levels_;
  static inline std::string error_;
  static inline bool loaded_ = false;
  static inline bool logsErrors_ = true;
};

}  // namespace content
