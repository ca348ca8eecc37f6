// The garage: a store saved by the game before there was one loads with everything kept and the
// hatchback owned and driven; buying and driving through the home screen, stored and read back;
// and what each vehicle does to the drive, the upgrades applying to it.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/prefs/open_preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/PrefsCatalog.h"
#include "game/economy/IncrementalButton.h"
#include "game/presentation/SkinManager.h"
#include "game/ui/Garage.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/FuelBar.h"
#include "game/vehicle/VehicleLooks.h"
#include "game/vehicle/Vehicles.h"
#include "support/game_fixture.h"

using game::GameManager;

namespace {

class GarageTest : public test::GameFixture {
 protected:
  void Home(int coins) {
    prefs.SetInt("Coin", coins);
    LoadGame();
    Frames(60);  // the home screen's controls are up
  }
  game::Garage& Garage() { return *engine.scene().FindObjectOfType<game::Garage>(true); }
  game::CarController& Car() { return game::CarController::Instance(); }
  int Shown() { return Car().GetComponent<game::VehicleLooks>()->shown(); }
  void Press(const char* name) { Tap(*engine.scene().Find(name)); }
  void Settle() {
    for (int i = 0; i < 60 && Manager().CoinGoal() != GameManager::Coin; ++i) Frames(1);
    Frames(2);
  }
};

TEST_F(GarageTest, AStoreFromBeforeTheGarageLoadsWithEverythingKeptAndTheHatchbackDriven) {
  // prefs.json as the game wrote it before vehicles, daily chests and new levels.
  const auto dataFolder = folder.Path() / "data";
  std::filesystem::create_directories(dataFolder);
  std::ofstream(dataFolder / "prefs.json") << R"({"entries":{
    "Level":{"type":"int","value":7},"Coin":{"type":"int","value":12345},
    "CarSpeed":{"type":"float","value":19.0},"TransmissionIdx":{"type":"int","value":1},
    "FuelTankIdx":{"type":"int","value":0},"FuelSpeed":{"type":"float","value":0.08},
    "GunIdx":{"type":"int","value":1},"ArmorIdx":{"type":"int","value":2},
    "ArmorZombie":{"type":"float","value":0.2},"ArmorObstacle":{"type":"float","value":1.5},
    "SkinIndex":{"type":"int","value":2},"Session":{"type":"int","value":7},"Key":{"type":"int","value":0}
  },"version":1})";
  // As the program opens it: the file, then every value outside what the game takes replaced.
  std::string problem;
  std::unique_ptr<engine::Preferences> opened = engine::OpenPreferences(dataFolder, &problem);
  ASSERT_TRUE(problem.empty()) << problem;
  EXPECT_EQ(game::ReplaceInvalidValues(*opened), 0) << "every value is kept";
  const engine::Preferences& store = *opened;
  const struct {
    const char* key;
    int value;
  } ints[] = {{"Level", 7},  {"Coin", 12345}, {"TransmissionIdx", 1}, {"FuelTankIdx", 0},
              {"GunIdx", 1}, {"ArmorIdx", 2}, {"SkinIndex", 2},       {"Session", 7}};
  for (auto [key, value] : ints) EXPECT_EQ(store.GetInt(key, -99), value) << key;
  EXPECT_FLOAT_EQ(store.GetFloat("CarSpeed", 0.0f), 19.0f);
  EXPECT_FLOAT_EQ(store.GetFloat("FuelSpeed", 0.0f), 0.08f);
  EXPECT_FLOAT_EQ(store.GetFloat("ArmorZombie", 0.0f), 0.2f);
  EXPECT_TRUE(game::garage::Owns(store, 0));
  EXPECT_EQ(game::garage::OwnedCount(store), 1);
  EXPECT_EQ(game::garage::Driven(store), 0);

  engine.SetPrefs(opened.get());
  LoadGame();
  Frames(60);
  EXPECT_EQ(GameManager::Level, 7);
  EXPECT_EQ(GameManager::Coin, 12345);
  // The game plays on with what was bought and chosen.
  const struct {
    const char* what;
    int shown, stored;
  } played[] = {{"FuelTankIdx", GameManager::FuelTankIdx, 0},
                {"GunIdx", GameManager::GunIdx, 1},
                {"ArmorIdx", GameManager::ArmorIdx, 2},
                {"TransmissionIdx", GameManager::TransmissionIdx, 1},
                {"SkinIndex", game::SkinManager::Instance()->SelectedIndex(), 2}};
  for (auto [what, shown, stored] : played) EXPECT_EQ(shown, stored) << what;
  EXPECT_FLOAT_EQ(Manager().CarSpeed, 19.0f);
  EXPECT_FLOAT_EQ(GameManager::ArmorZombie, 0.2f);
  EXPECT_EQ(Shown(), 0) << "the hatchback";
  EXPECT_FLOAT_EQ(Car().hitShare, 1.0f);
  engine.SetPrefs(&prefs);
}

TEST_F(GarageTest, ThePlayerPagesBuysWhatTheTotalCoversAndDrivesWhatIsOwned) {
  const int pickup = game::tuning::kVehiclePrices[1];
  const int muscle = game::tuning::kVehiclePrices[2];
  Home(pickup + 100);
  EXPECT_EQ(Garage().shown(), 0);
  EXPECT_EQ(Garage().actionText->text(), "<b>DRIVING</b>");

  Press("GarageNext");
  Press("GarageNext");
  EXPECT_EQ(Garage().shown(), 2);
  EXPECT_EQ(Shown(), 2) << "the car shows the muscle car";
  EXPECT_FALSE(Garage().action->IsInteractable()) << muscle << " is more than the total";
  Press("GarageAction");
  EXPECT_EQ(prefs.GetInt("Coin"), pickup + 100);
  EXPECT_FALSE(game::garage::Owns(prefs, 2));

  Press("GaragePrevious");
  EXPECT_EQ(Garage().shown(), 1);
  ASSERT_TRUE(Garage().action->IsInteractable());
  Press("GarageAction");
  Settle();
  EXPECT_EQ(prefs.GetInt("Coin"), 100) << "charged the price shown";
  EXPECT_TRUE(game::garage::Owns(prefs, 1));
  EXPECT_EQ(prefs.GetInt("Vehicle"), 1) << "a new vehicle is driven at once";
  EXPECT_FLOAT_EQ(Car().hitShare, game::kVehicles[1].hitShare);
  EXPECT_EQ(Garage().actionText->text(), "<b>DRIVING</b>");

  // Back to the hatchback, which is owned: driving it costs nothing.
  Press("GaragePrevious");
  EXPECT_EQ(Garage().actionText->text(), "<b>DRIVE</b>");
  Press("GarageAction");
  EXPECT_EQ(prefs.GetInt("Vehicle"), 0);
  EXPECT_EQ(prefs.GetInt("Coin"), 100);

  // Paged to something not driven, then play: the car is the one driven.
  Press("GarageNext");
  Press("GarageNext");
  EXPECT_EQ(Shown(), 2);
  Press("PlayButton");
  Frames(90);
  EXPECT_TRUE(GameManager::IsPlaying());
  EXPECT_EQ(Shown(), 0);

  // What is owned and driven survives a reload.
  game::garage::Drive(prefs, 1);
  LoadGame();
  Frames(60);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(Garage().shown(), 1);
}

TEST_F(GarageTest, EachVehicleChangesTheDriveAndTheUpgradesApplyToIt) {
  // Everything bought: base speed 23, fuel 0.04 a second, armour 0.2 and 1.5.
  prefs.SetFloat("CarSpeed", 23.0f);
  prefs.SetFloat("FuelSpeed", 0.04f);
  prefs.SetFloat("ArmorZombie", 0.2f);
  prefs.SetFloat("ArmorObstacle", 1.5f);
  for (int vehicle = 0; vehicle < game::kVehicleCount; ++vehicle) {
    SCOPED_TRACE(game::kVehicles[static_cast<size_t>(vehicle)].name);
    const game::Vehicle& character = game::kVehicles[static_cast<size_t>(vehicle)];
    game::garage::AddOwned(prefs, vehicle);
    game::garage::Drive(prefs, vehicle);
    LoadGame();
    Frames(60);
    Press("PlayButton");
    Frames(70);
    ASSERT_TRUE(GameManager::IsPlaying());
    game::CarController& car = Car();
    EXPECT_FLOAT_EQ(car.startSpeed, 23.0f + character.speedBonus) << "the gearbox's speed and the vehicle's";

    // A tenth of a second of fuel at the upgraded rate times the vehicle's thirst.
    auto* gauge = engine.scene().FindObjectOfType<game::FuelBar>();
    const float before = gauge->fillImg->fillAmount();
    Frames(6);
    EXPECT_NEAR(before - gauge->fillImg->fillAmount(), 0.1f * 0.04f * character.fuelShare, 1e-4f);

    // A hit from an obstacle: the armour's loss times the vehicle's share.
    Manager().CarSpeed = 20.0f;
    car.DecreaseSpeed(GameManager::ArmorObstacle);
    EXPECT_FLOAT_EQ(Manager().CarSpeed, 20.0f - 1.5f * character.hitShare);
  }
}

}  // namespace
