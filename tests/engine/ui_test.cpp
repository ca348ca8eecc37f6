// The UI model: layout over the screen, fills, rich text, hit order and button clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_frame.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/sprite_sizes.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// Runs the UI model headless and checks the numbers, names and events it yields. The plain tests
// need at most an engine, while UiTest adds a scripted input, an event system and a root canvas,
// and its Element helper builds the images that are laid out and hit. ClickTest and FocusTest
// extend it with buttons whose listeners record clicks. Scripted input and a new screen size are
// set first and then take effect in a frame, so those tests call Frame before they look at the
// result.
constexpr float kFrame = 1.0f / 60.0f;

// Compares the lower corner and the size within a thousandth, since scales such as sqrt(4/3) do
// not give exact floats.
void ExpectRect(const UiRect& rect, glm::vec2 min, glm::vec2 size, const std::string& what) {
  EXPECT_NEAR(rect.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(rect.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(rect.width(), size.x, 1e-3f) << what;
  EXPECT_NEAR(rect.height(), size.y, 1e-3f) << what;
}

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    // The sprite sizes are static and shared by the whole test process. They are cleared before
    // and after each test so that a size registered in one cannot satisfy another.
    SpriteSizes::ResetForTests();
    engine.input().SetSource(&input);
    // Clicks and focus are handled by this component, and the tests reach it through
    // EventSystem::current().
    engine.scene().CreateObject("EventSystem").AddComponent<EventSystem>();
  }
  ~UiTest() override { SpriteSizes::ResetForTests(); }

  /// An image element; at the default screen the canvas centre is pixel (540, 960).
  GameObject& Element(const std::string& name, Transform* parent, glm::vec2 size,
                      glm::vec2 position = glm::vec2(0.0f)) {
    // A null parent means the fixture's canvas, so most tests can leave the hierarchy out.
    GameObject& object = CreateUiObject(engine.scene(), name, parent ? parent : &canvas.transform());
    RectTransform& rect = *object.GetComponent<RectTransform>();
    // The size delta is the element's size only while its two anchors coincide. A test that
    // spreads the anchors afterwards turns it into a difference from the parent's size.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    object.AddComponent<Image>();
    return object;
  }
  static RectTransform& Rect(GameObject& object) { return *object.GetComponent<RectTransform>(); }

  // Returns the whole hit list, topmost first, so that a test can check the order and what lies
  // underneath as well as the front element.
  std::vector<std::string> NamesAt(glm::vec2 point) {
    std::vector<std::string> names;
    for (const RaycastResult& hit : RaycastAll(engine.scene(), point))
      names.push_back(hit.gameObject->name());
    return names;
  }

  Engine engine;
  ScriptedInput input;
  // Must stay below engine, because members are initialized in declaration order and this one uses
  // the engine's scene. Being created first, it also draws below later canvases of the same
  // sorting order.
  GameObject& canvas = CreateCanvas(engine.scene(), "Canvas");
};

TEST(UiImageTest, FillAmountIsClampedOnEveryWrite) {
  Engine engine;
  Image& image = CreateUiObject(engine.scene(), "fill", nullptr).AddComponent<Image>();
  // NaN has its own row because it fails both comparisons of an ordinary clamp and would pass
  // through unchanged; here it has to read back as 0.
  const struct {
    float written, read;
  } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f},
               {1.0f, 1.0f},  {1.7f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (auto [written, read] : cases) {
    image.SetFillAmount(written);
    EXPECT_FLOAT_EQ(image.fillAmount(), read) << "written " << written;
  }
}

TEST(UiImageTest, FillCoversTheShownPart) {
  Engine engine;
  Image& image = CreateUiObject(engine.scene(), "fill", nullptr).AddComponent<Image>();
  // The uv runs from (0, 0) at the lower left to (1, 1). A fill of 0.25 from the left covers u up
  // to 0.25, so 0.2 is in and 0.3 is out; from the right it starts at 0.75. Without a fill method
  // the amount is ignored, an amount of 0 covers not even the edge it starts from, and a full fill
  // still excludes a point outside the image, such as u = 1.2.
  const struct {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    glm::vec2 uv;
    bool covered;
  } cases[] = {
      {FillMethod::None, FillOrigin::Left, true, 0.0f, {0.5f, 0.5f}, true},
      {FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, {0.2f, 0.5f}, true},
      {FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, {0.3f, 0.5f}, false},
      {FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, {0.8f, 0.5f}, true},
      {FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, {0.7f, 0.5f}, false},
      {FillMethod::Horizontal, FillOrigin::Left, true, 0.0f, {0.0f, 0.5f}, false},
      {FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, {0.5f, 0.4f}, true},
      {FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, {0.5f, 0.6f}, false},
      // A quarter dial from the bottom: clockwise covers the lower left, counter-clockwise the lower right.
      {FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f, {0.3f, 0.3f}, true},
      {FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f, {0.7f, 0.3f}, false},
      {FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f, {0.3f, 0.7f}, false},
      {FillMethod::Radial360, FillOrigin::Bottom, false, 0.25f, {0.7f, 0.3f}, true},
      {FillMethod::Radial360, FillOrigin::Bottom, false, 0.25f, {0.3f, 0.3f}, false},
      {FillMethod::Radial360, FillOrigin::Top, true, 1.0f, {0.9f, 0.9f}, true},
      {FillMethod::Horizontal, FillOrigin::Left, true, 1.0f, {1.2f, 0.5f}, false},
  };
  int row = 0;
  for (const auto& c : cases) {
    // All four properties are written for each row, because the rows share one image and would
    // otherwise inherit settings from the row before.
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    EXPECT_EQ(image.FillCovers(c.uv), c.covered) << "row " << row;
    ++row;
  }
}

TEST(UiCanvasTest, ScaleFactorBlendsWidthAndHeight) {
  // The blend is geometric. 2160x1920 against the 1080x1920 reference gives ratios 2 and 1: match
  // 0 takes the width's 2, match 1 the height's 1, and match 0.5 gives sqrt(2 * 1), about 1.414,
  // where a plain average would give 1.5.
  const struct {
    int width, height;
    float match, scale;
  } cases[] = {{1080, 1920, 0.5f, 1.0f},
               {540, 960, 0.5f, 0.5f},
               {2160, 1920, 0.0f, 2.0f},
               {2160, 1920, 1.0f, 1.0f},
               {2160, 1920, 0.5f, std::sqrt(2.0f)},
               {1440, 1920, 0.5f, std::sqrt(4.0f / 3.0f)}};
  for (auto [width, height, match, scale] : cases)
    EXPECT_NEAR(Canvas::ScaleFactorFor({width, height}, {1080, 1920}, match), scale, 1e-5f)
        << width << "x" << height << " match " << match;
}

TEST_F(UiTest, RootCanvasCoversTheScreen) {
  RectTransform& root = Rect(canvas);
  // The local rectangle is measured from the central pivot, so it begins at minus half the size,
  // while the screen rectangle begins at the corner pixel.
  ExpectRect(root.rect(), {-540, -960}, {1080, 1920}, "canvas units");
  EXPECT_EQ(root.sizeDelta(), root.rect().size) << "a root canvas reports its size as its size delta";
  ExpectRect(root.screenRect(), {0, 0}, {1080, 1920}, "screen pixels");
}

TEST_F(UiTest, AnchoredElementsFollowTheScreenSize) {
  // Top-right corner badge, 20 x 30 units in from the corner.
  GameObject& badge = Element("badge", nullptr, {200, 100});
  Rect(badge).SetAnchors({1, 1}, {1, 1});
  Rect(badge).SetPivot({1, 1});
  Rect(badge).SetAnchoredPosition({-20, -30});
  // Bar stretched along the bottom edge, 50 units in from each side, 40 up.
  GameObject& bar = Element("bar", nullptr, {-100, 50});
  Rect(bar).SetAnchors({0, 0}, {1, 0});
  Rect(bar).SetPivot({0.5f, 0});
  Rect(bar).SetAnchoredPosition({0, 40});
  // A child centred in the bar keeps its place relative to the bar.
  GameObject& knob = Element("knob", &bar.transform(), {10, 10});

  // The first size comes back at the end, to show that passing through other sizes leaves no drift
  // behind.
  const struct {
    int width, height;
    float scale;
  } screens[] = {
      {1080, 1920, 1.0f}, {540, 960, 0.5f}, {1440, 1920, std::sqrt(4.0f / 3.0f)}, {1080, 1920, 1.0f}};
  for (auto [width, height, s] : screens) {
    engine.screen() = {width, height};
    engine.Frame(kFrame);
    const std::string at = std::to_string(width) + "x" + std::to_string(height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The badge's upper right corner is at (w - 20s, h - 30s), and taking off its 200 x 100 units
    // gives the lower left one. At 540x960 with s = 0.5 that is (430, 895), with a size of 100 x
    // 50 pixels.
    ExpectRect(Rect(badge).screenRect(), {w - 220 * s, h - 130 * s}, {200 * s, 100 * s}, "badge at " + at);
    ExpectRect(Rect(bar).screenRect(), {50 * s, 40 * s}, {w - 100 * s, 50 * s}, "bar at " + at);
    // The bar's middle is 40 + 25 = 65 units up, and the knob reaches 5 units to each side of it.
    ExpectRect(Rect(knob).screenRect(), {w / 2 - 5 * s, 65 * s - 5 * s}, {10 * s, 10 * s}, "knob at " + at);
    // The anchored position is what the layout starts from, so a change of screen must not rewrite
    // it.
    EXPECT_NEAR(Rect(badge).anchoredPosition().x, -20, 1e-3f) << at;
    EXPECT_NEAR(Rect(badge).anchoredPosition().y, -30, 1e-3f) << at;
  }
}

TEST_F(UiTest, PositionsAreScreenPixels) {
  GameObject& coin = Element("coin", nullptr, {50, 50});
  engine.screen() = {540, 960};  // canvas scale 0.5, centre at pixel (270, 480)
  engine.Frame(kFrame);

  EXPECT_EQ(glm::vec2(coin.transform().position()), glm::vec2(270, 480));
  coin.transform().SetPosition({100, 200, 0});
  EXPECT_EQ(glm::vec2(coin.transform().position()), glm::vec2(100, 200));
  // Pixels turn into canvas units by taking off the anchor's pixel and dividing by the scale: (100
  // - 270) / 0.5 = -340 and (200 - 480) / 0.5 = -560.
  EXPECT_NEAR(Rect(coin).anchoredPosition().x, -340, 1e-3f) << "canvas units from the centre anchor";
  EXPECT_NEAR(Rect(coin).anchoredPosition().y, -560, 1e-3f);
  // 50 units are 25 pixels at this scale, so the rectangle begins 12.5 pixels before the position
  // on each axis.
  ExpectRect(Rect(coin).screenRect(), {87.5f, 187.5f}, {25, 25}, "the rectangle moves with the position");

  Rect(coin).SetAnchoredPosition({100, 0});
  // The way back multiplies by the scale: 270 + 100 * 0.5 = 320.
  EXPECT_NEAR(coin.transform().position().x, 320, 1e-3f);
  EXPECT_NEAR(coin.transform().position().y, 480, 1e-3f);
}

TEST_F(UiTest, NativeSizeComesFromTheSpriteRegistry) {
  SpriteSizes::Register("coin", {64, 80});
  GameObject& icon = Element("icon", nullptr, {10, 10});
  // Stretched anchors are the hard case: a size delta of 64 x 80 would then add to the canvas
  // size, so SetNativeSize also has to bring the anchors together.
  Rect(icon).SetAnchors({0, 0}, {1, 1});
  Image& image = *icon.GetComponent<Image>();
  image.SetSprite("coin");
  ASSERT_TRUE(image.SetNativeSize());
  EXPECT_EQ(Rect(icon).rect().size, glm::vec2(64, 80));
  EXPECT_EQ(Rect(icon).anchorMax(), Rect(icon).anchorMin());

  // Capturing starts before the unknown sprite is set. The failed call must name that sprite in
  // the log and leave the previous size as it was.
  LogCapture log;
  image.SetSprite("missing");
  EXPECT_FALSE(image.SetNativeSize());
  EXPECT_EQ(Rect(icon).rect().size, glm::vec2(64, 80));
  EXPECT_TRUE(log.Contains("missing"));
}

TEST_F(UiTest, CanvasGroupAlphasMultiplyDownTheHierarchy) {
  GameObject& panel = Element("panel", nullptr, {500, 500});
  GameObject& icon = Element("icon", &panel.transform(), {50, 50});
  CanvasGroup& outer = panel.AddComponent<CanvasGroup>();
  CanvasGroup& inner = icon.AddComponent<CanvasGroup>();
  Image& image = *icon.GetComponent<Image>();
  image.SetColor({1, 0, 0, 0.8f});
  outer.SetAlpha(0.5f);
  inner.SetAlpha(0.5f);
  // The image's own alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2. Once the inner
  // group ignores its parents, 0.8 * 0.5 = 0.4 remains.
  EXPECT_FLOAT_EQ(image.EffectiveColor().w, 0.2f);
  inner.SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(image.EffectiveColor().w, 0.4f);
  outer.SetAlpha(1.5f);
  EXPECT_FLOAT_EQ(outer.alpha(), 1.0f);
  outer.SetAlpha(-1.0f);
  EXPECT_FLOAT_EQ(outer.alpha(), 0.0f);
}

// A game's own kind of image: found as an Image by its kind bit, and as itself by a cast.
class Badge : public Image {};

TEST_F(UiTest, UiKindsAreFoundByTheirBitsSubclassesIncluded) {
  GameObject& object = CreateUiObject(engine.scene(), "mixed", &canvas.transform());
  Badge& badge = object.AddComponent<Badge>();
  Text& text = object.AddComponent<Text>();
  Button& button = object.AddComponent<Button>();
  // Matched with the rows of cases by index, so both lists must keep the same order.
  const Component* components[] = {&badge, &text, &button, object.GetComponent<RectTransform>(),
                                   canvas.GetComponent<Canvas>()};
  const struct {
    const char* what;
    bool graphic, image, text, button, rect, canvas;
  } cases[] = {
      {"badge", true, true, false, false, false, false},   {"text", true, false, true, false, false, false},
      {"button", false, false, false, true, false, false}, {"rect", false, false, false, false, true, false},
      {"canvas", false, false, false, false, false, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Component* c = components[i];
    ASSERT_NE(c, nullptr) << cases[i].what;
    EXPECT_EQ(ComponentCast<const Graphic>(c) != nullptr, cases[i].graphic) << cases[i].what;
    EXPECT_EQ(ComponentCast<const Image>(c) != nullptr, cases[i].image) << cases[i].what;
    EXPECT_EQ(ComponentCast<const Text>(c) != nullptr, cases[i].text) << cases[i].what;
    EXPECT_EQ(ComponentCast<const Button>(c) != nullptr, cases[i].button) << cases[i].what;
    EXPECT_EQ(ComponentCast<const RectTransform>(c) != nullptr, cases[i].rect) << cases[i].what;
    EXPECT_EQ(ComponentCast<const Canvas>(c) != nullptr, cases[i].canvas) << cases[i].what;
    EXPECT_EQ(c->hasKind(kKindCanvas), cases[i].canvas) << cases[i].what << ": by its bit";
  }
  EXPECT_EQ(object.GetComponent<Image>(), &badge);
  EXPECT_EQ(object.GetComponent<Badge>(), &badge);
  std::vector<Graphic*> graphics;
  // Asking for the base kind collects the badge and the text in the order they were added, and
  // leaves out the button, which is not a graphic.
  object.GetComponents(graphics);
  EXPECT_EQ(graphics, (std::vector<Graphic*>{&badge, &text}));
}

TEST_F(UiTest, RootCanvasesDrawBySortingOrderThenCreationWhateverTheOrderOfEnabling) {
  GameObject& top = CreateCanvas(engine.scene(), "top");
  top.GetComponent<Canvas>()->SetSortingOrder(1);
  GameObject& second = CreateCanvas(engine.scene(), "second");
  GameObject& third = CreateCanvas(engine.scene(), "third");
  // Both are switched off here and on again in reverse, so that the order of enabling differs from
  // the order of creation and only the latter can give the expected result.
  second.SetActive(false);
  third.SetActive(false);
  Element("topmost", &top.transform(), {10, 10});
  Element("under", &second.transform(), {10, 10});
  Element("over", &third.transform(), {10, 10});
  Element("first", nullptr, {10, 10});
  third.SetActive(true);  // enabled before the canvas created before it
  second.SetActive(true);
  std::vector<std::string> names;
  for (const Graphic* graphic : GraphicsInDrawOrder(engine.scene()))
    names.push_back(graphic->gameObject().name());
  // The fixture's canvas, "second" and "third" share a sorting order and follow their creation.
  // "top" was created before two of them but has order 1, so it draws last.
  EXPECT_EQ(names, (std::vector<std::string>{"first", "under", "over", "topmost"}));
}

TEST_F(UiTest, HitsComeTopmostFirstAndSkipInactiveElements) {
  GameObject& back = Element("back", nullptr, {400, 400});
  GameObject& child = Element("child", &back.transform(), {300, 300});
  GameObject& front = Element("front", nullptr, {200, 200});
  const glm::vec2 centre(540, 960);
  EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"front", "child", "back"}));
  // 120 pixels to the right is outside the front element, which reaches 100 from the centre, but
  // inside the child (150) and the back (200).
  EXPECT_EQ(NamesAt(centre + glm::vec2(120, 0)), (std::vector<std::string>{"child", "back"}));
  EXPECT_TRUE(NamesAt({10, 10}).empty());

  // A canvas sorted above draws on top even though it was made later.
  GameObject& overlay = CreateCanvas(engine.scene(), "Overlay");
  overlay.GetComponent<Canvas>()->SetSortingOrder(1);
  Element("popup", &overlay.transform(), {50, 50});
  EXPECT_EQ(NamesAt(centre).front(), "popup");
  overlay.SetActive(false);

  front.SetActive(false);
  EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"child", "back"}));
  // The object stays active here and only its image is disabled, which must take it out of the
  // hits just the same.
  child.GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(NamesAt(centre), (std::vector<std::string>{"back"}));
  back.GetComponent<Image>()->SetRaycastTarget(false);
  EXPECT_TRUE(NamesAt(centre).empty());
}

TEST_F(UiTest, HitTestsFollowRotationAndScale) {
  GameObject& needle = Element("needle", nullptr, {400, 20});
  const glm::vec2 above(540, 960 + 150);
  EXPECT_TRUE(NamesAt(above).empty());
  // Lying flat, the needle reaches only 10 units above the centre and misses the point 150 up;
  // turned by 90 degrees it reaches 200.
  needle.transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_EQ(NamesAt(above), (std::vector<std::string>{"needle"}));
  // A zero scale has no inverse, so the point cannot be mapped back into the element; the test
  // requires a miss even at its centre.
  needle.transform().SetLocalScale(glm::vec3(0.0f));
  EXPECT_TRUE(NamesAt({540, 960}).empty()) << "a shrunk element covers nothing";
}

// Adds a button with a text label inside a panel that carries a canvas group, and counts the
// button's clicks. The group sits on the parent, so its flags reach the button only through the
// hierarchy.
class ClickTest : public UiTest {
 protected:
  ClickTest() {
    GameObject& panel = Element("panel", nullptr, {1000, 1000});
    group = &panel.AddComponent<CanvasGroup>();
    GameObject& face = Element("button", &panel.transform(), {300, 120});
    button = &face.AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    // The label is a child of the button: pressing it presses the button.
    label = &CreateUiObject(engine.scene(), "label", &face.transform()).AddComponent<Text>();
  }

  // Spreads the gesture over two frames: the first sees the press at `down`, the second the move
  // and the release at `up`.
  void PressAndRelease(glm::vec2 down, glm::vec2 up) {
    input.Press(down);
    engine.Frame(kFrame);
    input.MoveTo(up);
    input.Release();
    engine.Frame(kFrame);
  }

  static constexpr glm::vec2 kOn{540, 960};
  // Below the panel, which covers y from 460 to 1460, so a press here meets neither the panel nor
  // the button.
  static constexpr glm::vec2 kOff{100, 100};
  CanvasGroup* group = nullptr;
  Button* button = nullptr;
  Text* label = nullptr;
  int clicks = 0;
};

TEST_F(ClickTest, ClickNeedsPressAndReleaseOverTheSameInteractableButton) {
  const struct {
    const char* name;
    glm::vec2 down, up;
    bool interactable, groupInteractable;
    int clicks;
  } cases[] = {
      {"press and release over it", kOn, kOn, true, true, 1},
      {"released elsewhere", kOn, kOff, true, true, 0},
      {"pressed elsewhere", kOff, kOn, true, true, 0},
      {"not interactable", kOn, kOn, false, true, 0},
      {"in a group that is not interactable", kOn, kOn, true, false, 0},
  };
  for (const auto& c : cases) {
    button->SetInteractable(c.interactable);
    group->SetInteractable(c.groupInteractable);
    clicks = 0;
    PressAndRelease(c.down, c.up);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    // The pressed button must be forgotten after a release that did not click too, or it would
    // carry over into the next row.
    EXPECT_EQ(EventSystem::current()->pressedButton(), nullptr) << c.name;
  }
}

TEST_F(ClickTest, TapWithinOneFrameClicks) {
  // Both events are waiting when the frame starts, so the press has to be handled before the
  // release within that one frame.
  input.Press(kOn);
  input.Release();
  engine.Frame(kFrame);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ClickTest, ElementsOnTopSwallowThePress) {
  GameObject& cover = Element("cover", nullptr, {1080, 1920});  // drawn after the panel
  const struct {
    const char* name;
    bool raycastTarget, groupBlocks, coverActive;
    int clicks;
  } cases[] = {
      {"cover hit first", true, true, true, 0},
      {"cover not a raycast target", false, true, true, 1},
      {"cover in a group that lets raycasts through", true, false, true, 1},
      {"cover inactive", true, true, false, 1},
  };
  CanvasGroup& coverGroup = cover.AddComponent<CanvasGroup>();
  for (const auto& c : cases) {
    // The three switches are set again for each row, since the cover and its group are shared. Any
    // one of them turned off is enough to let the press through to the button.
    cover.GetComponent<Image>()->SetRaycastTarget(c.raycastTarget);
    coverGroup.SetBlocksRaycasts(c.groupBlocks);
    cover.SetActive(c.coverActive);
    clicks = 0;
    PressAndRelease(kOn, kOn);
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

TEST_F(ClickTest, ButtonHiddenWhileHeldDoesNotClick) {
  input.Press(kOn);
  engine.Frame(kFrame);
  // Confirms that the press was taken before the button is hidden; otherwise the missing click
  // would prove nothing.
  EXPECT_EQ(EventSystem::current()->pressedButton(), button);
  button->gameObject().SetActive(false);
  input.Release();
  engine.Frame(kFrame);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ClickTest, ButtonFaceIsItsImage) {
  EXPECT_EQ(button->image(), button->GetComponent<Image>());
  button->image()->SetSprite("upgrade_off");
  EXPECT_EQ(button->GetComponent<Image>()->sprite(), "upgrade_off");
}

TEST(UiRichTextTest, SplitsTextIntoStyledRuns) {
  const TextStyle base{{1, 1, 1, 1}, 36, false, false};
  // Copies the base style and applies one change, so each expected style differs from it only in
  // what its tags set.
  auto with = [&](auto change) {
    TextStyle style = base;
    change(style);
    return style;
  };
  const TextStyle bold = with([](TextStyle& s) { s.bold = true; });
  const TextStyle red = with([](TextStyle& s) { s.color = {1, 0, 0, 1}; });
  const TextStyle yellow = with([](TextStyle& s) { s.color = {1, 1, 0, 1}; });
  // The last two hex digits of the colour are its alpha: 80 is 128 out of 255.
  const TextStyle halfGreen = with([](TextStyle& s) { s.color = {0, 1, 0, 128 / 255.0f}; });
  const TextStyle big = with([](TextStyle& s) { s.size = 60; });
  const TextStyle boldBig = with([](TextStyle& s) {
    s.bold = true;
    s.size = 50;
  });

  // Closing an inner tag returns to the style around it, so B is bold at the base size again. A
  // tag left open holds to the end, and a pair with nothing inside yields no run. Unknown tags,
  // bad values and a closing tag without its opening stay in the text as written.
  const struct {
    const char* text;
    std::vector<TextRun> runs;
  } cases[] = {
      {"plain", {{"plain", base}}},
      {"", {}},
      {"<b>LVL</b> 2", {{"LVL", bold}, {" 2", base}}},
      {"LVL <color=#FF0000>5</color>", {{"LVL ", base}, {"5", red}}},
      {"<color=#00ff0080>x</color>", {{"x", halfGreen}}},
      {"<COLOR=\"Yellow\">y</color>", {{"y", yellow}}},
      {"<size=60>Big</size>", {{"Big", big}}},
      {"<b><size=50>A</size>B</b>", {{"A", boldBig}, {"B", bold}}},
      {"<b>open to the end", {{"open to the end", bold}}},
      {"<b></b>", {}},
      {"a<b", {{"a<b", base}}},
      {"1 < 2 <b>x</b>", {{"1 < 2 ", base}, {"x", bold}}},
      {"<x>hi</x>", {{"<x>hi</x>", base}}},
      {"</b>x", {{"</b>x", base}}},
      {"<color=#GG0000>z</color>", {{"<color=#GG0000>z</color>", base}}},
      {"<size=-3>s</size>", {{"<size=-3>s</size>", base}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseRichText(c.text, base), c.runs) << c.text;
    // The expected plain text is joined from the expected runs, so the same table also checks the
    // stripping, literal leftovers included.
    std::string plain;
    for (const TextRun& run : c.runs) plain += run.text;
    EXPECT_EQ(StripRichText(c.text), plain) << c.text;
  }
}

TEST(UiTextTest, RichTextCanBeTurnedOff) {
  Engine engine;
  Text& label = CreateUiObject(engine.scene(), "label", nullptr).AddComponent<Text>();
  label.SetText("<b>LVL</b> MAX");
  label.SetColor({0, 0, 1, 1});
  label.SetFontSize(48);
  EXPECT_EQ(label.plainText(), "LVL MAX");
  ASSERT_EQ(label.runs().size(), 2u);
  // The colour and size were set after the text, yet the runs carry them: the label's style is the
  // base, and the tag only adds bold.
  EXPECT_EQ(label.runs()[0].style, (TextStyle{{0, 0, 1, 1}, 48, true, false}));
  label.SetRichText(false);
  EXPECT_EQ(label.plainText(), "<b>LVL</b> MAX");
  EXPECT_EQ(label.runs(), (std::vector<TextRun>{{"<b>LVL</b> MAX", {{0, 0, 1, 1}, 48, false, false}}}));
}

}  // namespace

namespace {

/// Two buttons side by side on top, a wider default one below them.
class FocusTest : public UiTest {
 protected:
  // Only `below`, the last in reading order, is the default focus, so starting from the default
  // can be told apart from starting at the first button.
  FocusTest() {
    left = &AddButton("left", {-250, 300});
    right = &AddButton("right", {250, 300});
    below = &AddButton("below", {0, -100});
    below->SetDefaultFocus(true);
  }
  Button& AddButton(const std::string& name, glm::vec2 position) {
    GameObject& object = Element(name, nullptr, {400, 200}, position);
    object.GetComponent<Image>()->SetRaycastTarget(true);
    Button& button = object.AddComponent<Button>();
    // Records names instead of a count, so tests can check which buttons fired and in what order.
    // The name is captured by copy because the parameter is gone by the time of a click.
    button.onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  void Tap(Key key) {
    input.TapKey(key);
    engine.Frame(kFrame);
  }
  Button* Focused() { return EventSystem::current()->focused(); }

  Button* left = nullptr;
  Button* right = nullptr;
  Button* below = nullptr;
  std::vector<std::string> clicks;
};

}  // namespace

TEST_F(FocusTest, UpAndDownWalkTheButtonsInReadingOrderFromTheDefault) {
  engine.Frame(kFrame);
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_FALSE(EventSystem::current()->focusVisible());
  EXPECT_EQ(EventSystem::current()->FocusableButtons(), (std::vector<Button*>{left, right, below}));
  // With nothing focused, the first Down lands on the default and not on the first button. The
  // walk wraps at both ends: Down from `below` goes to `left`, and Up from `left` goes to `below`.
  const struct {
    Key key;
    Button* focus;
  } steps[] = {{Key::Down, below}, {Key::Down, left}, {Key::Down, right}, {Key::Up, left}, {Key::Up, below}};
  for (auto [key, focus] : steps) {
    Tap(key);
    EXPECT_EQ(Focused(), focus) << focus->gameObject().name();
  }
  EXPECT_TRUE(EventSystem::current()->focusVisible());
  EXPECT_TRUE(clicks.empty());
}

TEST_F(FocusTest, EnterPressesTheFocusedButtonOrElseTheDefault) {
  engine.Frame(kFrame);
  Tap(Key::Enter);
  EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));
  // Enter has left the focus on the default it pressed, so this Down moves on to `left` instead of
  // landing on `below`.
  Tap(Key::Down);
  Tap(Key::Space);
  EXPECT_EQ(clicks, (std::vector<std::string>{"below", "left"}));
  left->SetInteractable(false);
  // No frame runs in between: the focus has to be gone as soon as the button stops being
  // interactable.
  EXPECT_EQ(Focused(), nullptr) << "a button that cannot be pressed loses the focus";
}

TEST_F(FocusTest, AButtonCoveredByAPanelCannotTakeTheFocus) {
  GameObject& dimmer = Element("dimmer", nullptr, {1080, 1920});
  dimmer.GetComponent<Image>()->SetRaycastTarget(true);
  // Created after the dimmer and so drawn above it, while the fixture's three buttons lie beneath.
  // The default is among the covered ones, so Enter has to fall to this button.
  Button& onTop = AddButton("on top", {0, 300});
  engine.Frame(kFrame);
  EXPECT_EQ(EventSystem::current()->FocusableButtons(), (std::vector<Button*>{&onTop}));
  Tap(Key::Enter);
  EXPECT_EQ(clicks, (std::vector<std::string>{"on top"}));
  dimmer.SetActive(false);
  onTop.gameObject().SetActive(false);
  EXPECT_EQ(EventSystem::current()->FocusableButtons(), (std::vector<Button*>{left, right, below}));
}

TEST_F(FocusTest, ARealPressHidesTheFocusAndTheVirtualFingerPressesNothing) {
  // The centre of `left`: its offset (-250, 300) from the canvas centre (540, 960) at scale 1.
  const glm::vec2 onLeft{290, 1260};
  Tap(Key::Down);
  EXPECT_TRUE(EventSystem::current()->focusVisible());
  // While the pointer is marked virtual, the same press and release must neither click nor hide
  // the focus; the real one below does both.
  input.SetPointerVirtual(true);
  input.Press(onLeft);
  input.Release();
  engine.Frame(kFrame);
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(EventSystem::current()->focusVisible());
  input.SetPointerVirtual(false);
  input.Press(onLeft);
  input.Release();
  engine.Frame(kFrame);
  EXPECT_EQ(clicks, (std::vector<std::string>{"left"}));
  EXPECT_FALSE(EventSystem::current()->focusVisible());
}

TEST_F(FocusTest, TheFocusFrameRidesOnTheFocusedButtonWhileTheFocusShows) {
  GameObject& frame = Element("frame", nullptr, {10, 10});
  frame.SetActive(false);
  // The component sits on an object of its own, since the frame it controls is inactive while no
  // focus shows.
  engine.scene().CreateObject("keeper").AddComponent<FocusFrame>().frame = &frame;
  engine.Frame(kFrame);
  EXPECT_FALSE(frame.activeSelf());
  Tap(Key::Down);
  ASSERT_TRUE(frame.activeSelf());
  EXPECT_EQ(frame.transform().parent(), &below->transform());
  const UiRect around = Rect(frame).screenRect(), button = Rect(below->gameObject()).screenRect();
  // The margin is 14 canvas units, scaled to pixels. At scale 1 the left edge of `below` is at 540
  // - 200 = 340, so the frame's is at 326.
  const float margin = 14.0f * canvas.GetComponent<Canvas>()->scaleFactor();
  EXPECT_NEAR(around.min.x, button.min.x - margin, 1e-3f);
  EXPECT_NEAR(around.max().y, button.max().y + margin, 1e-3f);
  Tap(Key::Down);
  EXPECT_EQ(frame.transform().parent(), &left->transform());
  // This point is on none of the buttons, so the pointer press alone hides the focus, without a
  // click.
  input.Press({100, 100});
  input.Release();
  engine.Frame(kFrame);
  EXPECT_FALSE(frame.activeSelf()) << "a real pointer hides the focus";
}
