// The levels of the game, read from their data files while the game scene loads, once per process.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/levels/LevelData.h"

namespace content {

class LevelLibrary {
 public:
  /// Where the level files are; the shipped folder unless set.
  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& Folder();

  /// The loading steps still to do: one per level file, so a background load spreads them over
  /// frames. Empty once everything is read (or has failed).
  static std::vector<std::function<void()>> LoadSteps();
  /// Reads everything now; false with error() set on the first bad file.
  static bool LoadAll();

  static bool loaded() { return loaded_; }
  static const std::vector<game::LevelData>& levels() { return levels_; }
  /// Empty, or the message of the first file that could not be read.
  static const std::string& error() { return error_; }

  static void ResetForTests();

 private:
  static std::vector<std::filesystem::path> Files();

  static inline std::filesystem::path folder_;
  static inline std::vector<game::LevelData> levels_;
  static inline std::string error_;
  static inline bool loaded_ = false;
};

}  // namespace content
