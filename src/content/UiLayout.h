// The game scene's UI: the event system, the root canvas, the five panels, the flying-coin
// parent and the home screen's fader, and how the game manager is pointed at them.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/prefab.h"

namespace engine {
class GameObject;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace game {
class ArmorButton;
class ChestPanel;
class DailyChest;
class FuelBar;
class FuelTankButton;
class GameManager;
class Garage;
class GunButton;
class HUDPanel;
class HomePanel;
class LevelCompletePanel;
class LevelSlider;
class PanelManager;
class TransmissionButton;
}  // namespace game

namespace content {

/// Object names that tools (the bot, screenshots) look up with Scene::Find.
inline constexpr const char* kPlayButtonName = "PlayButton";
inline constexpr const char* kReplayButtonName = "ReplayButton";
inline constexpr const char* kContinueButtonName = "ContinueButton";
inline constexpr const char* kExtraKeysButtonName = "ExtraKeysButton";
inline constexpr const char* kNoThanksButtonName = "NoThanksButton";
inline constexpr const char* kPauseButtonName = "PauseButton";
inline constexpr const char* kSettingsButtonName = "SettingsButton";

/// What the rest of the scene connects to.
struct GameUi {
  engine::Handle<engine::RectTransform> canvas;
  engine::Handle<engine::GameObject> homePanel;
  engine::Handle<engine::GameObject> hudPanel;
  engine::Handle<engine::GameObject> levelCompletePanel;
  engine::Handle<engine::GameObject> gameOverPanel;
  engine::Handle<engine::GameObject> chestPanel;
  /// Parent of the flying coins, above every panel.
  engine::Handle<engine::GameObject> gui;
  /// The full-screen fade image with the HomePanel, above everything.
  engine::Handle<game::HomePanel> home;
  /// The HUD's coin icon and the count's label beside it.
  engine::Handle<engine::RectTransform> coinTarget;
  engine::Handle<engine::Text> hudCoinText;
  /// The upgrades, whose objects by level are the car's gun sets and upgrade parts.
  engine::Handle<game::FuelTankButton> fuelTankButton;
  engine::Handle<game::GunButton> gunButton;
  engine::Handle<game::ArmorButton> armorButton;
  engine::Handle<game::TransmissionButton> transmissionButton;
  /// The home screen's garage, which shows its vehicles on the car.
  engine::Handle<game::Garage> garage;
  /// The home screen's daily chest, and the chest room's words that it changes.
  engine::Handle<game::DailyChest> dailyChest;
  std::vector<engine::Handle<engine::Text>> chestRoomTitle;
  engine::Handle<engine::Text> chestRoomHint;
  engine::Handle<game::HUDPanel> hud;
  engine::Handle<game::LevelCompletePanel> levelComplete;
  engine::Handle<game::ChestPanel> chestRoom;
  engine::Handle<engine::GameObject> avoidText;
  engine::Handle<game::FuelBar> fuelBar;
  engine::Handle<game::LevelSlider> levelSlider;
};

/// The event system. Create it before the game's other objects, so that its Update (the clicks)
/// runs first in every frame.
engine::GameObject& AddEventSystem(engine::Scene& scene);

/// The root canvas (1080 x 1920 reference) with everything on it; the panels start hidden.
GameUi BuildGameUi(engine::Scene& scene);

/// Points the panel manager at the panels, the game manager at the coin counter, the flying coin
/// template, the coin parent, the canvas and the avoid text, the level-complete screen at the
/// chest room, and the HUD at its label of the stored total.
void ConnectGameUi(const GameUi& ui, game::PanelManager& panels, game::GameManager& manager);

/// The flying UI coin that GameManager::SpawnCoin copies.
engine::Prefab FlyingCoinTemplate();

/// Registers the pixel sizes of the UI's sprites; a preparation step of the game scene.
void PrepareUiSprites();

}  // namespace content
