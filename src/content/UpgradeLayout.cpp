// The home screen's row of upgrade cards along the bottom: fuel tank, guns, armour, gearbox. Each
// card shows its name, icon, level markers, level and price; a glow behind it shows once bought.
// The prices are in the economy's tuning table.
#include "content/Skins.h"
#include "content/UiMotion.h"
#include "content/UiPanels.h"
#include "content/UiWidgets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/EconomyTuning.h"
#include "game/economy/IncrementalButton.h"

namespace content::ui {

namespace {

// Lays out four equal cards in a centred row and connects each one to the game component that runs
// it. One template builds every card, taking the component type as its parameter and the name,
// title, icon and prices from a small description. It first creates the visual children, then adds
// the component and hands it pointers to the parts it will change, and last routes the button's
// click to it. The parts that depend on progress start hidden or with placeholder text.
constexpr glm::vec2 kCardSize{240.0f, 300.0f};
constexpr float kCardGap = 16.0f;
constexpr float kRowBottom = 24.0f;

struct UpgradeLook {
  const char* name;
  const char* title;
  const char* icon;
  glm::vec4 iconColor;
  // A reference, so the tuning entry has to outlive the look; the ones used here are the named
  // entries of game::tuning.
  const game::tuning::Upgrade& tuning;
};

/// Markers for `levels` purchases: dark dots, each with a gold dot (its first child) once reached.
engine::GameObject& AddMarkers(engine::Scene& scene, engine::Transform& card, int levels) {
  constexpr float kDot = 22.0f, kStep = 32.0f;
  // The markers are placed from the row's centre, so its width of 128 does not affect their
  // spacing.
  engine::GameObject& row = Rect(scene, "Stage", card, {kTop, kCentre, {0.0f, -172.0f}, {kStep * 4, kDot}});
  for (int j = 0; j < levels; ++j) {
    // Centres the dots whatever their number: four levels give -48, -16, 16 and 48, and five run
    // from -64 to 64.
    const float x = (static_cast<float>(j) - static_cast<float>(levels - 1) * 0.5f) * kStep;
    engine::GameObject& dot =
        Rect(scene, "Marker", row.transform(), {kCentre, kCentre, {x, 0.0f}, {kDot, kDot}});
    AddImage(dot, "circle", {0.05f, 0.10f, 0.25f, 0.6f});
    // An inset of 3 leaves a gold dot 16 wide inside the dark one of 22, whose edge stays visible
    // as a rim.
    engine::GameObject& reached = Fill(scene, "Reached", dot.transform(), 3.0f);
    AddImage(reached, "circle", kGold);
    reached.SetActive(false);
  }
  return row;
}

template <class UpgradeButton>
UpgradeButton& AddCard(engine::Scene& scene, engine::Transform& row, int slot, const UpgradeLook& look) {
  // Levels count from zero, so a topLevel of 4 makes five markers.
  const int levels = look.tuning.topLevel + 1;
  // Slots 0 to 3 land at -384, -128, 128 and 384. The 1.5 is the middle of four slots and must
  // change if the number of cards does.
  const float x = (static_cast<float>(slot) - 1.5f) * (kCardSize.x + kCardGap);
  engine::GameObject& card = Rect(scene, look.name, row, {kBottom, kBottom, {x, 0.0f}, kCardSize});
  engine::Transform& t = card.transform();

  // Drawn first, so that it glows from behind the face.
  engine::GameObject& glow = Rect(scene, "Glow", t, {kCentre, kCentre, {0, 0}, kCardSize * 2.0f});
  AddImage(glow, "glow", {1.0f, 0.8f, 0.25f, 1.0f});
  glow.AddComponent<Breathe>();

  engine::GameObject& face = Fill(scene, "Face", t);
  // The face takes the pointer for the card, while the Button itself is on the card object above
  // it.
  engine::Image& faceImage = AddSliced(face, "upgrade_on", kWhite, 56.0f, true);
  auto& button = card.AddComponent<engine::Button>();
  button.SetTargetGraphic(&faceImage);

  // The look carries the untranslated title; it is translated here, as the card is built.
  AddShadowedText(scene, Rect(scene, "Title", t, {kTop, kCentre, {0, -34}, {230, 48}}), Bold(Tr(look.title)),
                  34, kWhite);
  AddImage(Rect(scene, "Icon", t, {kTop, kCentre, {0, -108}, {96, 96}}), look.icon, look.iconColor);
  engine::GameObject& markers = AddMarkers(scene, t, levels);
  engine::Text& level = AddText(Rect(scene, "Level", t, {kTop, kCentre, {0, -204}, {230, 40}}),
                                Format(Tr("LVL %d"), {"1"}), 32, kGold);

  engine::GameObject& pill = Rect(scene, "PricePill", t, {kBottom, kBottom, {0, 16}, {204, 60}});
  AddPill(pill, {0.03f, 0.06f, 0.16f, 0.55f}, 60.0f);
  // Coin and number share this parent, so hiding it clears the whole price and leaves the pill for
  // "MAX".
  engine::GameObject& price = Fill(scene, "Price", pill.transform());
  ShowCoin(Rect(scene, "Coin", price.transform(), {kLeft, kCentre, {32, 0}, kCoinIconSize}), 46.0f);
  engine::Text& priceText =
      AddText(Rect(scene, "PriceText", price.transform(), {kLeft, kLeft, {62, 0}, {134, 56}}), "0", 40,
              kWhite, engine::TextAlignment::MiddleCenter);
  // Nothing is left to buy: no price.
  engine::GameObject& max = Fill(scene, "Max", pill.transform());
  AddText(max, Bold(Tr("MAX")), 36, kGold);
  max.SetActive(false);

  // An upward arrow on a gold disc beside the icon while the card can be bought.
  engine::GameObject& badge = Rect(scene, "Affordable", t, {kTop, kCentre, {78.0f, -90.0f}, {52, 52}});
  AddImage(badge, "circle", kGold);
  // The "play" sprite is turned a quarter turn to make the upward arrow.
  AddImage(Fill(scene, "Arrow", badge.transform(), 10.0f), "play", kNight)
      .transform()
      .SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  badge.SetActive(false);

  // Every type used for UpgradeButton must offer the fields set below and a Click method, or the
  // template does not compile.
  auto& upgrade = card.AddComponent<UpgradeButton>();
  upgrade.affordableBadge = &badge;
  upgrade.priceTxt = &priceText;
  upgrade.priceShown = &price;
  upgrade.maxShown = &max;
  upgrade.lvl = &level;
  upgrade.stage = &markers;
  // The enabled sprite is the same one the face was built with.
  upgrade.enableBtn = "upgrade_on";
  upgrade.disableBtn = "upgrade_off";
  upgrade.startPrice = look.tuning.startPrice;
  upgrade.addPrice = look.tuning.addPrice;
  upgrade.particle = &glow;
  // The listener holds a handle and tests it, so a click after the component is gone does nothing.
  button.onClick.AddListener([target = engine::Handle<UpgradeButton>(&upgrade)] {
    if (target) target->Click();
  });
  return upgrade;
}

}  // namespace

UpgradeButtons AddUpgradeButtons(engine::Scene& scene, engine::Transform& home) {
  // Four cards and three gaps make 1008 units, which matches the slots: the first card is centred
  // at -384 and reaches -504, the row's left edge.
  engine::GameObject& row =
      Rect(scene, "Upgrades", home,
           {kBottom, kBottom, {0.0f, kRowBottom}, {4 * kCardSize.x + 3 * kCardGap, kCardSize.y}});
  engine::Transform& t = row.transform();
  using namespace game::tuning;
  // TrMark leaves the title as a key for AddCard to look up.
  const UpgradeLook fuel{
      "FuelTankButton", TrMark("FUEL TANK"), "fuel", {1.0f, 0.55f, 0.25f, 1.0f}, kFuelTank};
  const UpgradeLook gun{"GunButton", TrMark("GUNS"), "gun", {0.85f, 0.92f, 1.0f, 1.0f}, kGun};
  const UpgradeLook armor{"ArmorButton", TrMark("ARMOR"), "shield", {0.55f, 0.95f, 0.65f, 1.0f}, kArmor};
  const UpgradeLook gears{
      "TransmissionButton", TrMark("GEARBOX"), "gear", {1.0f, 0.85f, 0.35f, 1.0f}, kTransmission};
  UpgradeButtons buttons;
  // The slot numbers set the order on screen from left to right.
  buttons.fuelTank = &AddCard<game::FuelTankButton>(scene, t, 0, fuel);
  buttons.gun = &AddCard<game::GunButton>(scene, t, 1, gun);
  buttons.armor = &AddCard<game::ArmorButton>(scene, t, 2, armor);
  buttons.transmission = &AddCard<game::TransmissionButton>(scene, t, 3, gears);
  return buttons;
}

}  // namespace content::ui
