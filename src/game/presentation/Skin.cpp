// Skin element: listening to the skin manager and applying the selected skin.
#include "game/presentation/Skin.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/presentation/SkinManager.h"

namespace game {

namespace {
/// The skin to apply, or nullptr without a live manager with skins (a scene that has none).
const SkinData* Selected() {
  const SkinManager* manager = SkinManager::Instance();
  return manager ? manager->SelectedSkin() : nullptr;
}
}  // namespace

void Skin::Awake() {
  listener = SkinManager::AddOnChange([this] { OnChange(); });
}

void Skin::Start() {
  OnChange();
}

void Skin::OnDestroy() {
  StopListening();
}

void Skin::StopListening() {
  if (listener) SkinManager::RemoveOnChange(*listener);
  listener.reset();
}

void Skin::OnChange() {
  if (uiType == UIType::Text) ChangeTextColor();
  if (uiType == UIType::Sprite) ChangeSprite();
}

void Skin::ChangeSprite() {
  engine::Image* image = GetComponent<engine::Image>();
  const SkinData* skin = Selected();
  if (!image || !skin) return;
  if (spriteType == SpriteType::PlayButton) image->SetSprite(skin->playButton);
  if (spriteType == SpriteType::Coin) image->SetSprite(skin->coin);
  image->SetNativeSize();
}

void Skin::ChangeTextColor() {
  engine::Text* text = GetComponent<engine::Text>();
  const SkinData* skin = Selected();
  if (!text || !skin) return;
  if (colorType == ColorType::PlayButton) text->SetColor(skin->playButtonColor);
}

}  // namespace game
