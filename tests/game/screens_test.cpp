// Screens: home reveal and fade, HUD numbers and tip, game over, the loading scene, and a click
// on the play button through the event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/LoadingScene.h"
#include "content/UiLayout.h"
#include "content/VehicleTemplates.h"
#include "engine/log/log.h"
#include "engine/platform/file_faults.h"
#include "engine/prefs/file_prefs_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "game/core/PanelManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/IncrementalButton.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/HUDPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/LevelLabel.h"
#include "game/ui/SaveNotice.h"
#include "game/util/A.h"
#include "game/vehicle/CameraManager.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/EndGate.h"
#include "game/vehicle/LevelSlider.h"
#include "support/game_fixture.h"

using game::CoinManager;
using game::GameManager;
using game::GameState;
using game::Panels;

namespace {

// Reaches the screens through their components and shows them either by playing or by switching
// panels directly. Tests that need stored values set them before Load, because the scene reads
// them as it comes up.
class ScreensTest : public test::GameFixture {
 protected:
  // CoinManager keeps static state, such as its listeners, that outlives a scene. Resetting it
  // before and after a test keeps one test's handlers from being called in the next.
  ScreensTest() { CoinManager::ResetForTests(); }
  ~ScreensTest() override { CoinManager::ResetForTests(); }

  /// The game scene and its first frame (the level is placed), with a car, a camera rig and a
  /// finish gate where the scene has none of its own.
  void Load() {
    LoadGame();
    // Taken before the first frame, so elapsed times include that frame. Read after it, the reveal
    // times would come out one frame short.
    loadedAt = engine.time().time();
    // The level is placed in this frame. The searches below have to wait for it, or they would
    // miss a gate that the level brings and add a second one.
    Frames(1);
    engine::Scene& scene = engine.scene();
    if (!scene.FindObjectOfType<game::CameraManager>()) content::AddCarAndCameraRig(scene);
    // The spare gate stands 300 units ahead, unturned: glm::quat takes w first, so 1, 0, 0, 0 is
    // the identity.
    if (!scene.FindObjectOfType<game::EndGate>())
      scene.Instantiate(content::FinishGateTemplate(), {0.0f, 0.0f, 300.0f}, glm::quat(1, 0, 0, 0));
  }
  double loadedAt = 0.0;

  game::HomePanel& Home() { return *engine.scene().FindObjectOfType<game::HomePanel>(); }
  engine::Image& Fader() { return *Home().GetComponent<engine::Image>(); }
  game::HUDPanel& Hud() { return *engine.scene().FindObjectOfType<game::HUDPanel>(true); }
  game::PanelManager& Panels() { return *Manager().panelManager; }
  const std::vector<engine::AnalyticsEvent>& Events() {
    // The cast is to a reference, so it throws if the fixture has installed some other kind of
    // analytics.
    return dynamic_cast<engine::MemoryAnalytics&>(engine::Analytics::Current()).Events();
  }
  bool Reported(const std::string& name) {
    for (const auto& event : Events())
      if (event.name == name) return true;
    return false;
  }
  /// Frames until the home panel's play button shows.
  void UntilPlayButton() {
    // Stops at the first frame with the button up, so a test that follows starts from the same
    // moment whatever the reveal takes.
    for (int i = 0; i < 120 && !Home().button->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(Home().button->activeSelf());
  }
};

// The title is due 0.4 s after the load and the button 0.8 s after it. Sixty frames are enough to
// see both.
TEST_F(ScreensTest, TheHomePanelRevealsTitleThenButton) {
  Load();
  const double enabled = loadedAt;  // the home screen's fader woke with the scene
  game::HomePanel& home = Home();
  bool titleSeen = false, buttonSeen = false;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    const double elapsed = engine.time().time() - enabled;
    if (home.title->activeSelf() && !titleSeen) {
      titleSeen = true;
      // The two bounds pin the reveal to the first frame at or after 0.4 s: not earlier, and less
      // than one frame late. The 1e-6 takes up the rounding of summed frame times.
      EXPECT_GE(elapsed, 0.4 - 1e-6);
      EXPECT_LT(elapsed, 0.4 + kFrame + 1e-6);
    }
    if (home.button->activeSelf() && !buttonSeen) {
      buttonSeen = true;
      EXPECT_GE(elapsed, 0.8 - 1e-6);
      EXPECT_LT(elapsed, 0.8 + kFrame + 1e-6);
    }
  }
  EXPECT_TRUE(titleSeen && buttonSeen);
  EXPECT_TRUE(Panels().homePanel->activeSelf());
}

TEST_F(ScreensTest, ThePlayFadeHandsOverToTheHudAndRestoresTheColour) {
  Load();
  UntilPlayButton();
  // An alpha of 0.35 is neither end of the fade, so at the end a restored colour cannot be
  // mistaken for one simply left at 0 or 1.
  const glm::vec4 before{0.2f, 0.3f, 0.4f, 0.35f};
  Fader().SetColor(before);
  Home().Play();
  // Play sets the alpha to 0 at once, before any frame runs, and leaves red, green and blue as
  // they were.
  EXPECT_EQ(Fader().color(), glm::vec4(0.2f, 0.3f, 0.4f, 0.0f)) << "the first frame shows alpha 0";
  // If this press started the fade again, or stored the current colour as the one to restore, the
  // checks below on the alpha and the final colour would fail.
  Home().Play();  // a second press while fading is ignored

  float alpha = 0.0f;
  int frames = 0;
  // The garage going away marks the hand-over. The counter goes up only when the garage is still
  // there, so after a normal end it equals the frames run.
  while (Manager().garage->activeSelf() && frames++ < 120) {
    Frames(1);
    EXPECT_GE(Fader().color().w, alpha);
    alpha = Fader().color().w;
  }
  EXPECT_EQ(alpha, 1.0f) << "the hand-over step shows alpha 1";
  // The fade lasts one second, and two frames of tolerance cover the step in which it starts and
  // the one in which it ends.
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, 1.0f, 2 * kFrame);
  EXPECT_TRUE(Panels().homePanel->activeSelf()) << "hidden one frame later";
  // The screen is opaque for a whole frame before the panels and the state change, so the player
  // does not see the switch.
  EXPECT_EQ(GameManager::gameState, GameState::Start);
  Frames(1);
  EXPECT_FALSE(Panels().homePanel->activeSelf());
  EXPECT_TRUE(Panels().hudPanel->activeSelf());
  EXPECT_EQ(GameManager::gameState, GameState::Play);
  // An exact comparison works because this is the first frame of play: the car has been put at its
  // start and has not driven yet.
  EXPECT_EQ(game::CarController::Instance().transform().position(), glm::vec3(0.0f, 0.175f, 0.0f));

  for (int i = 0; i < 70 && Home().fading(); ++i) {
    Frames(1);
    // The step that ends the fade puts back the stored alpha of 0.35, which can be higher than the
    // last faded value. The falling rule therefore holds only while the fade still runs.
    if (Home().fading()) {
      EXPECT_LE(Fader().color().w, alpha);
    }
    alpha = Fader().color().w;
  }
  EXPECT_FALSE(Home().fading());
  EXPECT_EQ(Fader().color(), before) << "exactly the colour from before the fade";
}

TEST_F(ScreensTest, ALongFrameFinishesTheFadeInAndSwitchesInOneStep) {
  Load();
  UntilPlayButton();
  Home().Play();
  // The engine caps a frame at 1/3 s, so four long frames cross the 1-s mark.
  for (int i = 0; i < 4 && Manager().garage->activeSelf(); ++i) {
    // Three capped frames add up to about 1 s, but rounding may leave the sum just short, which is
    // why a fourth is allowed. Asking for 1.5 s makes sure that the cap applies.
    engine.Frame(1.5f);
    if (Manager().garage->activeSelf()) {
      // While the garage is still there the fade may not look finished: full alpha and the switch
      // belong to the same step.
      EXPECT_LT(Fader().color().w, 1.0f);
    }
  }
  EXPECT_FALSE(Manager().garage->activeSelf());
  EXPECT_EQ(Fader().color().w, 1.0f);
  // The change to Play still takes a frame of its own, however long the frame before it was.
  engine.Frame(1.5f);
  EXPECT_EQ(GameManager::gameState, GameState::Play);
}

TEST_F(ScreensTest, APressOnThePlayButtonThroughTheEventSystemStartsTheFade) {
  Load();
  UntilPlayButton();
  engine::GameObject* button = engine.scene().Find(content::kPlayButtonName);
  ASSERT_NE(button, nullptr);
  const engine::UiRect rect = button->GetComponent<engine::RectTransform>()->screenRect();
  const glm::vec2 centre = rect.center();
  // The centre must lie inside the 1080 x 1920 screen, or the press below would miss the button
  // for a reason unrelated to clicks.
  EXPECT_TRUE((engine::UiRect{{0, 0}, {1080, 1920}}).Contains(centre));
  // Press and release are given separate frames here, unlike in a quick tap, to show which of the
  // two starts the fade.
  input.Press(centre);
  Frames(1);
  EXPECT_FALSE(Home().fading()) << "a press alone is no click";
  input.Release();
  Frames(1);
  EXPECT_TRUE(Home().fading());
  // Seventy frames cover the fade of one second and the extra frame in which the state changes.
  Frames(70);
  EXPECT_EQ(GameManager::gameState, GameState::Play);
}

TEST_F(ScreensTest, TheHudShowsLevelsAndTheStoredTotalAndReportsTheStart) {
  // Stored before Load, since both numbers are read from the preferences as the game comes up.
  prefs.SetInt("Level", 7);
  prefs.SetInt("Coin", 123456);
  Load();
  Panels().ChangeState(Panels::HUDPanel, true, 0.0f);
  Frames(1);
  game::HUDPanel& hud = Hud();
  EXPECT_EQ(hud.currentLevelText->text(), "7");
  EXPECT_EQ(hud.nextLevelText->text(), "8");
  EXPECT_EQ(hud.coinText->text(), "123456");
  ASSERT_FALSE(Events().empty());
  // The newest event is the last in the list, so this also shows that nothing was reported after
  // the start.
  EXPECT_EQ(Events().back().name, "mission_started");
  EXPECT_EQ(Events().back().level, 7);
  EXPECT_TRUE(Events().back().params.empty());
}

TEST_F(ScreensTest, TheHudListensToTheWalletOnlyWhileShown) {
  prefs.SetInt("Coin", 500);
  Load();
  Panels().ChangeState(Panels::HUDPanel, true, 0.0f);
  Frames(1);
  game::HUDPanel& hud = Hud();
  CoinManager& wallet = *Manager().coinManager;
  // The text is checked without running a frame: the wallet calls its listeners inside UpdateCoin,
  // so 500 + 100 shows at once.
  wallet.UpdateCoin(100, false, true);
  EXPECT_EQ(hud.coinText->text(), "600");

  Panels().ChangeState(Panels::HUDPanel, false, 0.0f);
  Frames(1);
  // The hidden HUD must have removed its own handler. One left behind would be added again at the
  // next showing and be called twice.
  EXPECT_EQ(CoinManager::UpdateCoinText.listenerCount(), 1u) << "only the do-nothing handler is left";
  wallet.UpdateCoin(300, false, true);
  EXPECT_EQ(hud.coinText->text(), "600");
  Panels().ChangeState(Panels::HUDPanel, true, 0.0f);
  Frames(1);
  // The HUD missed the 300 while hidden, so on showing again it has to read the total itself: 500
  // + 100 + 300 = 900.
  EXPECT_EQ(hud.coinText->text(), "900");
}

TEST_F(ScreensTest, TheTipHidesAtTheFirstTouchInPlayOnly) {
  Load();
  Panels().ChangeState(Panels::HUDPanel, true, 0.0f);
  Frames(1);
  game::HUDPanel& hud = Hud();
  // This press is held on into Play, where it hides the tip without a new touch: what counts is a
  // finger down while the state is Play.
  input.Press({540.0f, 1400.0f});
  Frames(3);
  EXPECT_TRUE(hud.tip->activeSelf()) << "not in Start";

  GameManager::gameState = GameState::Play;
  Frames(1);
  EXPECT_FALSE(hud.tip->activeSelf());
  input.Release();
  GameManager::gameState = GameState::Start;

  Panels().ChangeState(Panels::HUDPanel, false, 0.0f);
  Frames(1);
  Panels().ChangeState(Panels::HUDPanel, true, 0.0f);
  Frames(1);
  EXPECT_FALSE(hud.tip->activeSelf()) << "stays hidden when the HUD shows again";
  // Shown again by hand, to tell a tip hidden once per load from one that is hidden at each touch.
  hud.tip->SetActive(true);
  GameManager::gameState = GameState::Play;
  input.Press({540.0f, 1400.0f});
  Frames(2);
  EXPECT_TRUE(hud.tip->activeSelf()) << "hidden once per load";
}

TEST_F(ScreensTest, TheGameOverPanelRevealsItsPartsAndReportsTheFailure) {
  Load();
  Manager().GameOver();
  Frames(1);
  ASSERT_TRUE(Panels().gameOverPanel->activeSelf());
  auto& panel = *Panels().gameOverPanel->GetComponent<game::GameOverPanel>();
  EXPECT_FALSE(panel.tryAgainText->activeSelf());
  // The failure is looked for among all events, while the check after it looks at the newest one.
  EXPECT_TRUE(Reported("mission_failed"));
  EXPECT_TRUE(Events().back().params.empty());
  // The clock starts after the frame in which the panel came up, because its parts are timed from
  // that moment and not from the load.
  const double enabled = engine.time().time();
  Frames(1);
  EXPECT_TRUE(panel.tryAgainText->activeSelf()) << "one frame after the panel";
  while (!panel.replayButton->activeSelf() && engine.time().time() - enabled < 2.0) {
    Frames(1);
    if (!panel.replayButton->activeSelf()) {
      // A frame that still hides the button must lie before the 1 s mark, so a late button fails
      // here. The limit of 2 s ends the wait if it does not come at all.
      EXPECT_LT(engine.time().time() - enabled, 1.0 - 1e-6);
    }
  }
  EXPECT_TRUE(panel.replayButton->activeSelf());

  const int loads = engine.scenes().loadCount();
  panel.Replay();
  Frames(1);
  // The state has to be Replay after the load has happened, because the newly loaded scene can
  // read it to tell a replay from a first start.
  EXPECT_EQ(GameManager::gameState, GameState::Replay);
  EXPECT_EQ(engine.scenes().loadCount(), loads + 1);
}

TEST_F(ScreensTest, EveryScreenNamesTheLevelInPlayByNumberAndName) {
  EXPECT_EQ(game::LevelLabel::Words(3, "Long Straight", true), "LEVEL 3 \u00b7 Long Straight");
  // Without a name the separator goes too, so no loose dot is left behind. With the last argument
  // false the number is dropped and the name stands alone.
  EXPECT_EQ(game::LevelLabel::Words(3, "", true), "LEVEL 3");
  EXPECT_EQ(game::LevelLabel::Words(3, "Long Straight", false), "Long Straight");

  // Level 52 plays the last level file again, under its own number (and, unlike 51, goes straight
  // to the card, without the chest room of every third level).
  for (auto [level, name] : {std::pair{2, "Warm Engines"}, std::pair{52, "The Last Horde"}}) {
    // Set before the load in each round, since the scene picks its level from the stored number.
    prefs.SetInt("Level", level);
    Load();
    // Walks a path of child names below a panel. For "Card/LevelName" it takes "Card" up to the
    // slash at 4, goes on from 5, takes the rest up to the length of 14, and stops with start at
    // 15. A step that finds nothing ends the walk with "(not shown)".
    auto label = [&](const char* panel, const std::string& path) {
      engine::GameObject* root = engine.scene().Find(panel);
      engine::Transform* t = root ? &root->transform() : nullptr;
      for (size_t start = 0; t && start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        t = t->Find(path.substr(start, slash - start));
        start = slash + 1;
      }
      auto* text = t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
      return text ? text->text() : std::string("(not shown)");
    };
    const std::string words = game::LevelLabel::Words(level, name, true);
    // The level's label hangs below the title, so it can be read only once the title has been
    // revealed.
    for (int i = 0; i < 60 && !Home().title->activeSelf(); ++i) Frames(1);
    EXPECT_EQ(label("HomePanel", "Title/Level/LevelName"), words);
    Panels().ChangeState(Panels::HUDPanel, true, 0.0f);
    Frames(2);
    // The HUD's label carries the name alone, without the word LEVEL and the number.
    EXPECT_EQ(label("HUDPanel", "LevelProgress/LevelName/Face"), name);
    Manager().GameOver();
    Frames(3);
    EXPECT_EQ(label("GameOverPanel", "TryAgainText/LevelName"), words);
    Manager().LevelComplete();  // the number goes up before the card shows: it names the level done
    Frames(3);
    EXPECT_EQ(label("LevelCompletePanel", "Card/LevelName"), words);
  }
}

TEST_F(ScreensTest, TheGameOverSaysHowFarTheCarGotAndWhatTheRunCollected) {
  // The share is cut, not rounded: 0.629 gives 62 and 0.899 gives 89, still without the added
  // words, which begin at 0.9. A full 1.0 is held at 99, because a failed run did not arrive, and
  // a value that is not a number counts as 0.
  const struct {
    float progress;
    const char* words;
  } cases[] = {{0.0f, "<b>0% of the road</b>"},
               {0.629f, "<b>62% of the road</b>"},
               {0.899f, "<b>89% of the road</b>"},
               {0.9f, "<b>90% of the road, so close!</b>"},
               {1.0f, "<b>99% of the road, so close!</b>"},
               {std::nanf(""), "<b>0% of the road</b>"}};
  for (auto [progress, words] : cases)
    EXPECT_EQ(game::GameOverPanel::DistanceWords(progress), words) << progress;

  Load();
  Manager().InGameCoin = 40;
  Manager().GameOver();
  Frames(3);
  auto& panel = *Panels().gameOverPanel->GetComponent<game::GameOverPanel>();
  ASSERT_TRUE(panel.progress.alive()) << "the screen reads the HUD's progress bar";
  // The expected words come from the same bar the panel reads, so the test holds wherever the car
  // happens to stand.
  EXPECT_EQ(panel.distanceText->text(), game::GameOverPanel::DistanceWords(panel.progress->Progress()));
  EXPECT_EQ(panel.coinsText->text(), "+40");
  Manager().InGameCoin = 50;  // a coin that was still flying lands
  // The panel has to follow the count while it is up. Reading it once on showing would leave the
  // text at +40.
  Frames(1);
  EXPECT_EQ(panel.coinsText->text(), "+50");
}

TEST_F(ScreensTest, NoFrameOfAShownScreenHoldsAValueThatIsNotTheStoredOne) {
  prefs.SetInt("Coin", 1234);
  prefs.SetInt("SkinIndex", 2);
  prefs.SetInt("FuelTankIdx", 1);
  prefs.SetInt("ArmorIdx", 0);
  // LoadGame is called directly because Load would run a frame first, and a wrong value in that
  // frame would go unseen.
  LoadGame();
  const std::string coins = game::A::AbbreviateNumber(1234.0f);
  auto counterOf = [&](const char* panel) {
    engine::Transform* t = &engine.scene().Find(panel)->transform();
    return t->Find("CoinCounter")->Find("CoinText")->gameObject().GetComponent<engine::Text>()->text();
  };
  // Every frame as it is drawn, from the first in which the home screen shows.
  int shownFrames = 0;
  // The frame is run in the loop's last clause, so the first pass looks at the scene as the load
  // left it. The continue below still advances it.
  for (int frame = 0; frame < 40; ++frame, Frames(1)) {
    if (!engine.scene().Find("HomePanel")) continue;
    ++shownFrames;
    // Adds the frame's number to the message of any check that fails inside this pass.
    SCOPED_TRACE(frame);
    EXPECT_EQ(counterOf("HomePanel"), coins);
    EXPECT_EQ(engine.scene()
                  .Find("SkinChooser")
                  ->transform()
                  .Find("Texts")
                  ->Find("Name")
                  ->gameObject()
                  .GetComponent<engine::Text>()
                  ->text(),
              "Frost");
    for (auto* card : engine.scene().FindObjectsOfType<game::IncrementalButton>()) {
      // A card counts as affordable when its index is below the highest one and 1234 coins cover
      // the price. Either condition failing must give the disabled picture from the start.
      const bool canBuy = card->idx < card->maxIdx() && 1234 >= card->cost();
      EXPECT_GT(card->cost(), 0) << card->gameObject().name();
      EXPECT_EQ(card->GetComponent<engine::Button>()->image()->sprite(),
                canBuy ? card->enableBtn : card->disableBtn)
          << card->gameObject().name();
    }
    auto* fuel = engine.scene().FindObjectOfType<game::FuelTankButton>();
    // The stored index of 1 is the tank's highest, so the card shows MAX in place of a price.
    EXPECT_EQ(fuel->lvl->text(), "LVL MAX");
    EXPECT_TRUE(fuel->maxShown->activeInHierarchy() && !fuel->priceShown->activeSelf()) << "MAX, no price";
  }
  // The loop skips frames without a home screen. If it skipped them all, its checks would pass
  // without having run.
  EXPECT_GT(shownFrames, 30);

  // The HUD's counter in the first frame of play, and the chest room's.
  Panels().ChangeState(Panels::HUDPanel, true, 0.0f);
  Frames(1);
  ASSERT_TRUE(engine.scene().Find("HUDPanel"));
  EXPECT_EQ(counterOf("HUDPanel"), coins);
  Panels().ChangeState(Panels::ChestPanel, true, 0.0f);
  Frames(1);
  ASSERT_TRUE(engine.scene().Find("ChestPanel"));
  EXPECT_EQ(counterOf("ChestPanel"), "1234");
}

class LoadingSceneTest : public test::GameFixture {
 protected:
  /// A stand-in for the next scene: two preparation steps, so progress goes 0, 0.45, 0.9.
  void RegisterNext(int index) {
    // A scene is registered with a name, a function that returns its preparation steps and one
    // that builds it. The steps here do nothing, but each still moves the progress on by 0.45.
    engine.scenes().Register(index, {"Next",
                                     [] {
                                       return std::vector<std::function<void()>>{[] {}, [] {}};
                                     },
                                     [](engine::Scene& scene) { scene.CreateObject("next"); }});
  }
};

TEST_F(LoadingSceneTest, TheBarFollowsTheLoadAndIsFullWhenActivationIsAllowed) {
  // Run at the real index and at 5, to show that the loading scene opens the one after its own
  // index rather than a fixed one.
  for (int index : {content::kLoadingSceneIndex, 5}) {
    // No preparation steps for the loading scene itself, so it comes up at the end of a single
    // frame.
    engine.scenes().Register(index, {"Loading", nullptr, content::BuildLoadingScene});
    RegisterNext(index + 1);
    engine.scenes().LoadScene(index);
    engine.Frame(kFrame);  // built at the end of this frame

    // Records the bar after the sequences of each frame.
    struct Recorder : engine::Component {
      engine::Handle<engine::Image> bar;
      // Shared with the test because the recorder goes away with the loading scene, while the
      // values are compared after the switch.
      std::shared_ptr<std::vector<float>> fills;
      void LateUpdate() override {
        if (bar) fills->push_back(bar->fillAmount());
      }
    };
    auto fills = std::make_shared<std::vector<float>>();
    auto& recorder = engine.scene().CreateObject("recorder").AddComponent<Recorder>();
    // The part that fills is the first child of LoadingBar, not the bar object itself.
    recorder.bar =
        engine.scene().Find("LoadingBar")->transform().GetChild(0).gameObject().GetComponent<engine::Image>();
    recorder.fills = fills;

    // Six frames are more than the load needs. A bar that failed to allow the switch would end the
    // loop here and fail the check on the index.
    for (int i = 0; i < 6 && engine.scenes().activeIndex() == index; ++i) engine.Frame(kFrame);
    EXPECT_EQ(engine.scenes().activeIndex(), index + 1);
    EXPECT_NE(engine.scene().Find("next"), nullptr);
    // The frame that sees 0.9 fills the bar and allows activation: the switch follows at its end.
    EXPECT_EQ(*fills, (std::vector<float>{0.0f, 0.5f, 1.0f})) << "loading scene at " << index;
  }
}

TEST_F(LoadingSceneTest, TheRealLoadingSceneOpensTheGame) {
  engine.scenes().LoadScene(content::kLoadingSceneIndex);
  // Uses the scenes as the fixture registered them, with their real steps, hence the wider limit
  // of 30 frames.
  for (int i = 0; i < 30 && engine.scenes().activeIndex() != content::kGameSceneIndex; ++i)
    engine.Frame(kFrame);
  EXPECT_EQ(engine.scenes().activeIndex(), content::kGameSceneIndex);
  EXPECT_NE(engine.scene().FindObjectOfType<GameManager>(), nullptr);
}

}  // namespace

TEST_F(ScreensTest, AProgressNotSavedNoticeShowsWhileTheStoreCannotWrite) {
  // A store backed by a file in the test's own folder, because the fault set below acts on file
  // writes and a store in memory would not notice it.
  engine::Preferences store(std::make_unique<engine::FilePrefsBackend>(folder.Path() / "prefs.json"));
  engine.SetPrefs(&store);
  Load();
  auto* saveNotice = engine.scene().FindObjectOfType<game::SaveNotice>();
  ASSERT_NE(saveNotice, nullptr);
  engine::GameObject* notice = saveNotice->notice.get();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->activeSelf()) << "hidden while saving works";
  EXPECT_EQ(notice->transform().Find("Text")->gameObject().GetComponent<engine::Text>()->text(),
            "progress not saved");

  engine::LogCapture log;
  engine::FileFaults::FailAt(engine::FileStep::kWrite);  // the disk is full
  // The fault has to be in place before this change, so that the first attempt to write it fails.
  store.SetInt("Coin", 10);
  Frames(2);
  EXPECT_TRUE(notice->activeSelf());
  engine::FileFaults::ResetForTests();
  // No value is set after the fault is lifted, so the notice can go only if the earlier change is
  // written on a further attempt.
  Frames(2);
  EXPECT_FALSE(notice->activeSelf()) << "gone once a write succeeds again";

  // A run on a stand-in store (its data folder in use by another game) never saves.
  engine::Preferences standIn(std::make_unique<engine::MemoryPrefsBackend>(engine::PrefEntries{}, true));
  // No write is attempted on this store, so the notice has to follow from the kind of store and
  // not from a failed save.
  engine.SetPrefs(&standIn);
  Frames(1);
  EXPECT_TRUE(notice->activeSelf());
  // Both stores are locals that end with the test, so the engine is pointed back at the fixture's
  // preferences while they still exist.
  engine.SetPrefs(&prefs);
}

TEST_F(LoadingSceneTest, EveryLabelIsAtLeastFourteenPixelsHighInA540By960Window) {
  // The canvases are laid out for 1080 x 1920, which a 540 x 960 window shows at half size.
  constexpr float kHalf = 540.0f / 1080.0f;
  for (int index : {content::kLoadingSceneIndex, content::kGameSceneIndex}) {
    engine.scenes().LoadScene(index);
    engine.Frame(kFrame);
    int labels = 0;
    for (engine::Text* text : engine.scene().FindObjectsOfType<engine::Text>(true)) {
      // The label's own font size is the starting style. Markup in the text can change it for a
      // stretch, so each run is measured rather than the label as a whole.
      const engine::TextStyle base{{1, 1, 1, 1}, static_cast<float>(text->fontSize()), false, false};
      // At half size a run needs at least 28 units, since 28 * 0.5 = 14.
      for (const engine::TextRun& run : engine::ParseRichText(text->text(), base))
        EXPECT_GE(run.style.size * kHalf, 14.0f)
            << text->gameObject().name() << ": \"" << text->text() << "\"";
      ++labels;
    }
    // Guards against a scene without labels, in which the loop would have nothing to check and
    // pass.
    EXPECT_GT(labels, 0);
  }
}
