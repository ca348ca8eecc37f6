// The daily chest's button on the home screen, below the skin chooser in the top-left corner: a
// gold pill with a chest, glowing while a chest is to be had.
#include "content/UiMotion.h"
#include "content/UiPanels.h"
#include "content/UiWidgets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/presentation/GameSounds.h"
#include "game/ui/DailyChest.h"

namespace content::ui {

// Builds the button as a small tree of rects: the pill carries the gold face and the click
// handling, and the glow, the chest and the texts hang below it. The DailyChest component goes on
// the home object instead, and is returned after it has been given the pill. Clicks come back to
// it through a second listener on the same button.
game::DailyChest& AddDailyChest(engine::Scene& scene, engine::Transform& home) {
  auto& daily = home.gameObject().AddComponent<game::DailyChest>();
  engine::GameObject& pill =
      Rect(scene, "DailyChestButton", home, {kTopLeft, kTopLeft, {40, -172}, {420, 104}});
  engine::Transform& t = pill.transform();
  engine::GameObject& glow = Rect(scene, "Glow", t, {kCentre, kCentre, {0, 0}, {520, 240}});
  AddImage(glow, "glow", {1.0f, 0.8f, 0.25f, 0.8f});
  glow.AddComponent<Breathe>();
  engine::Image& face = AddPill(pill, kGold, 104.0f);
  face.SetRaycastTarget(true);
  auto& button = pill.AddComponent<engine::Button>();
  button.SetTargetGraphic(&face);
  button.onClick.AddListener([] { game::PlaySound(game::Sound::Button); });
  AddImage(Rect(scene, "Chest", t, {kLeft, kCentre, {58, 4}, {96, 96}}), "chest", kWhite);
  // The chest is 96 wide around x = 58, so it ends at 106; the texts start at 116, ten units clear
  // of it.
  engine::GameObject& texts = Rect(scene, "Texts", t, {kLeft, kLeft, {116, 0}, {240, 96}});
  AddText(Rect(scene, "Caption", texts.transform(), {kTopLeft, kTopLeft, {0, -2}, {240, 34}}),
          Tr("ONCE A DAY"), 28, {0.35f, 0.22f, 0.04f, 1.0f}, engine::TextAlignment::MiddleLeft);
  AddText(Rect(scene, "Name", texts.transform(), {{0.0f, 0.0f}, {0.0f, 0.0f}, {0, 0}, {240, 54}}),
          Bold(Tr("Free chest")), 38, kNight, engine::TextAlignment::MiddleLeft);
  // Hiding the pill does not switch off the component, which sits on the parent object.
  pill.SetActive(false);
  daily.button = &pill;
  // The handle is tested when the click comes, so nothing is opened once the component is gone.
  button.onClick.AddListener([target = engine::Handle<game::DailyChest>(&daily)] {
    if (target) target->Open();
  });
  return daily;
}

}  // namespace content::ui
