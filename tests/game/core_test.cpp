// The game core: persisted values, the state machine, panels, singletons and reloads.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/UiLayout.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "game/core/AData.h"
#include "game/core/PanelManager.h"
#include "game/vehicle/CarController.h"
#include "game/zombies/Zombie.h"
#include "support/game_fixture.h"

using game::Data;
using game::GameManager;
using game::GameState;
using game::Panels;
namespace A = game::A;

namespace {

// Runs the game core through the shared fixture: a case loads the game scene, changes the manager,
// the panels or the store, steps whole frames and reads the result. Two kinds of state are at
// play: the static fields of GameManager, which outlive a scene load until the new manager reads
// the store again, and the scene's objects, which die with the scene. A request for a state or a
// panel goes through a sequence, even with no delay, so a frame has to pass between the request
// and the check of its effect.
class CoreTest : public test::GameFixture {};

}  // namespace

TEST_F(CoreTest, FirstLaunchReadsTheDefaults) {
  LoadGame();
  EXPECT_EQ(GameManager::Level, 1);
  EXPECT_EQ(GameManager::Coin, 0);
  EXPECT_FLOAT_EQ(Manager().CarSpeed, 15.0f);
  // An index of -1 stands for nothing bought; the first purchase stores 0, as the armour loop of
  // the next test does.
  for (int idx :
       {GameManager::FuelTankIdx, GameManager::GunIdx, GameManager::ArmorIdx, GameManager::TransmissionIdx})
    EXPECT_EQ(idx, -1);
  EXPECT_FLOAT_EQ(GameManager::FuelSpeed, 0.12f);
  EXPECT_FLOAT_EQ(GameManager::ArmorZombie, 0.5f);
  EXPECT_FLOAT_EQ(GameManager::ArmorObstacle, 3.0f);
  EXPECT_EQ(engine.time().targetFrameRate(), 60);
  EXPECT_FALSE(engine.input().multiTouchEnabled());
}

// Tells apart what goes through SetData, and so comes back after a load, from what is only changed
// on the running manager.
TEST_F(CoreTest, StoredValuesSurviveARestartAndRunChangesDoNot) {
  LoadGame();
  // Three armour purchases, each by single-precision subtraction.
  for (int i = 0; i < 3; ++i) {
    // The steps of 0.1 leave a rounding error, so 0.5 less three of them is compared with 0.2 by
    // tolerance. The steps of 0.5 are exact in binary: 3.0, 2.5, 2.0, 1.5.
    GameManager::ArmorZombie -= 0.1f;
    GameManager::ArmorObstacle -= 0.5f;
    A::SetData(Data::ArmorIdx, i);
    A::SetData(Data::ArmorZombie, GameManager::ArmorZombie);
    A::SetData(Data::ArmorObstacle, GameManager::ArmorObstacle);
  }
  Manager().CarSpeed = 9.0f;  // a hit during the run, never stored
  EXPECT_EQ(prefs.GetInt("ArmorIdx"), 2);
  EXPECT_NEAR(prefs.GetFloat("ArmorZombie"), 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("ArmorObstacle"), 1.5f);

  // A wrong value in the static field shows that the load really reads the store: without that
  // read, 99 would still stand.
  GameManager::ArmorIdx = 99;
  LoadGame();
  EXPECT_EQ(GameManager::ArmorIdx, 2);
  EXPECT_NEAR(GameManager::ArmorZombie, 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(Manager().CarSpeed, 15.0f);
}

// Level is an int and CarSpeed a float. A value of the other type is neither rounded nor
// converted: no key is written, so later reads still give the default.
TEST_F(CoreTest, SetDataIgnoresAValueOfTheWrongType) {
  A::SetData(Data::Level, 2.5f);
  A::SetData(Data::CarSpeed, 3);
  EXPECT_FALSE(prefs.HasKey("Level"));
  EXPECT_FALSE(prefs.HasKey("CarSpeed"));
  prefs.SetString("Level", "7");  // a value of another type reads as the default
  EXPECT_EQ(A::GetData<int>(Data::Level), 1);
  // Level read as a float gives 0 and not 1, because its default belongs to the int read.
  EXPECT_EQ(A::GetData<float>(Data::Level), 0.0f);
}

// A bad text gives the zero vector as a whole, never a partly read one: "1,,3" is (0, 0, 0) and
// not (1, 0, 3). Spaces around a number are accepted, and a fourth piece is ignored.
TEST(VectorText, ReadsAndWritesTheVectorForm) {
  EXPECT_EQ(A::Vector3ToString({1.0f, 0.5f, -3.25f}), "(1.00, 0.50, -3.25)");
  const struct {
    const char* text;
    glm::vec3 expected;
  } cases[] = {
      {"(1.00, 0.50, -3.25)", {1.0f, 0.5f, -3.25f}},
      {"1,0.5,-3.25", {1.0f, 0.5f, -3.25f}},
      {" 1 , 2 , 3 , 4", {1, 2, 3}},
      {"(1, 2, 3", {0, 0, 0}},  // the lone parenthesis stays, so the first piece is no number
      {"1,2", {0, 0, 0}},
      {"a,b,c", {0, 0, 0}},
      {"", {0, 0, 0}},
      {"1,,3", {0, 0, 0}},
  };
  // The comparison is exact, which works because every expected number, such as 0.5 or -3.25, has
  // an exact binary form.
  for (auto [text, expected] : cases) EXPECT_EQ(A::String2Vector3(text), expected) << text;
}

TEST_F(CoreTest, AStateChangeIsSeenOneFrameAfterTheRequest) {
  EXPECT_EQ(GameManager::gameState, GameState::Start) << "a fresh process starts in Start";
  LoadGame();
  Frames(1);
  Manager().SetState(GameState::Play, 0.0f);
  EXPECT_EQ(GameManager::gameState, GameState::Start);

  // Records the state that Update saw, so that the order inside one frame can be checked
  // afterwards. It starts as Pause, which neither check expects, so an Update that never ran would
  // fail the test.
  struct Watcher : engine::Component {
    GameState seenInUpdate = GameState::Pause;
    void Update() override { seenInUpdate = GameManager::gameState; }
  };
  auto& watcher = engine.scene().CreateObject("watcher").AddComponent<Watcher>();
  Frames(1);
  EXPECT_EQ(watcher.seenInUpdate, GameState::Start) << "Update runs before the sequence resumes";
  EXPECT_EQ(GameManager::gameState, GameState::Play);
  EXPECT_TRUE(GameManager::IsPlaying());
  EXPECT_TRUE(Manager().CheckState(GameState::Play));
}

TEST_F(CoreTest, GameOverShowsItsPanelAndStateOnce) {
  LoadGame();
  Manager().SetState(GameState::Play, 0.0f);
  Frames(1);
  Manager().GameOver();
  // Both requests are pending together here, which is why the panel is still hidden on the next
  // check and shows after one frame.
  Manager().GameOver();  // the fuel gauge calls again before the state has changed
  auto& panels = *Manager().panelManager;
  EXPECT_FALSE(panels.gameOverPanel->activeSelf());
  Frames(1);
  EXPECT_TRUE(panels.gameOverPanel->activeSelf());
  EXPECT_TRUE(GameManager::IsGameOver());
}

TEST_F(CoreTest, TheRKeyReloadsOnlyInPlay) {
  LoadGame();
  // Loads are counted from here, since LoadGame has already added to the count.
  const int loads = engine.scenes().loadCount();
  for (GameState state :
       {GameState::Start, GameState::Finishing, GameState::Completed, GameState::GameOver}) {
    // The state is written straight into the static field, without SetState, so that the key press
    // in the next frame already meets it.
    GameManager::gameState = state;
    input.TapKey(engine::Key::R);
    Frames(1);
    EXPECT_EQ(engine.scenes().loadCount(), loads) << game::GameStateName(state);
  }
  GameManager::gameState = GameState::Play;
  input.TapKey(engine::Key::R);
  Frames(1);
  // The load takes place within the frame of the key press, while Start is applied one frame
  // later; the two checks of the state pin down that gap.
  EXPECT_EQ(engine.scenes().loadCount(), loads + 1);
  EXPECT_EQ(GameManager::gameState, GameState::Play) << "no state change until the new scene applies Start";
  Frames(1);
  EXPECT_EQ(GameManager::gameState, GameState::Start);
}

TEST_F(CoreTest, AfterTheRKeyTheHomeScreenStandsAsAtAFreshStart) {
  // Where the camera, the car and the level's zombies stand once the home screen is up.
  struct Home {
    glm::vec3 camera, car;
    size_t zombiesShown;
  };
  auto homeNow = [&] {
    // A second at 60 frames a second, for the home screen to settle before anything is measured.
    // Both measurements wait equally long.
    Frames(60);
    Home home{engine::Camera::main(engine)->transform().position(),
              game::CarController::Instance().transform().position(),
              engine.scene().FindObjectsOfType<game::Zombie>().size()};
    return home;
  };
  LoadGame();
  const Home fresh = homeNow();
  engine::GameObject* play = engine.scene().Find(content::kPlayButtonName);
  ASSERT_NE(play, nullptr);
  Tap(*play);
  // Play begins some time after the tap, so this waits for it, for five seconds at most; the
  // assertion after the loop reports a start that never came.
  for (int i = 0; i < 300 && !GameManager::IsPlaying(); ++i) Frames(1);
  ASSERT_TRUE(GameManager::IsPlaying());
  Frames(180);  // three seconds down the road
  input.TapKey(engine::Key::R);
  Frames(1);
  ASSERT_EQ(GameManager::gameState, GameState::Play) << "R reloads without a state change";
  const Home again = homeNow();
  EXPECT_TRUE(GameManager::IsStart());
  // Positions are compared exactly, not by tolerance: any remainder of the drive in the camera or
  // the car would show.
  EXPECT_EQ(again.camera, fresh.camera);
  EXPECT_EQ(again.car, fresh.car);
  EXPECT_EQ(again.zombiesShown, fresh.zombiesShown);
}

TEST_F(CoreTest, ReplayReloadsAndKeepsOnlyClassLevelState) {
  LoadGame();
  // Handles can be asked whether their object still lives after the reload has destroyed it; a
  // plain pointer or reference would dangle by then.
  engine::Handle<GameManager> oldManager(&Manager());
  engine::Handle<engine::GameObject> oldPanel(Manager().panelManager->homePanel);
  GameManager::Coin = 40;  // class-level, not stored
  Manager().SetState(GameState::Replay, 0.0f);
  Frames(1);
  EXPECT_FALSE(oldManager.alive());
  EXPECT_FALSE(oldPanel.alive());
  // The load does not touch the static state, so it still reads Replay in the frame of the reload.
  EXPECT_EQ(GameManager::gameState, GameState::Replay);
  EXPECT_NE(&Manager(), nullptr);
  EXPECT_TRUE(engine::Handle<GameManager>(&Manager()).alive());
  EXPECT_EQ(GameManager::Coin, 0) << "the new game manager reads the store again";
}

TEST_F(CoreTest, PanelsSwitchOneFrameLaterAndReloadsDropPendingSwitches) {
  LoadGame();
  auto& panels = *Manager().panelManager;
  struct EnableCounter : engine::Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
  };
  // The counter is added while the panel is still hidden, so the count starts at zero and the
  // first switch makes it 1.
  auto& counter = panels.hudPanel->AddComponent<EnableCounter>();
  panels.ChangeState(Panels::HUDPanel, true, 0.0f);
  panels.ChangeState(Panels::HUDPanel, true, 0.0f);
  EXPECT_FALSE(panels.hudPanel->activeSelf());
  Frames(1);
  EXPECT_TRUE(panels.hudPanel->activeSelf());
  EXPECT_EQ(counter.enables, 1) << "switching on twice enables once";

  engine::Handle<engine::GameObject> gameOver = panels.gameOverPanel;
  panels.ChangeState(Panels::GameOverPanel, true, 2.5f);
  // The delay is bracketed: 149 frames are just under 2.5 s and 151 are just over. Frame 150 falls
  // on the limit itself, where rounding would decide, so it is not checked.
  Frames(149);  // 2.48 s
  EXPECT_FALSE(gameOver->activeSelf());
  Frames(2);
  EXPECT_TRUE(gameOver->activeSelf());

  auto& fresh = *Manager().panelManager;
  fresh.ChangeState(Panels::GameOverPanel, true, 2.5f);
  // The load is made while the 2.5 s switch is still pending. It replaces the panels, so the
  // references taken above must not be used after the next frame.
  engine.scenes().LoadScene(content::kGameSceneIndex);
  Frames(1);
  // Taken after the load as the base for the last check. The 200 frames that follow last about 3.3
  // s, longer than the dropped switch would have needed.
  const size_t running = engine.sequences().RunningCount();
  Frames(200);
  EXPECT_FALSE(Manager().panelManager->gameOverPanel->activeSelf());
  EXPECT_LE(engine.sequences().RunningCount(), running);
}

TEST_F(CoreTest, HomePanelShowsOneFrameAfterLoad) {
  // The frames are stepped one by one because the panel's state between them is what is being
  // checked.
  engine.scenes().LoadScene(content::kGameSceneIndex);
  engine.Frame(kFrame);  // the load happens at the end of this frame
  EXPECT_FALSE(Manager().panelManager->homePanel->activeSelf());
  engine.Frame(kFrame);
  EXPECT_TRUE(Manager().panelManager->homePanel->activeSelf());
}

TEST_F(CoreTest, SingletonsAreFoundOrMadeAndKept) {
  // A type of its own keeps this test away from the instances of the game's real singletons.
  struct Rig : game::Singleton<Rig> {};
  LoadGame();
  Rig& made = Rig::Instance();
  EXPECT_EQ(made.gameObject().name(), "Rig");
  EXPECT_EQ(&Rig::Instance(), &made);
  LoadGame();
  EXPECT_EQ(&Rig::Instance(), &made) << "a made singleton survives loads";
  // The destroyed object is gone only once the frame has ended; after that Instance has to look
  // for another one.
  engine.scene().Destroy(made.gameObject());
  Frames(1);

  // One that the scene holds is returned, no object is made, and it dies with the scene.
  auto& held = engine.scene().CreateObject("held").AddComponent<Rig>();
  // The count before the call shows that Instance found the held component and did not make a
  // second object.
  const size_t objects = engine.scene().ObjectCount();
  EXPECT_EQ(&Rig::Instance(), &held);
  EXPECT_EQ(engine.scene().ObjectCount(), objects);
  engine::Handle<Rig> handle(&held);
  LoadGame();
  EXPECT_FALSE(handle.alive());
  EXPECT_EQ(Rig::Instance().gameObject().name(), "Rig");
  // The line above made an instance that survives loads, and static state outlives the test, so it
  // is reset here.
  Rig::ResetForTests();
}

TEST_F(CoreTest, ParticlesAreTurnedAsAsked) {
  LoadGame();
  Manager().BloodParticle({1, 2, 3});
  engine::GameObject* blood = engine.scene().Find("BloodParticle");
  ASSERT_NE(blood, nullptr);
  EXPECT_NEAR(blood->transform().eulerAngles().y, 180.0f, 1e-3f);
  EXPECT_EQ(blood->transform().position(), glm::vec3(1, 2, 3));
  Manager().GasCanParticle({0, 0, 5});
  engine::GameObject* gas = engine.scene().Find("GasCanParticle");
  ASSERT_NE(gas, nullptr);
  // The quaternion is given with w first, so this is no rotation at all, unlike the half turn of
  // the blood.
  EXPECT_EQ(gas->transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(CoreTest, CompletingTheHighestLevelKeepsItsNumber) {
  // The first level and the two around the limit: the level before the last still moves up by one,
  // and the last one stays where it is, both in the static field and in the store.
  for (int level : {1, game::kMaxLevel - 1, game::kMaxLevel}) {
    prefs.SetInt("Level", level);
    LoadGame();
    Frames(2);
    Manager().LevelComplete();
    const int next = std::min(level + 1, game::kMaxLevel);
    EXPECT_EQ(GameManager::Level, next) << level;
    EXPECT_EQ(prefs.GetInt("Level"), next) << level;
  }
}
