// The level label: reads the level manager after it has placed the level.
#include "game/ui/LevelLabel.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/locale/translate.h"
#include "engine/ui/text.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelManager.h"

namespace game {

using engine::locale::Format;
using engine::locale::Tr;
using engine::locale::TrC;

std::string LevelLabel::Words(int level, const std::string& name, bool withNumber) {
  // Level names come from the level files; their translations are under this context.
  const std::string translated = name.empty() ? std::string() : TrC("level name", name.c_str());
  if (!withNumber) return translated;
  const std::string number = std::to_string(level);
  if (name.empty()) return Format(Tr("LEVEL %d"), {number});
  // TRANSLATORS: the level's number and its name, as in "LEVEL 7 · Night Shift".
  return Format(Tr("LEVEL %1$d \u00b7 %2$s"), {number, translated});
}

void LevelLabel::Show() {
  const LevelManager* levels = GameManager::Instance().levelManager;
  if (!levels || levels->PlayedLevel() == shownLevel_) return;
  shownLevel_ = levels->PlayedLevel();
  if (auto* text = GetComponent<engine::Text>())
    text->SetText(Words(shownLevel_, levels->PlayedLevelName(), withNumber));
}

}  // namespace game
