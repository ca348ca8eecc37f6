// One skin: the play control's sprite and text colour and the coin icon's sprite, with the kinds
// that a skinned UI element names.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace game {

/// How many skins the game has (the chooser's list, and the stored index's range).
inline constexpr int kSkinCount = 4;

/// Which part of a UI element follows the skin: its image or its text label.
enum class UIType : int32_t { Sprite = 0, Text = 1 };
/// Which of the skin's sprites an image shows.
enum class SpriteType : int32_t { PlayButton = 0, Coin = 1 };
/// Which of the skin's colours a text label takes.
enum class ColorType : int32_t { PlayButton = 0 };

/// Sprites are named as the UI names them (engine::Image::SetSprite).
struct SkinData {
  /// Shown by the skin chooser.
  std::string skinName;
  std::string playButton;
  /// Kept with the skin; nothing shows it.
  std::string replayButton;
  std::string coin;
  glm::vec4 playButtonColor{1.0f};
};

}  // namespace game
