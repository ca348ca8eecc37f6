// The game's skins: their sprites and colours, the skin manager, the skinned elements and the
// home screen's skin chooser.
#pragma once

#include <vector>

#include "game/presentation/SkinData.h"

namespace engine {
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace content {

/// Object name that tools (the bot, screenshots, tests) look up with Scene::Find.
inline constexpr const char* kSkinChooserName = "SkinChooser";

/// The skins in the chooser's order; skin 0 is the game's own look.
std::vector<game::SkinData> GameSkins();

/// Registers the native sizes of the skins' sprites; a preparation step of the game scene.
void PrepareSkinSprites();

/// The skin manager, on an object of its own, with the game's skins.
engine::GameObject& AddSkinManager(engine::Scene& scene);

}  // namespace content

namespace content::ui {

/// A coin icon on `object` that follows the skin: it shows the selected skin's coin at once and
/// takes every later change. A skinned image takes its sprite's native size (88 x 88 canvas units
/// for every coin), so scale the object to show a bigger coin.
engine::Image& AddCoinIcon(engine::GameObject& object);
/// Every skin's coin, in canvas units.
inline constexpr glm::vec2 kCoinIconSize{88.0f, 88.0f};
/// A skinned coin icon shown `size` canvas units wide: scaled from the coin's native size.
engine::Image& ShowCoin(engine::GameObject& object, float size);

/// Makes a labelled button (AddButton) the play control: its face shows the skin's play control
/// (the whole button with its icon) and the label's face takes the skin's text colour.
void SkinPlayControl(engine::GameObject& button);

/// The skin chooser in the top-left corner of `parent`: a pill with a palette and the skin's name;
/// each tap on the home screen selects the next skin.
engine::GameObject& AddSkinChooser(engine::Scene& scene, engine::Transform& parent);

}  // namespace content::ui
