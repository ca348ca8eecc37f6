// The level label: reads the level manager after it has placed the level.
#include "game/ui/LevelLabel.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelManager.h"

namespace game {

std::string LevelLabel::Words(int level, const std::string& name, bool withNumber) {
  if (!withNumber) return name;
  if (name.empty()) return fmt::format("LEVEL {}", level);
  return fmt::format("LEVEL {} \u00b7 {}", level, name);
}

void LevelLabel::Show() {
  const LevelManager* levels = GameManager::Instance().levelManager;
  if (!levels || levels->PlayedLevel() == shownLevel_) return;
  shownLevel_ = levels->PlayedLevel();
  if (auto* text = GetComponent<engine::Text>())
    text->SetText(Words(shownLevel_, levels->PlayedLevelName(), withNumber));
}

}  // namespace game
