// The place label: the level's look names the place.
#include "game/ui/PlaceLabel.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/levels/LevelLook.h"

namespace game {

void PlaceLabel::Show() {
  if (shown_) return;
  LevelLook* look = scene().FindObjectOfType<LevelLook>();
  if (!look) return;
  shown_ = look;
  if (auto* text = GetComponent<engine::Text>()) text->SetText(look->place);
}

}  // namespace game
