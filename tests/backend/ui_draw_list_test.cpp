// The UI vertex stream: images on their rectangles, fills, sprites, button faces, labels.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <stb/stb_image_write.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "backend/gl/load_budget.h"
#include "backend/gl/ui_draw_list.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_sizes.h"
#include "engine/ui/text.h"
#include "support/allocation_counter.h"
#include "support/temp_folder.h"

namespace {

using backend::UiVertex;
constexpr float kFrame = 1.0f / 60.0f;

// The bounding box of a set of vertices. It starts inverted, with the minimum far above the
// maximum, so the first vertex replaces both ends. An empty span leaves it inverted, so check the
// vertex count before trusting the result.
struct Extent {
  glm::vec2 min{1e9f}, max{-1e9f};
};
Extent ExtentOf(std::span<const UiVertex> vertices) {
  Extent e;
  for (const UiVertex& v : vertices) {
    e.min = glm::min(e.min, v.position);
    e.max = glm::max(e.max, v.position);
  }
  return e;
}

// Each test gets its own engine, canvas, sprite atlas and draw list; only the font atlas is shared
// by the suite. A test adds elements, calls Build, then reads the vertices and runs of the list.
class UiDrawListTest : public ::testing::Test {
 protected:
  // The font is loaded once, so what one test bakes into it is still there for the next. A test
  // that counts on glyphs not being baked yet has to load an atlas of its own.
  static void SetUpTestSuite() {
    font = new backend::FontAtlas;
    std::string error;
    ASSERT_TRUE(font->Load(backend::FontAtlas::DefaultPath(backend::FontFace::kRegular),
                           backend::FontAtlas::DefaultPath(backend::FontFace::kBold), &error))
        << error;
  }
  static void TearDownTestSuite() { delete font; }

  // The expected pixels in these tests follow from this size: the canvas centre falls on (270,
  // 480), and an offset of 100 canvas units is 50 pixels.
  UiDrawListTest() { engine.screen() = {540, 960}; }

  /// An element of `size` canvas units at `position` from the canvas centre (the canvas scale is 0.5).
  engine::GameObject& Element(const std::string& name, glm::vec2 size, glm::vec2 position,
                              engine::Transform* parent = nullptr) {
    engine::GameObject& object =
        engine::CreateUiObject(engine.scene(), name, parent ? parent : &canvas.transform());
    auto& rect = *object.GetComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
  }
  // The frame runs first so that layout, input and component state are current when the list reads
  // the scene. Each Build replaces the previous vertices and runs, so take them from the list
  // again afterwards.
  void Build() {
    engine.Frame(kFrame);
    list.Build(engine.scene());
  }

  static backend::FontAtlas* font;
  engine::Engine engine;
  // The order of these members matters: the canvas is created in the engine's scene, and the list
  // is built from the sprites and the loaded font, so each must be declared after what it uses.
  engine::GameObject& canvas = engine::CreateCanvas(engine.scene(), "Canvas");
  // An explicitly empty folder list, unlike the default constructor, leaves only the shapes the
  // atlas draws itself, such as "circle" and "ring", so no sprite file can affect these tests.
  backend::SpriteAtlas sprites{std::vector<std::string>{}};
  backend::UiDrawList list{sprites, *font};
};
backend::FontAtlas* UiDrawListTest::font = nullptr;

TEST_F(UiDrawListTest, AnImageCoversItsRectangleInScreenPixels) {
  engine::GameObject& object = Element("Panel", {200, 100}, {100, -300});
  auto& image = object.AddComponent<engine::Image>();
  image.SetColor({1, 0, 0, 0.8f});
  canvas.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
  Build();
  // One rectangle is six vertices: two triangles, with the shared corners written out twice.
  ASSERT_EQ(list.vertices().size(), 6u);
  const Extent e = ExtentOf(list.vertices());
  // Centre (270, 480) + (100, -300) * 0.5, half size (50, 25).
  EXPECT_EQ(e.min, glm::vec2(270 + 50 - 50, 480 - 150 - 25));
  EXPECT_EQ(e.max, glm::vec2(270 + 50 + 50, 480 - 150 + 25));
  // The group's alpha multiplies the image's: 0.8 * 0.5 = 0.4, while the colour channels stay as
  // set. Halving a float is exact, so plain equality holds here.
  for (const UiVertex& v : list.vertices()) EXPECT_EQ(v.color, glm::vec4(1, 0, 0, 0.4f));
  ASSERT_EQ(list.runs().size(), 1u);
  EXPECT_EQ(list.runs()[0].shading, backend::UiShading::kPlain) << "no sprite: its colour alone";
}

TEST_F(UiDrawListTest, FillsTravelWithTheVerticesAndEmptyFillsDrawNothing) {
  auto& dial = Element("Dial", {100, 100}, {0, 0}).AddComponent<engine::Image>();
  dial.SetFillMethod(engine::FillMethod::Radial360);
  dial.SetFillOrigin(engine::FillOrigin::Top);
  dial.SetFillClockwise(false);
  dial.SetFillAmount(0.3f);
  // A bar filled to 0 must add no vertices, so the six counted below all belong to the dial.
  auto& bar = Element("Bar", {100, 20}, {0, 200}).AddComponent<engine::Image>();
  bar.SetFillMethod(engine::FillMethod::Horizontal);
  bar.SetFillAmount(0.0f);
  Build();
  ASSERT_EQ(list.vertices().size(), 6u);
  // The whole fill setting is packed into one vector on the vertex: the amount of 0.3 sits in y,
  // and the method, origin and direction take the other components as numbers.
  EXPECT_EQ(list.vertices()[0].fill, glm::vec4(3.0f, 0.3f, 2.0f, 0.0f));
  // The fill coordinates run 0..1 across the element from its bottom-left.
  EXPECT_EQ(list.vertices()[0].fillUv, glm::vec2(0, 0));
  // Vertex 2 is the corner diagonally opposite vertex 0, so these two checks also fix the order of
  // corners within a quad.
  EXPECT_EQ(list.vertices()[2].fillUv, glm::vec2(1, 1));
}

TEST_F(UiDrawListTest, SlicedImagesKeepTheirCornersAndStretchTheMiddle) {
  // The border registry is shared by the whole process. It is cleared before and after this test
  // so that no border registered elsewhere counts here, and "circle" is not sliced in tests that
  // run later.
  engine::SpriteSizes::ResetForTests();
  // Slicing needs two borders: this one, in texels of the sprite, says which part of the picture
  // is corner, and SetSliceBorder says how large that corner is drawn. "ring" below has only the
  // second, so it stays a single quad.
  engine::SpriteSizes::RegisterBorder("circle", 16.0f);
  auto& face = Element("Face", {200, 100}, {0, 0}).AddComponent<engine::Image>();
  face.SetSprite("circle");
  face.SetSliceBorder(20.0f);  // 10 screen pixels at the canvas scale of 0.5
  face.SetFillMethod(engine::FillMethod::Horizontal);
  face.SetFillAmount(0.5f);
  auto& plain = Element("Plain", {200, 100}, {0, 300}).AddComponent<engine::Image>();
  plain.SetSprite("ring");  // no registered border: stretched whole
  plain.SetSliceBorder(20.0f);
  Build();
  // The sliced face gives a 3 by 3 grid of quads, 54 vertices, and the plain image one quad of 6,
  // so 60 in all.
  ASSERT_EQ(list.vertices().size(), 9u * 6u + 6u);
  // The face was created first, so its nine pieces lead the stream and the plain image's quad
  // follows them.
  const std::span<const UiVertex> pieces = list.vertices().first(54);
  const Extent whole = ExtentOf(pieces);
  EXPECT_EQ(whole.max - whole.min, glm::vec2(100, 50));
  const Extent corner = ExtentOf(pieces.first(6));
  EXPECT_EQ(corner.max - corner.min, glm::vec2(10, 10));
  // Piece 4 of the nine is the centre one, vertices 24 to 29. With 10 pixels of border on each
  // side it measures 100 - 20 = 80 by 50 - 20 = 30.
  const Extent middle = ExtentOf(pieces.subspan(4 * 6, 6));
  EXPECT_EQ(middle.max - middle.min, glm::vec2(80, 30));
  // The corner shows 16 atlas texels, and the fill coordinates run across the whole element.
  float uMin = 1.0f, uMax = 0.0f;
  for (const UiVertex& v : pieces.first(6)) uMin = std::min(uMin, v.uv.x), uMax = std::max(uMax, v.uv.x);
  EXPECT_NEAR((uMax - uMin) * static_cast<float>(sprites.size()), 16.0f, 1e-3f);
  // The centre piece starts 10 pixels in from the left of 100 and 10 up from the bottom of 50,
  // which gives (0.1, 0.2). If each piece restarted at 0, a half fill would cut all nine pieces
  // separately instead of the element once.
  EXPECT_EQ(pieces[4 * 6].fillUv, glm::vec2(0.1f, 0.2f));
  EXPECT_EQ(pieces[4 * 6].fill.y, 0.5f);
  engine::SpriteSizes::ResetForTests();
}

TEST_F(UiDrawListTest, ButtonFacesShowPressedAndDisabledTints) {
  engine::GameObject& play = Element("Play", {100, 100}, {0, 0});
  play.AddComponent<engine::Image>();
  // No target graphic is set here, so the tint goes to the image on the button's own object.
  play.AddComponent<engine::Button>().SetInteractable(false);
  engine::GameObject& shop = Element("Shop", {100, 100}, {0, 300});
  auto& face = Element("Face", {100, 100}, {0, 0}, &shop.transform()).AddComponent<engine::Image>();
  // Here the button tints an image on a child. The shop object has no image itself and adds no
  // vertices, so the face's quad starts at vertex 6.
  shop.AddComponent<engine::Button>().SetTargetGraphic(&face);
  Build();
  ASSERT_EQ(list.vertices().size(), 12u);
  // The image is left at its default white, so the vertex colour is the tint itself.
  EXPECT_EQ(list.vertices()[0].color, backend::UiDrawList::kDisabledTint);
  EXPECT_EQ(list.vertices()[6].color, glm::vec4(1.0f));  // interactable, not pressed
}

TEST_F(UiDrawListTest, APressedButtonShowsItsTintThroughTheEventSystemOfTheMoment) {
  engine::ScriptedInput input;
  // The engine reads from this local object without owning it. The fixture's engine outlives the
  // test body, so the source is set back to null before the test ends.
  engine.input().SetSource(&input);
  engine::GameObject& play = Element("Play", {100, 100}, {0, 0});
  play.AddComponent<engine::Image>();
  play.AddComponent<engine::Button>();
  const glm::vec2 centre(270, 480);
  // A second event system replaces the first: the list follows the new one.
  for (int round = 0; round < 2; ++round) {
    engine::GameObject& events = engine.scene().CreateObject("EventSystem");
    events.AddComponent<engine::EventSystem>();
    input.Press(centre);
    // The press only takes effect in the frame that Build runs: the event system handles it there,
    // and the list reads the button's state afterwards.
    Build();
    ASSERT_EQ(list.vertices().size(), 6u);
    EXPECT_EQ(list.vertices()[0].color, backend::UiDrawList::kPressedTint) << "round " << round;
    input.Release();
    Build();
    EXPECT_EQ(list.vertices()[0].color, glm::vec4(1.0f)) << "round " << round;
    // Destroy does not remove the object at once. Without the extra frame below, the next round
    // would start with two event systems in the scene.
    engine.scene().Destroy(events);
    engine.Frame(kFrame);  // the old one is gone at the frame's end
  }
  engine.input().SetSource(nullptr);
}

TEST_F(UiDrawListTest, LabelsAreGlyphQuadsInsideTheirRectangleAndAreLaidOutOnce) {
  engine::GameObject& object = Element("Score", {400, 100}, {0, 0});
  auto& label = object.AddComponent<engine::Text>();
  label.SetText("<b>12</b> coins");
  label.SetFontSize(40);
  Build();
  const size_t glyphs = list.vertices().size() / 6;
  EXPECT_EQ(glyphs, 7u);  // "12coins": spaces draw nothing
  const Extent e = ExtentOf(list.vertices());
  const engine::UiRect rect = object.GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_GT(e.min.x, rect.min.x);
  EXPECT_LT(e.max.x, rect.max().x);
  EXPECT_NEAR((e.min.y + e.max.y) * 0.5f, rect.center().y, 8.0f);  // vertically centred
  ASSERT_EQ(list.runs().size(), 1u);
  EXPECT_EQ(list.runs()[0].shading, backend::UiShading::kGlyph);
  // The bold and the regular glyphs share one run, so changing the face inside a label costs no
  // extra draw call.
  EXPECT_EQ(list.runs()[0].count, list.vertices().size());

  Build();
  // The second Build meets the same text and still holds one cached layout, so an unchanged label
  // is not stored again each frame.
  EXPECT_EQ(list.cachedTextCount(), 1u);
  label.SetText("3");
  Build();
  // One quad for the "3": the changed text replaces the cached layout instead of showing the old
  // one.
  EXPECT_EQ(list.vertices().size(), 6u);
}

TEST_F(UiDrawListTest, ALabelLaidOutPastTheLoadBudgetIsLaidOutAgainWithItsOwnGlyphs) {
  backend::FontAtlas fresh;
  std::string error;
  ASSERT_TRUE(fresh.Load(backend::FontAtlas::DefaultPath(backend::FontFace::kRegular),
                         backend::FontAtlas::DefaultPath(backend::FontFace::kBold), &error))
      << error;
  backend::LoadBudget budget;
  // The atlas and the list share one budget: baking glyphs spends it, and a glyph refused for lack
  // of time is counted as a miss.
  fresh.SetBudget(&budget);
  backend::UiDrawList budgeted{sprites, fresh};
  budgeted.SetBudget(&budget);
  Element("Note", {600, 100}, {0, 0}).AddComponent<engine::Text>().SetText("WXYZ");
  engine.Frame(kFrame);
  // The distinct glyphs the label's quads show.
  const auto glyphs = [&] {
    // The first vertex's uv tells which glyph a quad shows. The set folds repeats together, so
    // four quads showing W, ?, ?, ? count as 2.
    std::set<std::pair<float, float>> uvs;
    for (size_t i = 0; i < budgeted.vertices().size(); i += 6)
      uvs.insert({budgeted.vertices()[i].uv.x, budgeted.vertices()[i].uv.y});
    return uvs.size();
  };

  budget.Start(1e-6);  // spent as soon as the first glyph is baked
  budgeted.Build(engine.scene());
  EXPECT_GT(budget.misses(), 0);
  EXPECT_EQ(glyphs(), 2u) << "W, and the '?' standing in for X, Y and Z";

  budget.Start(0.0);  // no limit
  // Read after Start, so the check below only asks that the unlimited Build adds no miss, whatever
  // Start does to the count.
  const long misses = budget.misses();
  budgeted.Build(engine.scene());
  EXPECT_EQ(budget.misses(), misses);
  EXPECT_EQ(glyphs(), 4u) << "not the layout kept from the frame before";
}

TEST_F(UiDrawListTest, ASpriteAskedForPastTheLoadBudgetIsThePlainBlockUntilALaterFrame) {
  backend::LoadBudget budget;
  sprites.SetBudget(&budget);
  budget.Start(1e-6);
  EXPECT_TRUE(sprites.Find("circle").fromImage) << "the first load of a frame goes ahead";
  // With the time spent, the atlas hands back the plain block and counts a miss, but must not
  // remember the name as missing. The second Start below shows that it is tried again.
  EXPECT_FALSE(sprites.Find("ring").fromImage);
  EXPECT_EQ(budget.misses(), 1);
  EXPECT_TRUE(sprites.Find("circle").fromImage) << "one loaded is at hand whatever the budget";
  budget.Start(1e-6);
  EXPECT_TRUE(sprites.Find("ring").fromImage) << "kept for a later frame, not as the plain block";
}

TEST_F(UiDrawListTest, RebuildingASteadyUiDoesNotAllocate) {
  engine::GameObject& panel = Element("Panel", {600, 300}, {0, 0});
  panel.AddComponent<engine::Image>().SetSprite("rounded");
  // A faded panel that is a button's face: the tints and the groups are looked up every frame.
  panel.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
  panel.AddComponent<engine::Button>();
  auto& label = Element("Label", {500, 100}, {0, 0}, &panel.transform()).AddComponent<engine::Text>();
  label.SetText("Level <b>3</b>");
  // The first Build lays out the label and grows the buffers. Only after such warm-up builds can
  // the measured one be expected to allocate nothing.
  Build();
  Build();
  // The engine's own frame stays outside the measurement, so only allocations made by the list's
  // Build are counted.
  engine.Frame(kFrame);
  const long before = test::Allocations();
  list.Build(engine.scene());
  EXPECT_EQ(test::Allocations() - before, 0);
  // "Level3" is six glyphs of six vertices, 36, plus 6 for the panel: 42. The space draws nothing.
  EXPECT_EQ(list.vertices().size(), 6u + 6u * 6u);  // the panel and "Level3"
}

TEST_F(UiDrawListTest, TheStreamIsCutIntoRunsOfOneShadingInDrawingOrder) {
  Element("Panel", {400, 400}, {0, 0}).AddComponent<engine::Image>();
  Element("Bar", {300, 40}, {0, 100})
      .AddComponent<engine::Image>()
      .SetFillMethod(engine::FillMethod::Horizontal);
  Element("Label", {300, 80}, {0, 0}).AddComponent<engine::Text>().SetText("Go");
  auto& dial = Element("Dial", {100, 100}, {0, -100}).AddComponent<engine::Image>();
  dial.SetFillMethod(engine::FillMethod::Radial360);
  dial.SetFillAmount(0.25f);
  auto& full = Element("Full", {100, 100}, {100, -100}).AddComponent<engine::Image>();
  full.SetFillMethod(engine::FillMethod::Radial360);  // filled all round: nothing to cut
  Element("Cover", {50, 50}, {0, 200}).AddComponent<engine::Image>();
  Element("Badge", {50, 50}, {0, 250}).AddComponent<engine::Image>().SetSprite("circle");
  auto& ring = Element("Ring", {50, 50}, {0, 300}).AddComponent<engine::Image>();
  ring.SetSprite("ring");
  ring.SetFillMethod(engine::FillMethod::Vertical);
  Build();
  // Neighbours of one shading merge: Panel and Bar are 12 plain vertices, "Go" is 12 of glyphs,
  // Dial stands alone with 6, Full and Cover make 12 plain again, and Badge and Ring make 12 of
  // sprites. A straight fill does not split a run, while a partial radial one does.
  const struct {
    backend::UiShading shading;
    uint32_t count;
  } expected[] = {{backend::UiShading::kPlain, 12},
                  {backend::UiShading::kGlyph, 12},
                  {backend::UiShading::kRadialSprite, 6},
                  {backend::UiShading::kPlain, 12},
                  {backend::UiShading::kSprite, 12}};
  const auto runs = list.runs();
  ASSERT_EQ(runs.size(), std::size(expected));
  // Each run must start where the last one ended, here at 0, 12, 24, 30 and 42, and the sum must
  // reach 54. A gap would leave vertices undrawn and an overlap would draw some twice.
  uint32_t next = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].shading, expected[i].shading) << i;
    EXPECT_EQ(runs[i].first, next) << i;
    EXPECT_EQ(runs[i].count, expected[i].count) << i;
    next += runs[i].count;
  }
  EXPECT_EQ(next, list.vertices().size());
}

TEST_F(UiDrawListTest, LaterGraphicsComeLaterInTheStream) {
  engine::GameObject& back = Element("Back", {300, 300}, {0, 0});
  back.AddComponent<engine::Image>().SetColor({0, 0, 1, 1});
  Element("Front", {100, 100}, {0, 0}, &back.transform())
      .AddComponent<engine::Image>()
      .SetColor({1, 1, 0, 1});
  Build();
  ASSERT_EQ(list.vertices().size(), 12u);
  // The parent's quad comes before its child's. What comes later in the stream is drawn over what
  // came before, so the child shows on top.
  EXPECT_EQ(list.vertices()[0].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(list.vertices()[6].color, glm::vec4(1, 1, 0, 1));
}

TEST_F(UiDrawListTest, AStickDrawsItsBaseRimAndAKnobWhereThePointerPushesIt) {
  engine::ScriptedInput input;
  engine.input().SetSource(&input);
  // 200 canvas units at the canvas scale of 0.5: a base of radius 50 pixels at (270, 580).
  auto& stick = Element("Stick", {200, 200}, {0, 200}).AddComponent<engine::Joystick>();
  stick.SetColor({0, 0, 0, 0.4f});
  stick.SetKnobSize(0.4f);  // a knob of radius 20 that travels 40
  stick.SetKnobColor({1, 1, 1, 1});
  Build();
  ASSERT_EQ(list.vertices().size(), 18u) << "base, rim, knob";
  const Extent base = ExtentOf(list.vertices().first(6));
  EXPECT_EQ(base.min, glm::vec2(220, 530));
  EXPECT_EQ(base.max, glm::vec2(320, 630));
  EXPECT_EQ(list.vertices()[6].color, glm::vec4(1, 1, 1, 0.25f));
  // The knob's radius is 20 pixels, so at rest its lower left corner is (270 - 20, 580 - 20).
  EXPECT_EQ(ExtentOf(list.vertices().subspan(12, 6)).min, glm::vec2(250, 560)) << "at rest in the middle";

  input.Press({270, 580});
  // The press gets a frame of its own, so the stick sees the pointer go down at its centre before
  // the pointer moves away.
  engine.Frame(kFrame);
  input.MoveTo({270 + 100, 580});  // beyond the rim: the knob stops at its travel
  Build();
  // The pointer is 100 pixels to the right but the knob travels at most 40, so its centre is at x
  // 310 and it spans 290 to 330. Its height does not change.
  const Extent knob = ExtentOf(list.vertices().subspan(12, 6));
  EXPECT_EQ(knob.min, glm::vec2(290, 560));
  EXPECT_EQ(knob.max, glm::vec2(330, 600));
  engine.input().SetSource(nullptr);
}

TEST(SpriteAtlasTest, DrawnShapesFilesAndMissingSprites) {
  test::TempFolder folder;
  // Three by two pixels, four bytes each. Only the first pixel has a red of 255, so a flipped or
  // shifted copy would fail the checks below.
  const uint8_t pixels[4 * 3 * 2] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                     9,   9, 9, 255, 9, 9,   9, 255, 9, 9, 9,   128};
  const std::string dir = folder.Path().string();
  ASSERT_TRUE(stbi_write_png((dir + "/flag.png").c_str(), 3, 2, 4, pixels, 12));
  backend::SpriteAtlas atlas({dir});

  EXPECT_FALSE(atlas.Find("").fromImage);
  EXPECT_TRUE(atlas.Find("circle").fromImage);
  const backend::SpriteRegion& flag = atlas.Find("flag");
  ASSERT_TRUE(flag.fromImage);
  // The region's top-left texel is the file's first pixel.
  const glm::ivec2 texel(flag.uvMin * static_cast<float>(atlas.size()));
  const size_t at = (static_cast<size_t>(texel.y) * atlas.size() + texel.x) * 4;
  EXPECT_EQ(atlas.pixels()[at], 255);
  EXPECT_EQ(atlas.pixels()[at + 1], 0);

  // The capture starts after the earlier lookups, so the warning counted below comes from the two
  // lookups of "nowhere".
  engine::LogCapture log;
  EXPECT_FALSE(atlas.Find("nowhere").fromImage);
  EXPECT_FALSE(atlas.Find("nowhere").fromImage);
  EXPECT_EQ(log.Count(spdlog::level::warn), 1);  // said once
  // This path leaves the folder and comes back to flag.png, which does exist. Only the check on
  // the name itself can make the lookup fail.
  EXPECT_FALSE(atlas.Find("../" + folder.Path().filename().string() + "/flag").fromImage);
}

/// The colour of the texel at a region's top-left.
std::array<uint8_t, 4> TopLeftTexel(const backend::SpriteAtlas& atlas, const backend::SpriteRegion& region) {
  const glm::ivec2 texel(region.uvMin * static_cast<float>(atlas.size()));
  const size_t at = (static_cast<size_t>(texel.y) * atlas.size() + texel.x) * 4;
  return {atlas.pixels()[at], atlas.pixels()[at + 1], atlas.pixels()[at + 2], atlas.pixels()[at + 3]};
}

TEST(SpriteAtlasTest, AFullAtlasGrowsAndEverySpriteKeepsItsPixels) {
  // Sprites of 512 x 400 go one to a row of a 1024 atlas, two rows: the third makes it grow.
  test::TempFolder folder;
  const std::string dir = folder.Path().string();
  constexpr int kW = 512, kH = 400, kCount = 6;
  for (int i = 0; i < kCount; ++i) {
    // Each sprite is filled with one byte value of its own: 10, 50, 90 and so on up to 210, which
    // still fits a byte. A sprite whose pixels were lost or mixed up in the growth would show the
    // wrong one.
    const std::vector<uint8_t> pixels(static_cast<size_t>(kW) * kH * 4, static_cast<uint8_t>(40 * i + 10));
    ASSERT_TRUE(
        stbi_write_png((dir + "/s" + std::to_string(i) + ".png").c_str(), kW, kH, 4, pixels.data(), kW * 4));
  }
  backend::SpriteAtlas atlas({dir});
  engine::LogCapture log;
  for (int i = 0; i < kCount; ++i) EXPECT_TRUE(atlas.Find("s" + std::to_string(i)).fromImage) << i;
  EXPECT_EQ(atlas.size(), 2048);
  // One growth is enough: it doubles the side from 1024 to 2048, and the generation counts it.
  EXPECT_EQ(atlas.generation(), 1);
  EXPECT_EQ(atlas.pixels().size(), 2048u * 2048u * 4u);
  EXPECT_EQ(log.Count(spdlog::level::err), 0);
  for (int i = 0; i < kCount; ++i) {
    // Looked up again after all the loads, because a region's coordinates are fractions of the
    // atlas size and those from before the growth no longer fit.
    const backend::SpriteRegion& region = atlas.Find("s" + std::to_string(i));
    EXPECT_EQ(TopLeftTexel(atlas, region)[0], 40 * i + 10) << "sprite " << i << " after the growth";
    // A region spans one texel less than its image, 511 for a width of 512.
    EXPECT_NEAR((region.uvMax.x - region.uvMin.x) * 2048.0f, kW - 1.0f, 1e-2f);
  }
  EXPECT_EQ(TopLeftTexel(atlas, atlas.Find("white"))[3], 255) << "the plain block moved with the rest";
}

TEST(SpriteAtlasTest, EveryShippedSpriteFitsAtOnce) {
  backend::SpriteAtlas atlas;
  engine::LogCapture log;
  int found = 0;
  for (const std::string& dir : backend::SpriteAtlas::DefaultSearchDirs())
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".png") {
        EXPECT_TRUE(atlas.Find(entry.path().stem().string()).fromImage) << entry.path();
        ++found;
      }
  // Without a minimum count, the test would pass on folders that hold no sprites at all.
  EXPECT_GT(found, 30);
  EXPECT_EQ(log.Count(spdlog::level::err), 0);
  EXPECT_EQ(log.Count(spdlog::level::warn), 0);
}

TEST(SpriteAtlasTest, OnlyPlainNamesAreLookedUpAsFiles) {
  // Spaces and subfolders are allowed. An absolute path, a climb through ".." at the start or in
  // the middle, and a backslash are refused.
  const struct {
    const char* name;
    bool safe;
  } cases[] = {{"coin", true},       {"skins/gold coin", true}, {"/etc/passwd", false},
               {"../secret", false}, {"a/../../b", false},      {"back\\slash", false}};
  for (auto [name, safe] : cases) EXPECT_EQ(backend::IsSafeSpriteName(name), safe) << name;
}

}  // namespace

#else
TEST(UiDrawListTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
