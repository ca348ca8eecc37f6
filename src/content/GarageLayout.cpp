// The garage's controls on the home screen, laid out for 1080 x 1920: the plate over the garage's
// door (name, character, buy or drive) and a round arrow on each side of the car.
#include <string>

#include "content/Skins.h"
#include "content/UiPanels.h"
#include "content/UiWidgets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/presentation/GameSounds.h"
#include "game/ui/Garage.h"

namespace content::ui {

namespace {

// Builds the plate and the two arrows and ties them to one Garage component on the plate. The
// component receives pointers to its texts, coin and button, and the colours for the button's
// states. Control comes back through the listeners: the button calls Act, the arrows call Page
// with -1 or +1. The texts start empty, to be filled through those pointers.
constexpr glm::vec4 kGrey{0.42f, 0.46f, 0.55f, 1.0f};
constexpr glm::vec4 kDriven{0.16f, 0.52f, 0.32f, 1.0f};
// Beside the car, which stands about 160 units below the middle of the screen.
constexpr float kArrowY = -150.0f;
// An arrow is 124 wide, so its outer edge is at 430 + 62 = 492, which leaves 48 units to the
// screen's edge at 540.
constexpr float kArrowX = 430.0f;

/// A round button with an arrow, pointing left (-1) or right (+1).
engine::Button& AddArrow(engine::Scene& scene, engine::Transform& home, const char* name, float side) {
  engine::GameObject& object =
      Rect(scene, name, home, {kCentre, kCentre, {side * kArrowX, kArrowY}, {124, 124}});
  engine::Image& face = AddImage(object, "circle", kCard, true);
  engine::GameObject& icon =
      Rect(scene, "Icon", object.transform(), {kCentre, kCentre, {side * 4.0f, 0}, {64, 64}});
  AddImage(icon, "play", kWhite);
  // The picture points right as it is, so only the left arrow needs half a turn.
  if (side < 0) icon.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&face);
  button.onClick.AddListener([] { game::PlaySound(game::Sound::Button); });
  return button;
}

}  // namespace

// The arrows are children of home, not of the plate, so moving or hiding the plate leaves them
// where they are.
game::Garage& AddGarage(engine::Scene& scene, engine::Transform& home) {
  engine::GameObject& plate =
      Rect(scene, "GaragePlate", home, {kCentre, kCentre, {0.0f, 40.0f}, {1000, 176}});
  AddSliced(plate, "panel", kCard, kPanelBorder);
  engine::Transform& t = plate.transform();
  auto& garage = plate.AddComponent<game::Garage>();
  garage.nameText = &AddText(Rect(scene, "VehicleName", t, {kLeft, kLeft, {44, 34}, {600, 72}}), "", 54,
                             kWhite, engine::TextAlignment::MiddleLeft);
  garage.blurbText = &AddText(Rect(scene, "VehicleBlurb", t, {kLeft, kLeft, {44, -36}, {600, 56}}), "", 32,
                              kMuted, engine::TextAlignment::MiddleLeft);

  // On the 1000 wide plate the texts end at 44 + 600 = 644 and the button starts at 1000 - 24 -
  // 300 = 676; longer texts have only 32 units to grow into.
  engine::GameObject& action = Rect(scene, "GarageAction", t, {kRight, kRight, {-24, 0}, {300, 120}});
  engine::Image& face = AddSliced(action, "button", kWhite, kButtonBorder, true);
  auto& button = action.AddComponent<engine::Button>();
  button.SetTargetGraphic(&face);
  button.onClick.AddListener([] { game::PlaySound(game::Sound::Button); });
  engine::GameObject& label = Fill(scene, "Label", action.transform());
  // Raised by 6 units like the coin below, so that price and coin stay level; change both
  // together.
  label.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 6.0f});
  engine::GameObject& coin =
      Rect(scene, "Coin", action.transform(), {kLeft, kCentre, {52, 6}, kCoinIconSize});
  ShowCoin(coin, 46.0f);
  garage.priceCoin = &coin;
  garage.actionText = &AddText(
      Rect(scene, "ActionText", label.transform(), {kCentre, kCentre, {0, 0}, {180, 90}}), "", 38, kNight);
  garage.action = &button;
  garage.buyColor = kGold;
  garage.poorColor = kGrey;
  garage.driveColor = kGreen;
  garage.drivenColor = kDriven;
  // One handle is copied into all three listeners, and each tests it before the call.
  const engine::Handle<game::Garage> target(&garage);
  button.onClick.AddListener([target] {
    if (target) target->Act();
  });
  // The side is captured by value, since the loop variable is gone by the time of a click.
  for (float side : {-1.0f, 1.0f})
    AddArrow(scene, home, side < 0 ? "GaragePrevious" : "GarageNext", side)
        .onClick.AddListener([target, side] {
          if (target) target->Page(static_cast<int>(side));
        });
  return garage;
}

}  // namespace content::ui
