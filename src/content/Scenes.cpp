// Registration of the scenes, and the game scene's layout.
#include "content/Scenes.h"

#include "content/Effects.h"
#include "content/VehicleTemplates.h"
#include "engine/core/engine.h"
#include "game/core/GameManager.h"
#include "game/core/PanelManager.h"
#include "game/util/FileManager.h"

namespace content {

namespace {

engine::GameObject& Panel(engine::Scene& scene, engine::Transform& canvas, const char* name) {
  engine::GameObject& panel = scene.CreateObject(name, &canvas);
  panel.SetActive(false);
  return panel;
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
  engine.scenes().Register(kLoadingSceneIndex, {"Loading", nullptr, [](engine::Scene& scene) {
                                                  // Until the loading screen exists: straight to the game.
                                                  scene.engine().scenes().LoadScene(kGameSceneIndex);
                                                }});
  engine.scenes().Register(kGameSceneIndex, {"Game", nullptr, BuildGameScene});
}

void BuildGameScene(engine::Scene& scene) {
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  engine::GameObject& managerObject = scene.CreateObject("GameManager");
  auto& panels = managerObject.AddComponent<game::PanelManager>();
  panels.homePanel = Panel(scene, canvas.transform(), "HomePanel");
  panels.hudPanel = Panel(scene, canvas.transform(), "HUDPanel");
  panels.levelCompletePanel = Panel(scene, canvas.transform(), "LevelCompletePanel");
  panels.gameOverPanel = Panel(scene, canvas.transform(), "GameOverPanel");
  panels.chestPanel = Panel(scene, canvas.transform(), "ChestPanel");
  managerObject.AddComponent<game::FileManager>();

  auto& manager = managerObject.AddComponent<game::GameManager>();
  manager.bloodParticle = BloodBurst();
  manager.gasCanParticle = GasBurst();
  manager.UpgradeParticle = UpgradeSparkle();
  manager.garage = scene.CreateObject("Garage");

  // The car and the camera rig.
  AddCarAndCameraRig(scene);
}

}  // namespace content
