// The HUD's layout: coin counter top right, fuel gauge top left, level badges with the progress
// bar below them, the steering tip near the bottom and the avoid warning in the middle.
#include <string>

#include "content/UiPanels.h"
#include "content/UiWidgets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/CoinText.h"
#include "game/ui/HUDPanel.h"
#include "game/ui/LevelLabel.h"
#include "game/vehicle/FuelBar.h"
#include "game/vehicle/LevelSlider.h"

namespace content::ui {

namespace {

/// A round badge with a number on it, in a white ring.
engine::Text& LevelBadge(engine::Scene& scene, engine::Transform& row, const char* name, glm::vec2 side,
                         glm::vec4 color) {
  engine::GameObject& badge = Rect(scene, name, row, {side, side, {0.0f, 0.0f}, {130.0f, 130.0f}});
  AddImage(badge, "circle", kWhite);
  AddImage(Fill(scene, "Disc", badge.transform(), 9.0f), "circle", color);
  return AddText(Fill(scene, "Number", badge.transform()), "1", 64, kNight);
}

/// Badges for the current and the next level with the progress bar between them.
void AddLevelRow(engine::Scene& scene, engine::Transform& hud, GameUi& ui, engine::Text*& current,
                 engine::Text*& next) {
  engine::GameObject& row =
      Rect(scene, "LevelProgress", hud, {kTop, kTop, {0.0f, -330.0f}, {800.0f, 130.0f}});
  engine::GameObject& bar =
      Rect(scene, "ProgressBar", row.transform(), {kCentre, kCentre, {0, 0}, {560, 48}});
  AddPill(bar, kCard, 48.0f);
  engine::GameObject& fillObject = Fill(scene, "Fill", bar.transform(), 8.0f);
  engine::Image& fill = AddPill(fillObject, kGold, 32.0f);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::FillOrigin::Left);
  fill.SetFillAmount(0.0f);
  current = &LevelBadge(scene, row.transform(), "CurrentLevel", kLeft, kGold);
  next = &LevelBadge(scene, row.transform(), "NextLevel", kRight, kMuted);

  // The level's name under the bar; the badges show its number.
  engine::GameObject& name =
      Rect(scene, "LevelName", row.transform(), {kBottom, kTop, {0.0f, -12.0f}, {800.0f, 64.0f}});
  AddShadowedText(scene, name, "", 44, kWhite).gameObject().AddComponent<game::LevelLabel>().withNumber =
      false;

  auto& slider = bar.AddComponent<game::LevelSlider>();
  slider.fill = &fill;
  ui.levelSlider = &slider;
}

/// A dial with a needle (full to the left, empty to the right) over a tank bar, on a card.
void AddFuelGauge(engine::Scene& scene, engine::Transform& hud, GameUi& ui) {
  engine::GameObject& gauge =
      Rect(scene, "FuelGauge", hud, {kTopLeft, kTopLeft, {40.0f, -50.0f}, {250.0f, 270.0f}});
  AddSliced(gauge, "panel", kCard, kPanelBorder);

  engine::GameObject& dial = Rect(scene, "Dial", gauge.transform(), {kTop, kTop, {0, -18}, {186, 186}});
  engine::Image& face = AddImage(dial, "dial", kWhite);
  const struct {
    const char* text;
    float x;
    glm::vec4 color;
    // TRANSLATORS: the fuel gauge's marks, one letter each: Full and Empty.
  } marks[] = {{TrMark("F"), -46.0f, kNight}, {TrMark("E"), 46.0f, kRed}};
  for (auto [text, x, color] : marks)
    AddText(Rect(scene, text, dial.transform(), {kCentre, kCentre, {x, 8.0f}, {44, 44}}), Bold(Tr(text)), 34,
            color);
  AddImage(Rect(scene, "Icon", dial.transform(), {kCentre, kCentre, {0.0f, -46.0f}, {44, 44}}), "fuel",
           {0.25f, 0.27f, 0.32f, 1.0f});

  engine::GameObject& needle =
      Rect(scene, "Needle", dial.transform(), {kCentre, {0.5f, 0.1f}, {0.0f, 0.0f}, {14.0f, 80.0f}});
  AddSliced(needle, "pill", kRed, 7.0f);
  AddImage(Rect(scene, "Hub", dial.transform(), {kCentre, kCentre, {0, 0}, {30, 30}}), "circle", kNight);

  engine::GameObject& tank =
      Rect(scene, "Tank", gauge.transform(), {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 22.0f}, {200.0f, 40.0f}});
  AddPill(tank, {0.0f, 0.0f, 0.0f, 0.5f}, 40.0f);
  engine::Image& fill = AddPill(Fill(scene, "Fill", tank.transform(), 6.0f), kGreen, 28.0f);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::FillOrigin::Left);
  // Words over the tank while it flashes, for those who cannot tell the colours apart.
  engine::GameObject& low =
      Rect(scene, "LowFuel", gauge.transform(), {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 14.0f}, {236.0f, 56.0f}});
  AddPill(low, kNight, 56.0f);
  AddShadowedText(scene, Fill(scene, "Words", low.transform()), Bold(Tr("LOW FUEL")), 34, kWhite);

  auto& fuel = gauge.AddComponent<game::FuelBar>();
  fuel.needle = &needle;
  fuel.fillImg = &fill;
  fuel.backgroundImg = &face;
  fuel.lowFuelCue = &low;
  fuel.col1 = kGreen;
  fuel.col2 = kGold;
  fuel.col3 = kRed;
  ui.fuelBar = &fuel;
}

/// A hand over "Drag to steer", near the bottom where the thumb goes.
engine::GameObject& AddTip(engine::Scene& scene, engine::Transform& hud, engine::Text*& tipText) {
  engine::GameObject& tip =
      Rect(scene, "Tip", hud, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 280.0f}, {700.0f, 280.0f}});
  engine::GameObject& hand =
      Rect(scene, "Hand", tip.transform(), {kTop, kTop, {0, 0}, SpriteSize("hand", {150, 150})});
  AddImage(hand, "hand", kWhite);
  for (float side : {-1.0f, 1.0f})
    AddImage(Rect(scene, side < 0 ? "ArrowL" : "ArrowR", tip.transform(),
                  {kTop, kCentre, {side * 150.0f, -80.0f}, {70, 70}}),
             "play", {1.0f, 1.0f, 1.0f, 0.8f})
        .transform()
        .SetLocalEulerAngles({0.0f, 0.0f, side < 0 ? 180.0f : 0.0f});
  engine::GameObject& words =
      Rect(scene, "Words", tip.transform(), {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {700.0f, 90.0f}});
  tipText = &AddShadowedText(scene, words, Bold(Tr("DRAG TO STEER")), 64, kWhite);
  return tip;
}

engine::GameObject& AddAvoidText(engine::Scene& scene, engine::Transform& hud) {
  engine::GameObject& avoid =
      Rect(scene, "AvoidText", hud, {kCentre, kCentre, {0.0f, 260.0f}, {900.0f, 200.0f}});
  AddShadowedText(scene, avoid, Bold(Tr("AVOID!")), 160, kRed);
  avoid.SetActive(false);
  return avoid;
}

}  // namespace

void BuildHud(engine::Scene& scene, engine::GameObject& panel, GameUi& ui) {
  engine::Transform& hud = panel.transform();
  // The counter that the coins fly into shows the coin count, abbreviated. The HUD's own label of
  // the stored total in plain digits is the level-complete card's total (see ConnectGameUi).
  CoinCounter counter = AddCoinCounter(scene, hud);
  counter.label->gameObject().AddComponent<game::CoinText>();
  ui.coinTarget = counter.icon;
  ui.hudCoinText = counter.label;
  AddFuelGauge(scene, hud, ui);
  engine::Text* current = nullptr;
  engine::Text* next = nullptr;
  AddLevelRow(scene, hud, ui, current, next);
  engine::Text* tipText = nullptr;
  engine::GameObject& tip = AddTip(scene, hud, tipText);
  ui.avoidText = &AddAvoidText(scene, hud);

  auto& screen = panel.AddComponent<game::HUDPanel>();
  screen.currentLevelText = current;
  screen.nextLevelText = next;
  screen.tip = &tip;
  screen.tipText = tipText;
  ui.hud = &screen;
}

}  // namespace content::ui
