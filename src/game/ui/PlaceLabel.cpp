// The place label: the level's look names the place.
#include "game/ui/PlaceLabel.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/locale/translate.h"
#include "engine/ui/text.h"
#include "game/levels/LevelLook.h"

namespace game {

std::string PlaceLabel::Words(const std::string& place) {
  // Place names come from the themes file; their translations are under this context.
  return place.empty() ? std::string() : engine::locale::TrC("place name", place.c_str());
}

void PlaceLabel::Show() {
  if (shown_) return;
  LevelLook* look = scene().FindObjectOfType<LevelLook>();
  if (!look) return;
  shown_ = look;
  if (auto* text = GetComponent<engine::Text>()) text->SetText(Words(look->place));
}

}  // namespace game
