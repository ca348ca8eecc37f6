// The game scene's UI, laid out for a 1080 x 1920 portrait screen. Drawing order is the canvas's
// child order: the panels, then the flying coins, then the home screen's fader on top.
#include "content/UiLayout.h"

#include "content/Skins.h"
#include "content/UiPanels.h"
#include "content/UiWidgets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_sizes.h"
#include "game/core/GameManager.h"
#include "game/core/PanelManager.h"
#include "game/economy/Coin.h"
#include "game/economy/CoinText.h"
#include "game/ui/DailyChest.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/Garage.h"
#include "game/ui/HUDPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/LevelCompletePanel.h"
#include "game/ui/LevelLabel.h"
#include "game/ui/SaveNotice.h"
#include "game/vehicle/LevelSlider.h"

namespace content {

namespace {

using ui::AddButton;
using ui::AddImage;
using ui::AddText;
using ui::Fill;
using ui::kBottom;
using ui::kCentre;
using ui::kTop;
using ui::Place;
using ui::Rect;
using ui::Tr;

constexpr glm::vec2 kCoinSize{88.0f, 88.0f};

// The fader's colour when no fade runs: the night colour, fully transparent.
constexpr glm::vec4 kFaderRest{0.02f, 0.03f, 0.06f, 0.0f};

/// Title, coin counter, the play button and the upgrade cards; the title and the button appear one
/// after the other. The top-left corner stays free for the settings and skin controls.
void BuildHome(engine::Scene& scene, engine::GameObject& panel, game::HomePanel& home, GameUi& ui) {
  engine::Transform& root = panel.transform();
  ui::AddCoinCounter(scene, root).label->gameObject().AddComponent<game::CoinText>();
  const ui::UpgradeButtons upgrades = ui::AddUpgradeButtons(scene, root);
  ui.fuelTankButton = upgrades.fuelTank;
  ui.gunButton = upgrades.gun;
  ui.armorButton = upgrades.armor;
  ui.transmissionButton = upgrades.transmission;
  ui.garage = &ui::AddGarage(scene, root);
  ui.dailyChest = &ui::AddDailyChest(scene, root);
  ui.dailyChest->home = &home;

  engine::GameObject& title = Rect(scene, "Title", root, {kTop, kTop, {0.0f, -260.0f}, {1000.0f, 420.0f}});
  AddImage(Rect(scene, "Glow", title.transform(), {kCentre, kCentre, {0, 0}, {1100, 560}}), "glow",
           {1.0f, 0.85f, 0.4f, 0.35f});
  ui::AddShadowedText(scene,
                      Rect(scene, "Horde", title.transform(), {kCentre, kCentre, {0, 70}, {1000, 200}}),
                      ui::Bold(Tr("HORDE")), 190, ui::kGold);
  engine::GameObject& ribbon =
      Rect(scene, "Ribbon", title.transform(), {kCentre, kCentre, {0.0f, -95.0f}, {760.0f, 150.0f}});
  ui::AddSliced(ribbon, "panel", {0.80f, 0.12f, 0.12f, 1.0f}, ui::kPanelBorder);
  ui::AddShadowedText(scene, ui::FillAcross(scene, "Highway", ribbon.transform(), ui::kPanelBorder * 0.5f),
                      ui::Bold(Tr("HIGHWAY")), 110, ui::kWhite);
  // The level to play, under the title.
  // Taller with a larger text, where a long name takes two lines.
  const float levelHeight = 92.0f + (ui::Scaled(92.0f) - 92.0f) * 0.5f;
  engine::GameObject& level =
      Rect(scene, "Level", title.transform(),
           {kCentre, kCentre, {0.0f, -216.0f - levelHeight * 0.5f}, {760.0f, levelHeight}});
  ui::AddPill(level, ui::kCard, levelHeight);
  AddText(ui::FillAcross(scene, "LevelName", level.transform(), 46.0f), "", 50, ui::kWhite)
      .gameObject()
      .AddComponent<game::LevelLabel>();
  title.SetActive(false);

  engine::GameObject& play = Rect(scene, kPlayButtonName, root, {kBottom, kBottom, {0, 370}, {640, 230}});
  engine::Button& button =
      AddButton(scene, play, "play-classic", ui::kWhite, ui::Bold(Tr("PLAY")), 110, ui::kWhite);
  button.SetDefaultFocus(true);
  ui::ShiftLabel(play, 75.0f);  // the skin's play control has its icon on the left
  ui::SkinPlayControl(play);
  button.onClick.AddListener([home = engine::Handle<game::HomePanel>(&home)] {
    if (home) home->Play();
  });
  play.SetActive(false);

  ui::AddSkinChooser(scene, root);

  home.title = &title;
  home.button = &play;
}

/// A dimmer, "Out of fuel!" with how far the car got and the run's coins, and the replay button,
/// each shown by the panel in turn.
void BuildGameOver(engine::Scene& scene, engine::GameObject& panel, const GameUi& ui) {
  engine::Transform& root = panel.transform();
  AddImage(panel, "", {0.02f, 0.02f, 0.05f, 0.7f}, true);
  auto& screen = panel.AddComponent<game::GameOverPanel>();

  engine::GameObject& message =
      Rect(scene, "TryAgainText", root, {kCentre, kCentre, {0.0f, 300.0f}, {1000.0f, 620.0f}});
  engine::Transform& t = message.transform();
  AddText(Rect(scene, "LevelName", t, {kCentre, kCentre, {0, -140}, {1000, 70}}), "", 46, ui::kMuted)
      .gameObject()
      .AddComponent<game::LevelLabel>();
  AddImage(Rect(scene, "Glow", t, {kCentre, kCentre, {0, 150}, {500, 500}}), "glow",
           {1.0f, 0.3f, 0.2f, 0.45f});
  AddImage(Rect(scene, "EmptyTank", t, {kCentre, kCentre, {0, 150}, {220, 220}}), "fuel", ui::kRed);
  ui::AddShadowedText(scene, Rect(scene, "Headline", t, {kCentre, kCentre, {0, -40}, {1000, 170}}),
                      ui::Bold(Tr("OUT OF FUEL!")), 108, ui::kOrange);
  screen.distanceText =
      &AddText(Rect(scene, "Distance", t, {kCentre, kCentre, {0, -225}, {1000, 80}}), "", 60, ui::kWhite);
  // The coins of this run, already in the total.
  engine::GameObject& coins = Rect(scene, "Coins", t, {kCentre, kCentre, {0, -315}, {360, 90}});
  ui::ShowCoin(Rect(scene, "Coin", coins.transform(), {ui::kLeft, kCentre, {45, 0}, ui::kCoinIconSize}),
               76.0f);
  screen.coinsText =
      &AddText(Rect(scene, "CoinsText", coins.transform(), {ui::kLeft, ui::kLeft, {100, 0}, {260, 90}}), "+0",
               68, ui::kGold, engine::TextAlignment::MiddleLeft);
  AddText(Rect(scene, "Hint", t, {kCentre, kCentre, {0, -400}, {1000, 70}}),
          Tr("Pick up gas cans to keep going"), 46, ui::kMuted);
  message.SetActive(false);

  engine::GameObject& replay =
      Rect(scene, kReplayButtonName, root, {kCentre, kCentre, {0, -270}, {720, 220}});
  engine::Button& button =
      AddButton(scene, replay, "button", ui::kGold, ui::Bold(Tr("TRY AGAIN")), 76, ui::kNight);
  button.SetDefaultFocus(true);
  ui::ShiftLabel(replay, 55.0f);
  AddImage(Rect(scene, "Icon", replay.transform(),
                {{0.0f, 0.5f}, kCentre, {100.0f, 8.0f}, ui::SpriteSize("retry", {96, 96})}),
           "retry", ui::kNight);
  replay.SetActive(false);

  screen.tryAgainText = &message;
  screen.replayButton = &replay;
  screen.progress = ui.levelSlider;
  button.onClick.AddListener([screen = engine::Handle<game::GameOverPanel>(&screen)] {
    if (screen) screen->Replay();
  });
}

/// "progress not saved" along the top edge of every screen, above the corner controls and clear of
/// the cards and buttons below; shown only while saving fails.
void AddSaveNotice(engine::Scene& scene, engine::GameObject& canvas) {
  engine::GameObject& notice =
      Rect(scene, "SaveNotice", canvas.transform(), {kTop, kTop, {0.0f, 0.0f}, {480.0f, 50.0f}});
  ui::AddPill(notice, {0.45f, 0.08f, 0.06f, 0.9f}, 50.0f);
  AddText(Fill(scene, "Text", notice.transform()), Tr(game::SaveNotice::kText), 30, ui::kWhite);
  notice.SetActive(false);
  canvas.AddComponent<game::SaveNotice>().notice = &notice;
}

}  // namespace

namespace ui {

engine::GameObject& Panel(engine::Scene& scene, engine::Transform& canvas, const char* name) {
  engine::GameObject& panel = Fill(scene, name, canvas);
  panel.SetActive(false);
  return panel;
}

CoinCounter AddCoinCounter(engine::Scene& scene, engine::Transform& parent) {
  const glm::vec2 corner{1.0f, 1.0f};
  // Wide enough for the widest total up to 9,999,999 on one line: "1000.00K" (999,999).
  engine::GameObject& pill =
      Rect(scene, "CoinCounter", parent, {corner, corner, {-40, -50}, {kCoinCounterWidth, 104}});
  AddPill(pill, ui::kCard, 104.0f);
  engine::GameObject& icon = Rect(scene, "CoinIcon", pill.transform(),
                                  {{0.0f, 0.5f}, kCentre, {52.0f, 0.0f}, SpriteSize("coin", kCoinSize)});
  ui::AddCoinIcon(icon);
  engine::GameObject& label =
      Rect(scene, "CoinText", pill.transform(), {{0.0f, 0.5f}, {0.0f, 0.5f}, {112, 0}, {280, 90}});
  engine::Text& text = AddText(label, "0", 58, ui::kWhite, engine::TextAlignment::MiddleLeft);
  return {icon.GetComponent<engine::RectTransform>(), &text};
}

}  // namespace ui

engine::GameObject& AddEventSystem(engine::Scene& scene) {
  engine::GameObject& object = scene.CreateObject("EventSystem");
  object.AddComponent<engine::EventSystem>();
  return object;
}

GameUi BuildGameUi(engine::Scene& scene) {
  GameUi ui;
  engine::GameObject& canvasObject = engine::CreateCanvas(scene, "Canvas");
  canvasObject.GetComponent<engine::Canvas>()->SetReferenceResolution({1080.0f, 1920.0f});
  engine::Transform& canvas = canvasObject.transform();
  ui.canvas = canvasObject.GetComponent<engine::RectTransform>();

  engine::GameObject& home = ui::Panel(scene, canvas, "HomePanel");
  engine::GameObject& hud = ui::Panel(scene, canvas, "HUDPanel");
  engine::GameObject& levelComplete = ui::Panel(scene, canvas, "LevelCompletePanel");
  engine::GameObject& gameOver = ui::Panel(scene, canvas, "GameOverPanel");
  engine::GameObject& chest = ui::Panel(scene, canvas, "ChestPanel");
  ui.homePanel = &home;
  ui.hudPanel = &hud;
  ui.levelCompletePanel = &levelComplete;
  ui.gameOverPanel = &gameOver;
  ui.chestPanel = &chest;
  ui.gui = &Fill(scene, "FlyingCoins", canvas);
  AddSaveNotice(scene, canvasObject);

  // The fader stays shown when the home panel hides, so the fade back into play runs to its end.
  // It never takes the pointer.
  engine::GameObject& fader = Fill(scene, "HomeFader", canvas);
  AddImage(fader, "", kFaderRest);
  auto& homeScreen = fader.AddComponent<game::HomePanel>();
  ui.home = &homeScreen;

  BuildHome(scene, home, homeScreen, ui);
  ui::BuildHud(scene, hud, ui);
  ui::BuildLevelComplete(scene, levelComplete, ui);
  BuildGameOver(scene, gameOver, ui);
  ui::BuildChestRoom(scene, chest, ui);
  if (ui.dailyChest) {
    ui.dailyChest->room = ui.chestRoom;
    ui.dailyChest->roomTitle = ui.chestRoomTitle;
    ui.dailyChest->roomHint = ui.chestRoomHint;
  }
  // The pause and the settings, over everything else.
  ui::BuildMenus(scene, canvas, ui);
  return ui;
}

void ConnectGameUi(const GameUi& ui, game::PanelManager& panels, game::GameManager& manager) {
  panels.homePanel = ui.homePanel;
  panels.hudPanel = ui.hudPanel;
  panels.levelCompletePanel = ui.levelCompletePanel;
  panels.gameOverPanel = ui.gameOverPanel;
  panels.chestPanel = ui.chestPanel;
  manager.coinTarget = ui.coinTarget;
  manager.coin = FlyingCoinTemplate();
  manager.GUI = ui.gui;
  manager.CoinText = ui.hudCoinText;
  manager.canvas = ui.canvas;
  manager.avoidText = ui.avoidText;
  if (ui.levelComplete) ui.levelComplete->chestPanel = ui.chestRoom;
  // The HUD's counter shows the count, abbreviated; the stored total in plain digits, which the
  // HUD writes when the level starts and when the wallet changes, is the level-complete card's.
  if (ui.hud && ui.levelComplete) ui.hud->coinText = ui.levelComplete->totalCoinText;
}

engine::Prefab FlyingCoinTemplate() {
  return engine::Prefab("Coin", [](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& coin = engine::CreateUiObject(scene, "Coin", nullptr);
    coin.GetComponent<engine::RectTransform>()->SetSizeDelta(ui::SpriteSize("coin", kCoinSize));
    ui::AddCoinIcon(coin);
    coin.AddComponent<game::Coin>();
    return coin;
  });
}

void PrepareUiSprites() {
  const struct {
    const char* name;
    glm::vec2 size;
  } sprites[] = {{"coin", kCoinSize}, {"play", {96, 96}}, {"retry", {96, 96}}, {"hand", {150, 150}}};
  for (auto [name, size] : sprites) engine::SpriteSizes::Register(name, size);
  // The fixed edges of the sliced sprites, in their own pixels (assets/sprites, scripts/make-sprites.sh).
  const struct {
    const char* name;
    float pixels;
  } borders[] = {{"button", 54.0f},     {"panel", 40.0f},       {"pill", 23.0f},
                 {"upgrade_on", 40.0f}, {"upgrade_off", 40.0f}, {"focus", 40.0f}};
  for (auto [name, pixels] : borders) engine::SpriteSizes::RegisterBorder(name, pixels);
  PrepareSkinSprites();
}

}  // namespace content
