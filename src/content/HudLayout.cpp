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
#include "game/ui/HUDPanel.h"
#include "game/vehicle/FuelBar.h"
#include "game/vehicle/LevelSlider.h"

namespace content::ui {

namespace {

constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kLeft{0.0f, 0.5f};
constexpr glm::vec2 kRight{1.0f, 0.5f};

/// A round badge with a number on it.
engine::Text& LevelBadge(engine::Scene& scene, engine::Transform& row, const char* name, glm::vec2 side,
                         glm::vec4 color) {
  engine::GameObject& badge = Rect(scene, name, row, {side, side, {0.0f, 0.0f}, {120.0f, 120.0f}});
  AddImage(badge, "circle", color);
  return AddText(Fill(scene, "Number", badge.transform()), "1", 60, kNight);
}

/// Badges for the current and the next level with the progress bar between them.
void AddLevelRow(engine::Scene& scene, engine::Transform& hud, GameUi& ui, engine::Text*& current,
                 engine::Text*& next) {
  engine::GameObject& row =
      Rect(scene, "LevelProgress", hud, {kTop, kTop, {0.0f, -310.0f}, {780.0f, 120.0f}});
  current = &LevelBadge(scene, row.transform(), "CurrentLevel", kLeft, kGold);
  next = &LevelBadge(scene, row.transform(), "NextLevel", kRight, kMuted);

  engine::GameObject& bar =
      Rect(scene, "ProgressBar", row.transform(), {kCentre, kCentre, {0, 0}, {500, 40}});
  AddImage(bar, "rounded", kCard);
  engine::GameObject& fillObject = Fill(scene, "Fill", bar.transform(), 6.0f);
  engine::Image& fill = AddImage(fillObject, "rounded", kGold);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::FillOrigin::Left);
  fill.SetFillAmount(0.0f);

  auto& slider = bar.AddComponent<game::LevelSlider>();
  slider.fill = &fill;
  ui.levelSlider = &slider;
}

/// A white dial with a needle (full to the left, empty to the right) over a tank bar.
void AddFuelGauge(engine::Scene& scene, engine::Transform& hud, GameUi& ui) {
  engine::GameObject& gauge =
      Rect(scene, "FuelGauge", hud, {kTopLeft, kTopLeft, {40.0f, -40.0f}, {240.0f, 250.0f}});
  AddImage(gauge, "rounded", kCard);

  engine::GameObject& dial = Rect(scene, "Dial", gauge.transform(), {kTop, kTop, {0, -16}, {170, 170}});
  engine::Image& face = AddImage(dial, "circle", kWhite);
  const struct {
    const char* text;
    float x;
  } marks[] = {{"F", -52.0f}, {"E", 52.0f}};
  for (auto [text, x] : marks)
    AddText(Rect(scene, text, dial.transform(), {kCentre, kCentre, {x, 40.0f}, {44, 44}}),
            std::string("<b>") + text + "</b>", 34, kNight);

  engine::GameObject& needle =
      Rect(scene, "Needle", dial.transform(), {kCentre, {0.5f, 0.08f}, {0.0f, 0.0f}, {12.0f, 74.0f}});
  AddImage(needle, "rounded", kRed);
  AddImage(Rect(scene, "Hub", dial.transform(), {kCentre, kCentre, {0, 0}, {26, 26}}), "circle", kNight);

  engine::GameObject& tank =
      Rect(scene, "Tank", gauge.transform(), {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {190.0f, 34.0f}});
  AddImage(tank, "rounded", {0.0f, 0.0f, 0.0f, 0.45f});
  engine::Image& fill = AddImage(Fill(scene, "Fill", tank.transform(), 5.0f), "rounded", kGreen);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::FillOrigin::Left);

  auto& fuel = gauge.AddComponent<game::FuelBar>();
  fuel.needle = &needle;
  fuel.fillImg = &fill;
  fuel.backgroundImg = &face;
  fuel.col1 = kGreen;
  fuel.col2 = kGold;
  fuel.col3 = kRed;
  ui.fuelBar = &fuel;
}

/// A hand over "Drag to steer", near the bottom where the thumb goes.
engine::GameObject& AddTip(engine::Scene& scene, engine::Transform& hud) {
  engine::GameObject& tip =
      Rect(scene, "Tip", hud, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 300.0f}, {620.0f, 260.0f}});
  engine::GameObject& hand =
      Rect(scene, "Hand", tip.transform(), {kTop, kTop, {0, 0}, SpriteSize("hand", {140, 140})});
  AddImage(hand, "hand", kWhite);
  engine::GameObject& words =
      Rect(scene, "Words", tip.transform(), {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {620.0f, 80.0f}});
  AddText(words, "<b>Drag to steer</b>", 60, kWhite);
  return tip;
}

engine::GameObject& AddAvoidText(engine::Scene& scene, engine::Transform& hud) {
  engine::GameObject& avoid =
      Rect(scene, "AvoidText", hud, {kCentre, kCentre, {0.0f, 260.0f}, {900.0f, 200.0f}});
  AddText(avoid, "<b>AVOID!</b>", 150, kRed);
  avoid.SetActive(false);
  return avoid;
}

}  // namespace

void BuildHud(engine::Scene& scene, engine::GameObject& panel, GameUi& ui) {
  engine::Transform& hud = panel.transform();
  CoinCounter counter = AddCoinCounter(scene, hud);
  ui.coinTarget = counter.icon;
  ui.hudCoinText = counter.label;
  AddFuelGauge(scene, hud, ui);
  engine::Text* current = nullptr;
  engine::Text* next = nullptr;
  AddLevelRow(scene, hud, ui, current, next);
  engine::GameObject& tip = AddTip(scene, hud);
  ui.avoidText = &AddAvoidText(scene, hud);

  auto& screen = panel.AddComponent<game::HUDPanel>();
  screen.coinText = counter.label;
  screen.currentLevelText = current;
  screen.nextLevelText = next;
  screen.tip = &tip;
}

}  // namespace content::ui
