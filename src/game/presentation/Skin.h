// A UI element that follows the selected skin: its image shows one of the skin's sprites, or its
// text label takes one of the skin's colours.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "game/presentation/SkinData.h"
#include "game/util/Notification.h"

namespace game {

class Skin : public engine::Component {
 public:
  UIType uiType = UIType::Sprite;
  SpriteType spriteType = SpriteType::PlayButton;
  ColorType colorType = ColorType::PlayButton;

  /// Applies the selected skin to the element.
  void OnChange();
  /// The image on this object shows the skin's sprite of `spriteType`, at the sprite's native size.
  void ChangeSprite();
  /// The text label on this object takes the skin's colour of `colorType`.
  void ChangeTextColor();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  /// A scene torn down with its engine frees its objects without OnDestroy.
  ~Skin() override { StopListening(); }

 private:
  void StopListening();

  std::optional<Notification<>::ListenerId> listener;
};

}  // namespace game
