// Reading the data folder's themes and kinds.
#include "game/levels/GameData.h"

#include <cstdlib>

#include "engine/platform/asset_folder.h"

namespace game {

// Loads the theme and kind books from one folder and derives from them the words a level may use.
// LoadGameData reads themes first and stops at the first failure, so `error` describes a single
// file. Vocabulary copies the ids and decorations, so its result does not depend on the GameData
// afterwards.
LevelVocabulary GameData::Vocabulary() const {
  LevelVocabulary words;
  for (const Theme& theme : themes.themes) words.themes[theme.id] = theme.decoration;
  for (const ZombieKind& kind : kinds.zombies) words.zombieKinds.push_back(kind.id);
  for (const ObstacleKind& kind : kinds.obstacles) words.obstacleKinds.push_back(kind.id);
  return words;
}

std::optional<GameData> LoadGameData(const std::filesystem::path& folder, std::string* error) {
  std::optional<ThemeBook> themes = LoadThemeFile(folder / "themes.json", error);
  if (!themes) return std::nullopt;
  std::optional<KindBook> kinds = LoadKindFile(folder / "kinds.json", error);
  if (!kinds) return std::nullopt;
  return GameData{std::move(*themes), std::move(*kinds)};
}

std::filesystem::path DefaultDataFolder() {
  // A variable set to an empty string counts as unset.
  if (const char* dir = std::getenv("HORDE_DATA_DIR"); dir && *dir) return dir;
  return engine::AssetFolder(engine::AssetKind::Data);
}

}  // namespace game
