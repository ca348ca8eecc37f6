// Skins: the manager's stored selection, the change notification reaching every skinned element,
// the kinds an element follows, the chooser, and the choice surviving a reload of the game scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Skins.h"
#include "content/UiLayout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_sizes.h"
#include "engine/ui/text.h"
#include "game/presentation/Skin.h"
#include "game/presentation/SkinChooser.h"
#include "game/presentation/SkinData.h"
#include "game/presentation/SkinManager.h"
#include "game/ui/HomePanel.h"
#include "support/game_fixture.h"

using game::ColorType;
using game::Skin;
using game::SkinManager;
using game::SpriteType;
using game::UIType;

namespace {

// Checks that the selected skin reaches the UI in two settings: a bare engine scene using this
// two-entry list, and the real game scene using the content's own list. A manager wakes with its
// list in place, elements are added, and one frame lets them start. ChangeSkin must then repaint
// them without another frame. The selection is read back from the preference SkinIndex, so store
// and screen are checked together. SkinManager keeps static state that outlives a scene, so both
// fixtures reset it before and after each test.
const std::vector<game::SkinData> kSkins{
    {"Zero", "play0", "replay0", "coin0", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"One", "play1", "replay1", "coin1", {0.1f, 0.2f, 0.3f, 1.0f}},
};

class SkinTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  SkinTest() {
    SkinManager::ResetForTests();
    engine::SpriteSizes::ResetForTests();
    // Each size differs from the others and from the 10 by 10 that Element starts with, so a size
    // check also tells which sprite was applied. The replay sprites are left out because no
    // element here shows them.
    const struct {
      const char* name;
      glm::vec2 size;
    } sizes[] = {{"play0", {600, 200}}, {"play1", {500, 180}}, {"coin0", {80, 80}}, {"coin1", {64, 64}}};
    for (auto [name, size] : sizes) engine::SpriteSizes::Register(name, size);
    engine.SetPrefs(&prefs);
  }
  // The body runs before the members are destroyed, so the static state is reset while the engine
  // still exists.
  ~SkinTest() override {
    SkinManager::ResetForTests();
    engine::SpriteSizes::ResetForTests();
  }

  // Sets no list. A caller that needs skins must fill it before the manager wakes, as BuildManager
  // does.
  SkinManager& AddManager() {
    auto& manager = engine.scene().CreateObject("SkinManager").AddComponent<SkinManager>();
    return manager;
  }
  /// A manager with kSkins, woken the way a scene build wakes it: after its list is set.
  SkinManager& BuildManager() {
    // The wake at the end of the build checks the stored index against the list, so the list has
    // to be assigned inside this bracket. Tests read SkinIndex straight after the call, with no
    // frame in between.
    engine.scene().BeginBuild();
    SkinManager& manager = AddManager();
    manager.skins = kSkins;
    engine.scene().EndBuild();
    return manager;
  }
  /// A UI element with an image and a label (either may be left out) that follows the skin.
  engine::GameObject& Element(UIType ui, SpriteType sprite, ColorType colour = ColorType::PlayButton,
                              bool image = true, bool text = true) {
    // The starting sprite, size and grey match neither skin, so an element that was not touched
    // can be told from one that took skin zero.
    engine::GameObject& object = engine::CreateUiObject(engine.scene(), "Element", nullptr);
    object.GetComponent<engine::RectTransform>()->SetSizeDelta({10, 10});
    if (image) object.AddComponent<engine::Image>().SetSprite("before");
    if (text) object.AddComponent<engine::Text>().SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    // The kinds are assigned after the component is added. That is early enough because the
    // element reads the skin when it starts, in the next frame.
    auto& skin = object.AddComponent<Skin>();
    skin.uiType = ui;
    skin.spriteType = sprite;
    skin.colorType = colour;
    return object;
  }
  // Needs an element made with an image; ColourOf likewise needs one made with a label.
  static std::string SpriteOf(const engine::GameObject& object) {
    return object.GetComponent<engine::Image>()->sprite();
  }
  static glm::vec2 SizeOf(const engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>()->sizeDelta();
  }
  static glm::vec4 ColourOf(const engine::GameObject& object) {
    return object.GetComponent<engine::Text>()->color();
  }

  // Declared before the engine, which is handed a pointer to it, so that it is destroyed after the
  // engine.
  engine::Preferences prefs;
  engine::Engine engine;
};

TEST_F(SkinTest, AFirstLaunchStoresSkinZeroAndEveryElementShowsIt) {
  BuildManager();
  // The default of -1 would come back for a missing key, so 0 proves that the index was really
  // written.
  EXPECT_EQ(prefs.GetInt("SkinIndex", -1), 0);
  engine::GameObject& play = Element(UIType::Sprite, SpriteType::PlayButton);
  engine::GameObject& coin = Element(UIType::Sprite, SpriteType::Coin);
  engine::GameObject& label = Element(UIType::Text, SpriteType::PlayButton);
  engine.Frame(kFrame);
  EXPECT_EQ(SpriteOf(play), "play0");
  EXPECT_EQ(SizeOf(play), glm::vec2(600, 200));
  EXPECT_EQ(SpriteOf(coin), "coin0");
  EXPECT_EQ(SizeOf(coin), glm::vec2(80, 80));
  EXPECT_EQ(ColourOf(label), kSkins[0].playButtonColor);
}

TEST_F(SkinTest, AChangeReachesEveryElementAtOnceAtItsSpritesNativeSize) {
  SkinManager& manager = BuildManager();
  engine::GameObject& play = Element(UIType::Sprite, SpriteType::PlayButton);
  // Two elements of the same kind show that the notification does not stop at the first match.
  std::vector<engine::GameObject*> coins{&Element(UIType::Sprite, SpriteType::Coin),
                                         &Element(UIType::Sprite, SpriteType::Coin)};
  engine::GameObject& label = Element(UIType::Text, SpriteType::PlayButton);
  // Lets the elements start and take skin zero, so the checks below see a change between two
  // skins.
  engine.Frame(kFrame);

  manager.ChangeSkin(1);
  EXPECT_EQ(prefs.GetInt("SkinIndex", -1), 1);
  EXPECT_EQ(SpriteOf(play), "play1") << "no frame needed";
  EXPECT_EQ(SizeOf(play), glm::vec2(500, 180));
  for (engine::GameObject* coin : coins) {
    EXPECT_EQ(SpriteOf(*coin), "coin1");
    EXPECT_EQ(SizeOf(*coin), glm::vec2(64, 64));
  }
  EXPECT_EQ(ColourOf(label), kSkins[1].playButtonColor);
}

TEST_F(SkinTest, AnElementCreatedAfterAChangeShowsTheCurrentSkinWhenItStarts) {
  // The change happens before the element exists, so no notification can reach it and only its own
  // start can give it the skin.
  BuildManager().ChangeSkin(1);
  engine::GameObject& late = Element(UIType::Sprite, SpriteType::Coin);
  EXPECT_EQ(SpriteOf(late), "before");
  engine.Frame(kFrame);
  EXPECT_EQ(SpriteOf(late), "coin1");
}

TEST_F(SkinTest, EachElementFollowsOnlyItsOwnKind) {
  BuildManager();
  struct Case {
    UIType ui;
    SpriteType sprite;
    bool image, text;
    const char* shownSprite;  // what the image shows after the change
    bool colourChanges;
  };
  // uiType decides whether the image or the label follows the skin. The last two cases lack the
  // very component their kind would change, which must be harmless.
  const Case cases[] = {
      {UIType::Text, SpriteType::Coin, true, true, "before", true},     // a sprite kind on a text element
      {UIType::Sprite, SpriteType::Coin, true, true, "coin1", false},   // the label keeps its colour
      {UIType::Sprite, SpriteType::Coin, false, true, nullptr, false},  // no image: nothing to change
      {UIType::Text, SpriteType::PlayButton, true, false, "before", false},  // no label: nothing either
  };
  std::vector<engine::GameObject*> elements;
  for (const Case& c : cases)
    elements.push_back(&Element(c.ui, c.sprite, ColorType::PlayButton, c.image, c.text));
  engine.Frame(kFrame);
  SkinManager::Instance()->ChangeSkin(1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // The readers dereference the component, so each is called only where it exists. This also
    // keeps the null shownSprite of the third case out of the comparison.
    if (c.image) {
      EXPECT_EQ(SpriteOf(*elements[i]), c.shownSprite) << i;
    }
    if (c.text) {
      const glm::vec4 expected =
          c.colourChanges ? kSkins[1].playButtonColor : glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
      EXPECT_EQ(ColourOf(*elements[i]), expected) << i;
    }
  }
}

TEST_F(SkinTest, ASecondManagerDestroysItsOwnObjectAndTheFirstStaysInCharge) {
  SkinManager& first = BuildManager();
  // Skin 1 is selected first so that a second manager falling back to 0 would show in the store.
  first.ChangeSkin(1);
  AddManager();
  engine.Frame(kFrame);
  EXPECT_EQ(SkinManager::Instance(), &first);
  EXPECT_EQ(engine.scene().FindObjectsOfType<SkinManager>().size(), 1u);
  EXPECT_EQ(engine.scene().Find("SkinManager"), &first.gameObject());
  EXPECT_EQ(prefs.GetInt("SkinIndex", -1), 1) << "the second one selected nothing";
}

TEST_F(SkinTest, TheStoredSkinIsKeptAndAnIndexThatNamesNoSkinFallsBackToZero) {
  // With two skins, 2 is the first index past the end and -1 the first below the start.
  const struct {
    int stored;
    int selected;
  } cases[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {1000, 0}};
  for (auto [stored, selected] : cases) {
    // Clears what the previous round left, so this round's manager counts as the first one and not
    // as a duplicate.
    SkinManager::ResetForTests();
    prefs.SetInt("SkinIndex", stored);
    SkinManager& manager = BuildManager();
    EXPECT_EQ(prefs.GetInt("SkinIndex", -7), selected) << stored;
    // Compares addresses: the result points into the manager's own list, so it holds only while
    // that list is unchanged.
    EXPECT_EQ(manager.SelectedSkin(), &manager.skins[static_cast<size_t>(selected)]) << stored;
    // The object goes away during the frame that follows; without it the next round would begin
    // with the old manager still in the scene.
    engine.scene().Destroy(manager.gameObject());
    engine.Frame(kFrame);
  }
}

TEST_F(SkinTest, AnIndexStoredLaterOutsideTheListReadsAsSkinZero) {
  SkinManager& manager = BuildManager();
  manager.ChangeSkin(5);
  EXPECT_EQ(manager.SelectedSkin(), &manager.skins[0]);
  // With no skin zero to fall back to, the result is null, so callers have to allow for it.
  manager.skins.clear();
  EXPECT_EQ(manager.SelectedSkin(), nullptr);
}

TEST_F(SkinTest, ADestroyedElementStopsListening) {
  SkinManager& manager = BuildManager();
  engine::GameObject& element = Element(UIType::Sprite, SpriteType::Coin);
  engine.Frame(kFrame);
  engine.scene().Destroy(element);
  engine.Frame(kFrame);
  manager.ChangeSkin(1);  // would reach a freed element (the sanitizer build catches it)
  // A new element still picks up skin 1, which shows that the change itself went through.
  engine::GameObject& other = Element(UIType::Sprite, SpriteType::Coin);
  engine.Frame(kFrame);
  EXPECT_EQ(SpriteOf(other), "coin1");
}

// ---- In the game scene ----

class GameSkinTest : public test::GameFixture {
 protected:
  GameSkinTest() { SkinManager::ResetForTests(); }
  ~GameSkinTest() override { SkinManager::ResetForTests(); }

  /// Loads the game scene and waits until the play control shows.
  /// Loads the game scene and runs frames until the play control shows; the picture of that first
  /// frame is what these tests read.
  void LoadHome() {
    LoadGame();
    // Stops at the first frame that shows the control and gives up after 120, so a scene that
    // never shows it fails instead of hanging.
    for (int i = 0; i < 120 && !PlayControl().activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(PlayControl().activeSelf());
  }
  // Dereferences the found panel, so it may be called only once the scene is loaded.
  engine::GameObject& PlayControl() { return *engine.scene().FindObjectOfType<game::HomePanel>()->button; }
  std::string PlaySprite() { return PlayControl().GetComponent<engine::Image>()->sprite(); }
  engine::GameObject& Chooser() { return *engine.scene().Find(content::kSkinChooserName); }
  std::string CounterCoin() {
    // The counter is a sibling of the chooser, so the search goes up to their parent and down
    // again.
    engine::Transform* icon = Chooser().transform().parent()->Find("CoinCounter")->Find("CoinIcon");
    return icon->gameObject().GetComponent<engine::Image>()->sprite();
  }
  /// A tap on the chooser through the event system.
  void TapChooser() {
    const glm::vec2 at = Chooser().GetComponent<engine::RectTransform>()->screenRect().center();
    // Press and release get a frame each, so the event system sees the pointer down before it sees
    // it up.
    input.Press(at);
    Frames(1);
    input.Release();
    Frames(1);
  }
};

TEST_F(GameSkinTest, TheChosenSkinShowsAtOnceAndSurvivesAReload) {
  LoadHome();
  EXPECT_EQ(PlaySprite(), "play-classic");
  TapChooser();
  EXPECT_EQ(prefs.GetInt("SkinIndex", -1), 1);
  EXPECT_EQ(PlaySprite(), "play-sunset");
  EXPECT_EQ(CounterCoin(), "coin-rose");
  EXPECT_EQ(Chooser().GetComponent<game::SkinChooser>()->nameLabel->text(), "Sunset");

  // Nothing is tapped after this load, so skin 1 must come from the earlier choice.
  LoadHome();  // the reload
  EXPECT_EQ(prefs.GetInt("SkinIndex", -1), 1);
  EXPECT_EQ(PlaySprite(), "play-sunset");
  const engine::Text& label =
      *PlayControl().transform().Find("Label")->Find("Face")->gameObject().GetComponent<engine::Text>();
  EXPECT_EQ(label.color(), content::GameSkins()[1].playButtonColor);
  EXPECT_EQ(CounterCoin(), "coin-rose");
}

TEST_F(GameSkinTest, TheChooserGoesRoundAndOnlyOnTheHomeScreen) {
  LoadHome();
  const int count = static_cast<int>(content::GameSkins().size());
  ASSERT_EQ(count, game::kSkinCount) << "the stored index's range is made from the count";
  // The index wraps by remainder: with three skins the taps store 1, 2 and 0.
  for (int i = 1; i <= count; ++i) {
    TapChooser();
    EXPECT_EQ(prefs.GetInt("SkinIndex", -1), i % count);
  }
  game::GameManager::gameState = game::GameState::Play;
  // Called directly instead of tapped, so the refusal must come from the method itself. The loop
  // ended on index 0, which therefore has to stay.
  Chooser().GetComponent<game::SkinChooser>()->Next();
  EXPECT_EQ(prefs.GetInt("SkinIndex", -1), 0) << "no change outside Start";
}

TEST_F(GameSkinTest, AFlyingCoinShowsTheSelectedCoinFromItsFirstFrame) {
  prefs.SetInt("SkinIndex", 2);
  LoadHome();
  // No frame runs between creating the coin and reading it, so the sprite must be set during
  // instantiation.
  engine::GameObject& coin = engine.scene().Instantiate(content::FlyingCoinTemplate());
  EXPECT_EQ(coin.GetComponent<engine::Image>()->sprite(), content::GameSkins()[2].coin);
}

}  // namespace
