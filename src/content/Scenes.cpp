// Registration of the scenes, and the game scene's layout.
#include "content/Scenes.h"

#include <functional>
#include <vector>

#include "content/CarUpgrades.h"
#include "content/Effects.h"
#include "content/GarageScenery.h"
#include "content/GunTemplates.h"
#include "content/LevelIntros.h"
#include "content/LevelLibrary.h"
#include "content/LevelTemplates.h"
#include "content/LoadingScene.h"
#include "content/Skins.h"
#include "content/UiLayout.h"
#include "content/UiWidgets.h"
#include "content/VehicleTemplates.h"
#include "content/ZombieTemplates.h"
#include "engine/core/engine.h"
#include "game/core/GameManager.h"
#include "game/core/Languages.h"
#include "game/core/PanelManager.h"
#include "game/core/Settings.h"
#include "game/economy/CoinManager.h"
#include "game/economy/IncrementalButton.h"
#include "game/levels/LevelManager.h"
#include "game/presentation/SoundDirector.h"
#include "game/presentation/TapticManager.h"
#include "game/ui/Garage.h"
#include "game/util/FileManager.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/LevelSlider.h"
#include "game/vehicle/VehicleLooks.h"
#include "game/vehicle/Vehicles.h"

namespace content {

namespace {

// What the game scene prepares before it is built; a background load spreads the steps over frames.
std::vector<std::function<void()>> GameScenePlan() {
  std::vector<std::function<void()>> steps{PrepareUiSprites};
  for (auto& step : LevelLibrary::LoadSteps()) steps.push_back(std::move(step));
  return steps;
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
  // A level that brings something new is announced on the loading screen.
  game::GameManager::HasLoadingCard = [](int level) { return IntroOf(level).hasCard(); };
  engine.scenes().Register(kLoadingSceneIndex, {"Loading", nullptr, BuildLoadingScene});
  engine.scenes().Register(kGameSceneIndex, {"Game", GameScenePlan, BuildGameScene});
}

void BuildGameScene(engine::Scene& scene) {
  // Before anything reads the store: a reset asked for in the scene before.
  game::settings::ResetProgressIfRequested(scene.engine().prefs());
  game::ApplyLanguage(scene.engine().prefs());
  ui::SetTextScale(game::settings::TextScale(scene.engine().prefs()));
  AddEventSystem(scene);
  AddSkinManager(scene);  // before the skinned elements, which start with its skin
  const GameUi ui = BuildGameUi(scene);
  engine::GameObject& managerObject = scene.CreateObject("GameManager");
  auto& panels = managerObject.AddComponent<game::PanelManager>();
  auto& levels = managerObject.AddComponent<game::LevelManager>();
  levels.levels = LevelTemplates(LevelLibrary::levels());
  // The catcher pack's extra zombies; `zombies` (checked when the car is caught) stays empty.
  levels.zombieTemplates = ZombieTemplates();
  managerObject.AddComponent<game::CoinManager>();
  managerObject.AddComponent<game::TapticManager>();
  managerObject.AddComponent<game::FileManager>();
  managerObject.AddComponent<game::SoundDirector>();

  auto& manager = managerObject.AddComponent<game::GameManager>();
  manager.bloodParticle = BloodBurst();
  manager.gasCanParticle = GasBurst();
  manager.UpgradeParticle = UpgradeSparkle();
  manager.garage = BuildGarage(scene);

  // The car and the camera rig; the HUD's gauges watch the car.
  engine::GameObject& car = AddCarAndCameraRig(scene);
  engine::GameObject& guns = AddGunMount(car);
  // What was bought shows on the car: each button's objects by level are the car's parts.
  const CarUpgradeParts parts = AddCarUpgradeParts(car);
  if (ui.gunButton) ui.gunButton->item = &guns;
  if (ui.fuelTankButton) ui.fuelTankButton->item = parts.fuelTank;
  if (ui.armorButton) ui.armorButton->item = parts.armor;
  if (ui.transmissionButton) ui.transmissionButton->item = parts.gearbox;
  // The car is the vehicle driven, with the guns on its roof; the garage shows the others on it.
  auto& looks = *car.GetComponent<game::VehicleLooks>();
  looks.gunMount = &guns;
  // The upgrade parts are shaped for the hatchback; the other vehicles have armour of their own.
  for (engine::GameObject* part : {parts.fuelTank, parts.armor, parts.gearbox})
    if (part) looks.looks.front().extras.push_back(part);
  const int driven = game::garage::Driven(scene.engine().prefs());
  looks.Show(driven);
  car.GetComponent<game::CarController>()->SetVehicle(game::kVehicles[static_cast<size_t>(driven)]);
  if (ui.garage) ui.garage->looks = &looks;
  manager.fuelBar = ui.fuelBar;
  if (ui.levelSlider.alive()) ui.levelSlider->player = car;
  ConnectGameUi(ui, panels, manager);
}

}  // namespace content
