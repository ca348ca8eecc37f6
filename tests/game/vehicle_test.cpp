// The vehicle on a track: completing a level at the finish trigger, and a headless drive from
// the start through gas cans, a "Target" marker and an obstacle into the finish gate.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "support/vehicle_fixture.h"

namespace {

namespace math = engine::math;
using game::GameManager;
using game::GameState;

// Drives a simulated car along z through a scene assembled per test and reads the outcome from the
// shared static GameManager state, the stored preferences and the panels. BuildWithGate places the
// finish gate and whatever else a test asks for, StartPlaying then begins play, and Frames steps
// the game with a fixed frame time. Entering the gate's trigger moves the state from Play to
// Finishing, leaving it raises and stores the level, and a frame later the state is Completed. A
// stored level has to be set before the scene is built.
class TrackScene : public test::VehicleFixture {
 protected:
  engine::GameObject& At(engine::Scene& scene, const engine::Prefab& prefab, glm::vec3 position) {
    return scene.Instantiate(prefab, position, glm::quat(1, 0, 0, 0));
  }
  // The gate is handed out through a local that the callback fills, so BuildScene has to run the
  // callback before it returns. The extra callback runs after the gate is placed and is skipped
  // when empty, since calling an empty std::function throws.
  game::EndGate* BuildWithGate(float z, const std::function<void(engine::Scene&)>& more = {}) {
    game::EndGate* gate = nullptr;
    BuildScene([&](engine::Scene& scene) {
      gate = At(scene, content::FinishGateTemplate(), {0.0f, 0.0f, z}).GetComponent<game::EndGate>();
      if (more) more(scene);
    });
    return gate;
  }
  bool Shown(const engine::Handle<engine::GameObject>& panel) const { return panel->activeSelf(); }
};

TEST_F(TrackScene, LeavingTheFinishTriggerCompletesTheLevel) {
  prefs.SetInt("Level", 7);
  game::EndGate* gate = BuildWithGate(20.0f);
  ASSERT_EQ(GameManager::Level, 7);
  StartPlaying();
  engine::GameObject& trigger = *gate->finishTrigger;
  bool sawFinishing = false;
  // Stops on the very frame the trigger goes inactive, so the checks below see the state of that
  // frame. The limit of 300 frames ends the loop if the car does not get there.
  for (int i = 0; i < 300 && trigger.activeSelf(); ++i) {
    Frames(1, kFrame60);
    sawFinishing = sawFinishing || GameManager::IsFinishing();
  }
  ASSERT_FALSE(trigger.activeSelf()) << "inactive once the car has left it";
  EXPECT_TRUE(sawFinishing) << "entering switched to Finishing";

  // The frame of the call.
  EXPECT_EQ(GameManager::gameState, GameState::Finishing);
  EXPECT_EQ(GameManager::Level, 8);
  EXPECT_EQ(prefs.GetInt("Level"), 8);
  EXPECT_TRUE(Shown(panels->hudPanel));
  EXPECT_FALSE(Shown(panels->levelCompletePanel));
  EXPECT_TRUE(gate->confetti->activeSelf());

  // Completion takes two frames: the level goes from 7 to 8 and is stored first, the state and the
  // panels follow here.
  Frames(1, kFrame60);
  EXPECT_EQ(GameManager::gameState, GameState::Completed);
  EXPECT_FALSE(Shown(panels->hudPanel));
  EXPECT_TRUE(Shown(panels->levelCompletePanel));

  const glm::vec3 stopped = CarPosition();
  carObject->transform().SetPosition(stopped - glm::vec3(0.0f, 0.0f, 3.0f));  // back through the area
  // Completed is undone by hand so that a trigger still reacting could raise the level again, to
  // 9.
  game::GameManager::gameState = GameState::Finishing;
  Frames(30, kFrame60);
  EXPECT_EQ(GameManager::Level, 8) << "nothing completes a second time";
}

TEST_F(TrackScene, LeavingATriggerWithAnotherTagCompletesNothing) {
  engine::GameObject* marker = nullptr;
  BuildWithGate(200.0f, [&](engine::Scene& scene) {
    marker = &At(scene, content::TargetTemplate(), {0, 0, 50});
  });
  StartPlaying();
  // The handler is called directly, without a contact, so the marker's tag is what decides. No
  // level was stored, so 1 below is the starting level.
  car->OnTriggerExit(*marker->GetComponent<engine::BoxCollider>());
  Frames(2);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(GameManager::Level, 1);
  EXPECT_EQ(GameManager::gameState, GameState::Play);
}

TEST_F(TrackScene, TheTemplatesCarryWhatTheirComponentsNeed) {
  game::EndGate* gate = BuildWithGate(50.0f);
  EXPECT_TRUE(carObject->CompareTag("Player"));
  auto* body = carObject->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_NE(carObject->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_TRUE(car->LWheel.alive() && car->RWheel.alive());
  EXPECT_EQ(car->skidMarks.size(), 2u);
  EXPECT_EQ(car->zombieTargets.size(), 6u);
  for (const auto& point : car->zombieTargets) EXPECT_TRUE(point.alive());
  EXPECT_EQ(rig->FollowCar, carObject);
  EXPECT_TRUE(gate->finishTrigger->CompareTag("Finish"));
  EXPECT_TRUE(gate->finishTrigger->GetComponent<engine::BoxCollider>()->isTrigger());

  // Open, the doors stand beside the road; closed, they meet across it behind the trigger.
  auto tip = [](const engine::Handle<engine::GameObject>& door, float end) {
    // The point is given in the child's local space, so it turns with the door; 0.5 and -0.5 pick
    // opposite ends.
    return door->transform().GetChild(0).TransformPoint({0.0f, 0.0f, end});
  };
  const float edge = car->restraint[1] + 0.8f;  // the car's half width beyond its x
  EXPECT_GT(std::abs(tip(gate->door1, 0.5f).x), edge);
  EXPECT_GT(std::abs(tip(gate->door2, -0.5f).x), edge);
  gate->DoorClose();
  Frames(30, kFrame60);
  const float triggerZ = gate->finishTrigger->transform().position().z;
  for (glm::vec3 end : {tip(gate->door1, 0.5f), tip(gate->door2, -0.5f)}) {
    EXPECT_LT(std::abs(end.x), 0.5f);
    // The car comes from smaller z, so doors that close there shut behind a car already in the
    // trigger.
    EXPECT_LT(end.z, triggerZ - 1.0f);
  }
}

TEST_F(TrackScene, ADriveFromTheStartThroughTheTrackIntoTheFinish) {
  std::vector<engine::GameObject*> cans;
  game::EndGate* gate = BuildWithGate(100.0f, [&](engine::Scene& scene) {
    cans.push_back(&At(scene, content::GasCanTemplate(), {0.0f, 0.0f, 20.0f}));
    cans.push_back(&At(scene, content::GasCanTemplate(), {0.0f, 0.0f, 40.0f}));
    At(scene, content::TargetTemplate(), {0.0f, 0.0f, 55.0f});
    At(scene, content::ObstacleTemplate({1.6f, 1.0f, 1.0f}), {0.0f, 0.0f, 60.0f});
  });
  StartPlaying();
  input.Press(AtViewport(0.5f));

  // Starts with the present state and grows on a change, so the comparison at the end checks the
  // whole sequence, without repeats.
  std::vector<GameState> states{GameManager::gameState};
  float fuelAtFirstCan = 1.0f, biggestRefillStep = 0.0f, lowestSpeed = 15.0f, widest = 0.0f;
  bool avoidShown = false;
  float level = fillImage->fillAmount();
  for (int frame = 0; frame < 1200 && GameManager::gameState != GameState::Completed; ++frame) {
    const float z = CarPosition().z;
    input.MoveTo(AtViewport(z > 24.0f && z < 32.0f ? 0.53f : 0.5f));  // a swerve between the cans
    Frames(1, kFrame60);
    if (GameManager::IsPlaying() || GameManager::IsFinishing()) {
      // Checked while the car plays or finishes, because once the level is completed the rig
      // leaves its place behind the car.
      ASSERT_NEAR(rig->transform().position().z - CarPosition().z, -17.67f, 1e-3f) << "frame " << frame;
    }
    if (GameManager::gameState != states.back()) states.push_back(GameManager::gameState);
    if (z < 18.0f) fuelAtFirstCan = fillImage->fillAmount();
    // Draining makes the difference negative, so a positive maximum shows a refill: from 0.70 to
    // 0.72 counts as 0.02.
    biggestRefillStep = std::max(biggestRefillStep, fillImage->fillAmount() - level);
    level = fillImage->fillAmount();
    lowestSpeed = std::min(lowestSpeed, manager->CarSpeed);
    widest = std::max(widest, CarPosition().x);
    avoidShown = avoidShown || manager->avoidText->activeSelf();
  }

  EXPECT_EQ(states, (std::vector<GameState>{GameState::Play, GameState::Finishing, GameState::Completed}));
  EXPECT_LT(fuelAtFirstCan, 0.9f) << "the tank drains while the car drives";
  EXPECT_GT(biggestRefillStep, 0.01f) << "and the gas cans refill it";
  for (engine::GameObject* can : cans) EXPECT_FALSE(can->activeSelf());
  EXPECT_GT(level, 0.3f);
  EXPECT_GT(widest, 0.5f) << "the car swerved";
  EXPECT_TRUE(avoidShown);
  EXPECT_LT(lowestSpeed, 12.5f) << "the obstacle cost speed";
  EXPECT_EQ(prefs.GetInt("Level"), 2);

  // The finish: the car stands, the doors close and the rig swings to the viewpoint.
  const glm::vec3 stopped = CarPosition();
  const glm::vec3 p0 = rig->transform().position();
  Frames(60, kFrame60);
  EXPECT_EQ(CarPosition(), stopped);
  EXPECT_NEAR(math::EulerAngles(gate->door1->transform().localRotation()).y, 111.0f, 1e-3f);
  EXPECT_NEAR(math::EulerAngles(gate->door2->transform().localRotation()).y, 68.0f, 1e-3f);
  const glm::vec3 viewpoint = gate->CameraTarget->transform().position();
  // Within 60 frames the rig has to cover more than 95 percent of the way: from 20 units off it
  // must end less than 1 away.
  EXPECT_LT(math::Distance(rig->transform().position(), viewpoint), 0.05f * math::Distance(p0, viewpoint));
  EXPECT_FALSE(Shown(panels->hudPanel));
  EXPECT_TRUE(Shown(panels->levelCompletePanel));
}

}  // namespace
