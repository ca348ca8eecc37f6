// What the levels are made of, read from the data folder: the themes (data/themes.json) and the
// kinds of zombies and obstacles (data/kinds.json).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/levels/Kinds.h"
#include "game/levels/LevelData.h"
#include "game/levels/Themes.h"

namespace game {

struct GameData {
  ThemeBook themes;
  KindBook kinds;

  /// The names that levels may use.
  LevelVocabulary Vocabulary() const;
};

/// Reads themes.json and kinds.json from `folder`; on failure `error` names the file and the field.
std::optional<GameData> LoadGameData(const std::filesystem::path& folder, std::string* error);

/// The shipped data folder: $HORDE_DATA_DIR, else the installed or source-tree one.
std::filesystem::path DefaultDataFolder();

}  // namespace game
