// The skins: four looks for the play control and the coins, drawn by scripts/make-sprites.sh.
#include "content/Skins.h"

#include "content/UiWidgets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_sizes.h"
#include "engine/ui/text.h"
#include "game/core/StoredValues.h"
#include "game/presentation/Skin.h"
#include "game/presentation/SkinChooser.h"
#include "game/presentation/SkinManager.h"

namespace content {

namespace {

// Native sizes in canvas units: the play control's rectangle, and the coin icons'.
constexpr glm::vec2 kPlayControlSize{640.0f, 230.0f};
// Must stay equal to kCoinIconSize in the header and kCoinSize in UiLayout.cpp: this one is
// registered as the sprite's size, while ShowCoin divides by the header's.
constexpr glm::vec2 kCoinSize{88.0f, 88.0f};

/// The stored skin, as the manager will select it. New skinned elements start with its looks, so
/// that they never show another skin for the frame before they start.
game::SkinData StoredSkin() {
  const std::vector<game::SkinData> skins = GameSkins();
  const int stored = game::ReadStoredInt(engine::Engine::Current().prefs(), game::SkinManager::kSkinIndexKey);
  // An index outside the list falls back to skin 0: with four skins, a stored 3 gives Toxic, while
  // 4 or -1 gives Classic. The list must therefore never be empty.
  return skins[stored >= 0 && stored < static_cast<int>(skins.size()) ? stored : 0];
}

}  // namespace

// The stored choice is an index into this list, so add new skins at the end; inserting or
// reordering would change the look a saved index selects.
std::vector<game::SkinData> GameSkins() {
  return {
      {engine::locale::TrMark("Classic"), "play-classic", "retry", "coin", {1.0f, 1.0f, 1.0f, 1.0f}},
      {engine::locale::TrMark("Sunset"), "play-sunset", "retry", "coin-rose", {1.0f, 0.93f, 0.50f, 1.0f}},
      {engine::locale::TrMark("Frost"), "play-frost", "retry", "coin-frost", {0.06f, 0.16f, 0.38f, 1.0f}},
      {engine::locale::TrMark("Toxic"), "play-toxic", "retry", "coin-toxic", {0.10f, 0.17f, 0.04f, 1.0f}},
  };
}

void PrepareSkinSprites() {
  // The shared "retry" sprite is not registered here: PrepareUiSprites does that just before it
  // calls this. A skin with a replay sprite of its own would need its size registered too.
  for (const game::SkinData& skin : GameSkins()) {
    engine::SpriteSizes::Register(skin.playButton, kPlayControlSize);
    engine::SpriteSizes::Register(skin.coin, kCoinSize);
  }
}

engine::GameObject& AddSkinManager(engine::Scene& scene) {
  engine::GameObject& object = scene.CreateObject("SkinManager");
  // The same list that StoredSkin indexes, so an element's first look and the manager's skin come
  // from the same entry.
  object.AddComponent<game::SkinManager>().skins = GameSkins();
  return object;
}

}  // namespace content

namespace content::ui {

engine::Image& AddCoinIcon(engine::GameObject& object) {
  engine::Image& image = AddImage(object, StoredSkin().coin, kWhite);
  auto& skin = object.AddComponent<game::Skin>();
  skin.uiType = game::UIType::Sprite;
  skin.spriteType = game::SpriteType::Coin;
  return image;
}

engine::Image& ShowCoin(engine::GameObject& object, float size) {
  // Scales instead of resizing, since a skinned image goes back to its native size: 76 units gives
  // 76 / 88, about 0.86, on both axes. This replaces the object's earlier local scale and also
  // applies to its children.
  object.transform().SetLocalScale(glm::vec3(size / kCoinIconSize.x, size / kCoinIconSize.y, 1.0f));
  return AddCoinIcon(object);
}

// Needs the Button component already on the object, so call it after AddButton. A missing face
// image or label only skips that part.
void SkinPlayControl(engine::GameObject& button) {
  const game::SkinData skin = StoredSkin();
  if (engine::Image* face = button.GetComponent<engine::Button>()->image()) {
    face->SetSprite(skin.playButton);
    face->SetSliceBorder(0.0f);  // a whole button, stretched as one
    face->SetColor(kWhite);
  }
  auto& sprite = button.AddComponent<game::Skin>();
  sprite.uiType = game::UIType::Sprite;
  sprite.spriteType = game::SpriteType::PlayButton;
  if (engine::Transform* label = button.transform().Find("Label"))
    if (engine::Transform* face = label->Find("Face")) {
      if (auto* text = face->gameObject().GetComponent<engine::Text>()) text->SetColor(skin.playButtonColor);
      // A second Skin, on the text's own object: the one on the button swaps the sprite, this one
      // the text colour.
      auto& colour = face->gameObject().AddComponent<game::Skin>();
      colour.uiType = game::UIType::Text;
      colour.colorType = game::ColorType::PlayButton;
    }
}

engine::GameObject& AddSkinChooser(engine::Scene& scene, engine::Transform& parent) {
  const glm::vec2 corner{0.0f, 1.0f};
  // Mirrors the coin counter's margins: on the 1080-wide reference the pill spans 40 to 460 and
  // the counter 620 to 1040.
  engine::GameObject& pill = Rect(scene, kSkinChooserName, parent, {corner, corner, {40, -50}, {420, 104}});
  engine::Image& face = AddPill(pill, kCard, 104.0f);
  face.SetRaycastTarget(true);
  engine::Button& button = pill.AddComponent<engine::Button>();
  button.SetTargetGraphic(&face);
  AddImage(Rect(scene, "Palette", pill.transform(), {{0.0f, 0.5f}, {0.5f, 0.5f}, {56, 0}, {92, 92}}),
           "palette", kWhite);
  // Fits between the pictures: the palette ends at 56 + 46 = 102, the texts run from 116 to 356,
  // and the arrow starts at 420 - 36 - 18 = 366.
  engine::GameObject& texts =
      Rect(scene, "Texts", pill.transform(), {{0.0f, 0.5f}, {0.0f, 0.5f}, {116, 0}, {240, 96}});
  AddText(Rect(scene, "Caption", texts.transform(), {{0.0f, 1.0f}, {0.0f, 1.0f}, {0, -2}, {240, 36}}),
          ui::Tr("SKIN"), 30, kMuted, engine::TextAlignment::MiddleLeft);
  engine::Text& name =
      AddText(Rect(scene, "Name", texts.transform(), {{0.0f, 0.0f}, {0.0f, 0.0f}, {0, 0}, {240, 56}}), "", 44,
              kWhite, engine::TextAlignment::MiddleLeft);
  AddImage(Rect(scene, "Next", pill.transform(), {{1.0f, 0.5f}, {0.5f, 0.5f}, {-36, 0}, {36, 36}}), "play",
           kMuted);

  auto& chooser = pill.AddComponent<game::SkinChooser>();
  chooser.nameLabel = &name;
  // Captures a handle, not the reference, so a tap after the chooser is gone does nothing.
  button.onClick.AddListener([chooser = engine::Handle<game::SkinChooser>(&chooser)] {
    if (chooser) chooser->Next();
  });
  return pill;
}

}  // namespace content::ui
