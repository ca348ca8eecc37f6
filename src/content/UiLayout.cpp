// The game scene's UI, laid out for a 1080 x 1920 portrait screen. Drawing order is the canvas's
// child order: the panels, then the flying coins, then the home screen's fader on top.
#include "content/UiLayout.h"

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
#include "game/ui/GameOverPanel.h"
#include "game/ui/HomePanel.h"

namespace content {

namespace {

using ui::AddButton;
using ui::AddImage;
using ui::AddText;
using ui::Fill;
using ui::Place;
using ui::Rect;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kCoinSize{88.0f, 88.0f};

// The fader's colour when no fade runs: the night colour, fully transparent.
constexpr glm::vec4 kFaderRest{0.02f, 0.03f, 0.06f, 0.0f};

/// Title, coin counter and the play button; the title and the button appear one after the other.
void BuildHome(engine::Scene& scene, engine::GameObject& panel, game::HomePanel& home) {
  engine::Transform& root = panel.transform();
  ui::AddCoinCounter(scene, root).label->gameObject().AddComponent<game::CoinText>();

  engine::GameObject& title = Rect(scene, "Title", root, {kTop, kTop, {0.0f, -300.0f}, {1000.0f, 340.0f}});
  engine::GameObject& ribbon =
      Rect(scene, "Ribbon", title.transform(), {kCentre, kCentre, {0, -20}, {980, 300}});
  AddImage(ribbon, "panel", ui::kCard);
  AddText(Rect(scene, "Horde", title.transform(), {kCentre, kCentre, {0.0f, 50.0f}, {960.0f, 150.0f}}),
          "<b>HORDE</b>", 150, ui::kGold);
  AddText(Rect(scene, "Highway", title.transform(), {kCentre, kCentre, {0.0f, -80.0f}, {960.0f, 120.0f}}),
          "<b>HIGHWAY</b>", 110, ui::kWhite);
  title.SetActive(false);

  engine::GameObject& play = Rect(scene, kPlayButtonName, root, {kBottom, kBottom, {0, 360}, {600, 200}});
  engine::Button& button = AddButton(scene, play, "button", ui::kGreen, "<b>PLAY</b>", 100, ui::kWhite);
  engine::GameObject& icon = Rect(scene, "Icon", play.transform(),
                                  {{0.0f, 0.5f}, kCentre, {90.0f, 0.0f}, ui::SpriteSize("play", {80, 80})});
  AddImage(icon, "play", ui::kWhite);
  button.onClick.AddListener([home = engine::Handle<game::HomePanel>(&home)] {
    if (home) home->Play();
  });
  play.SetActive(false);

  home.title = &title;
  home.button = &play;
}

/// A dimmer, "Out of fuel!" and the replay button, each shown by the panel in turn.
void BuildGameOver(engine::Scene& scene, engine::GameObject& panel) {
  engine::Transform& root = panel.transform();
  AddImage(panel, "", {0.0f, 0.0f, 0.0f, 0.65f}, true);

  engine::GameObject& message =
      Rect(scene, "TryAgainText", root, {kCentre, kCentre, {0.0f, 260.0f}, {1000.0f, 360.0f}});
  AddText(Rect(scene, "Headline", message.transform(), {kCentre, kCentre, {0, 60}, {1000, 160}}),
          "<b>Out of fuel!</b>", 120, ui::kOrange);
  AddText(Rect(scene, "Hint", message.transform(), {kCentre, kCentre, {0, -80}, {1000, 90}}),
          "Pick up gas cans to keep going", 52, ui::kMuted);
  message.SetActive(false);

  engine::GameObject& replay =
      Rect(scene, kReplayButtonName, root, {kCentre, kCentre, {0, -200}, {560, 190}});
  engine::Button& button = AddButton(scene, replay, "button", ui::kGold, "<b>TRY AGAIN</b>", 84, ui::kNight);
  replay.SetActive(false);

  auto& screen = panel.AddComponent<game::GameOverPanel>();
  screen.tryAgainText = &message;
  screen.replayButton = &replay;
  button.onClick.AddListener([screen = engine::Handle<game::GameOverPanel>(&screen)] {
    if (screen) screen->Replay();
  });
}

/// A card with its title; what the screen does comes with its own component.
void BuildCardPanel(engine::Scene& scene, engine::GameObject& panel, const char* titleName, const char* title,
                    glm::vec4 titleColor) {
  AddImage(panel, "", {0.0f, 0.0f, 0.0f, 0.6f}, true);
  engine::GameObject& card = Rect(scene, "Card", panel.transform(), {kCentre, kCentre, {0, 80}, {920, 860}});
  AddImage(card, "panel", ui::kCard);
  AddText(Rect(scene, titleName, card.transform(), {kTop, kTop, {0.0f, -60.0f}, {880.0f, 150.0f}}), title, 96,
          titleColor);
}

/// The level-complete card with a continue button that goes on to the next level. The level
/// number is already stored when the card shows, so the reload plays the next level.
void BuildLevelComplete(engine::Scene& scene, engine::GameObject& panel) {
  BuildCardPanel(scene, panel, "LevelCompleteText", "<b>LEVEL COMPLETE</b>", ui::kGold);
  engine::GameObject& next =
      Rect(scene, kContinueButtonName, panel.transform(), {kCentre, kCentre, {0, -260}, {560, 190}});
  engine::Button& button = AddButton(scene, next, "button", ui::kGreen, "<b>CONTINUE</b>", 84, ui::kWhite);
  button.onClick.AddListener([] {
    if (game::GameManager::IsCompleted())
      game::GameManager::Instance().SetState(game::GameState::Replay, 0.0f);
  });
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
  engine::GameObject& pill = Rect(scene, "CoinCounter", parent, {corner, corner, {-40, -50}, {330, 104}});
  AddImage(pill, "rounded", ui::kCard);
  engine::GameObject& icon = Rect(scene, "CoinIcon", pill.transform(),
                                  {{0.0f, 0.5f}, kCentre, {52.0f, 0.0f}, SpriteSize("coin", kCoinSize)});
  AddImage(icon, "coin", ui::kGold);
  engine::GameObject& label =
      Rect(scene, "CoinText", pill.transform(), {{0.0f, 0.5f}, {0.0f, 0.5f}, {112, 0}, {200, 90}});
  engine::Text& text = AddText(label, "0", 64, ui::kWhite, engine::TextAlignment::MiddleLeft);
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

  // The fader stays shown when the home panel hides, so the fade back into play runs to its end.
  // It never takes the pointer.
  engine::GameObject& fader = Fill(scene, "HomeFader", canvas);
  AddImage(fader, "", kFaderRest);
  auto& homeScreen = fader.AddComponent<game::HomePanel>();
  ui.home = &homeScreen;

  BuildHome(scene, home, homeScreen);
  ui::BuildHud(scene, hud, ui);
  BuildLevelComplete(scene, levelComplete);
  BuildGameOver(scene, gameOver);
  BuildCardPanel(scene, chest, "ChestTitle", "<b>BONUS CHESTS</b>", ui::kGold);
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
}

engine::Prefab FlyingCoinTemplate() {
  return engine::Prefab("Coin", [](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& coin = engine::CreateUiObject(scene, "Coin", nullptr);
    coin.GetComponent<engine::RectTransform>()->SetSizeDelta(ui::SpriteSize("coin", kCoinSize));
    AddImage(coin, "coin", ui::kGold);
    coin.AddComponent<game::Coin>();
    return coin;
  });
}

void PrepareUiSprites() {
  const struct {
    const char* name;
    glm::vec2 size;
  } sprites[] = {{"coin", kCoinSize}, {"play", {80, 80}}, {"hand", {140, 140}}};
  for (auto [name, size] : sprites) engine::SpriteSizes::Register(name, size);
}

}  // namespace content
