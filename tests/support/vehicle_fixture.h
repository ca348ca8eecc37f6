// A small headless scene for the vehicle: the game manager with its panels, the car and the
// camera rig from their templates, a fuel gauge, and track pieces placed by the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "content/Effects.h"
#include "content/VehicleTemplates.h"
#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/math/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/image.h"
#include "game/core/GameManager.h"
#include "game/core/PanelManager.h"
#include "game/vehicle/CameraManager.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/EndGate.h"
#include "game/vehicle/FuelBar.h"
#include "support/temp_folder.h"

namespace test {

class VehicleFixture : public ::testing::Test {
 protected:
  /// One frame is one physics tick.
  static constexpr float kTick = 0.02f;
  static constexpr float kFrame60 = 1.0f / 60.0f;

  VehicleFixture() {
    engine::DataFolder::SetOverride(folder.Path());
    engine::Random::ResetForTests();
    engine::Analytics::ResetForTests();
    game::GameManager::ResetForTests();
    game::CarController::ResetForTests();
    game::CameraManager::ResetForTests();
    game::EndGate::ResetForTests();
    engine.SetPrefs(&prefs);
    engine.input().SetSource(&input);
  }
  ~VehicleFixture() override { engine::DataFolder::ResetForTests(); }

  /// Builds the scene (with `extra` objects built alongside) and runs its first frame.
  void BuildScene(const std::function<void(engine::Scene&)>& extra = {}) {
    engine::Scene& scene = engine.scene();
    scene.BeginBuild();
    engine::GameObject& managerObject = scene.CreateObject("GameManager");
    panels = &managerObject.AddComponent<game::PanelManager>();
    panels->homePanel = HiddenObject("HomePanel");
    panels->hudPanel = HiddenObject("HUDPanel");
    panels->levelCompletePanel = HiddenObject("LevelCompletePanel");
    panels->gameOverPanel = HiddenObject("GameOverPanel");
    panels->chestPanel = HiddenObject("ChestPanel");
    game::GameManager& gm = managerObject.AddComponent<game::GameManager>();
    gm.gasCanParticle = content::GasBurst();
    gm.avoidText = scene.CreateObject("AvoidText");

    carObject = &content::AddCarAndCameraRig(scene);
    car = carObject->GetComponent<game::CarController>();
    rig = scene.FindObjectOfType<game::CameraManager>(true);

    engine::GameObject& gauge = scene.CreateObject("FuelGauge");
    fillImage = &scene.CreateObject("Fill", &gauge.transform()).AddComponent<engine::Image>();
    backgroundImage = &scene.CreateObject("Background", &gauge.transform()).AddComponent<engine::Image>();
    needle = &scene.CreateObject("Needle", &gauge.transform());
    fuel = &gauge.AddComponent<game::FuelBar>();
    fuel->fillImg = fillImage;
    fuel->backgroundImg = backgroundImage;
    fuel->needle = needle;
    gm.fuelBar = fuel;
    if (extra) extra(scene);
    scene.EndBuild();
    manager = &gm;
    engine.Frame(kTick);
  }

  /// A copy of a template at a position.
  engine::GameObject& Place(const engine::Prefab& prefab, glm::vec3 position) {
    return engine.scene().Instantiate(prefab, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }

  /// What the home screen does when play starts; the state is Play after the next frame.
  void StartPlaying() {
    car->StartPos();
    rig->Init();
    panels->hudPanel->SetActive(true);
    manager->SetState(game::GameState::Play, 0.0f);
    Frames(1);
  }

  void Frames(int count, float dt = kTick) {
    for (int i = 0; i < count; ++i) engine.Frame(dt);
  }

  /// The finger at a viewport x (half way up the screen).
  glm::vec2 AtViewport(float x) {
    const engine::Screen& screen = engine.screen();
    return {x * static_cast<float>(screen.width), 0.5f * static_cast<float>(screen.height)};
  }

  engine::GameObject& HiddenObject(const char* name) {
    engine::GameObject& object = engine.scene().CreateObject(name);
    object.SetActive(false);
    return object;
  }

  glm::vec3 CarPosition() const { return carObject->transform().position(); }

  TempFolder folder;
  engine::Preferences prefs;
  engine::ScriptedInput input;
  engine::Engine engine;

  game::GameManager* manager = nullptr;
  game::PanelManager* panels = nullptr;
  engine::GameObject* carObject = nullptr;
  game::CarController* car = nullptr;
  game::CameraManager* rig = nullptr;
  game::FuelBar* fuel = nullptr;
  engine::Image* fillImage = nullptr;
  engine::Image* backgroundImage = nullptr;
  engine::GameObject* needle = nullptr;
};

}  // namespace test
