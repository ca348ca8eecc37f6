// The window on a display (xvfb-run): a hidden window draws a small scene and UI, and the picture
// shows each piece where the scene puts it. Skipped without a DISPLAY. Failed tests' pictures go to
// build/test-screenshots/ (HORDE_SCREENSHOT_DIR elsewhere; HORDE_KEEP_SCREENSHOTS keeps them all).
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <stb/stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "backend/gl/frame_stats.h"
#include "backend/gl/gl_api.h"
#include "backend/gl/gl_program.h"
#include "backend/gl/primitive_meshes.h"
#include "backend/sdl/window.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace backend {
// GoogleTest finds this function by argument-dependent lookup, so it has to stand in the namespace
// of GlChoice. With it, test listings and failures show a name instead of the raw value.
void PrintTo(GlChoice choice, std::ostream* out) {
  *out << (choice == GlChoice::kCore33 ? "OpenGL 3.3 core" : "OpenGL ES 3.0");
}
}  // namespace backend

namespace {

using engine::Primitive;
constexpr float kFrame = 1.0f / 60.0f;

// A DISPLAY that is set but empty counts as none, the same as one that is not set.
bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// A variable that is set but empty falls back to the build folder. The result has no slash at the
// end, so callers add one before the file name.
std::string ScreenshotDir() {
  if (const char* dir = std::getenv("HORDE_SCREENSHOT_DIR"); dir && *dir) return dir;
  return std::string(HORDE_SOURCE_DIR) + "/build/test-screenshots";
}

struct Rgb {
  int r, g, b;
};

/// A picture read back from the window, top row first.
struct Picture {
  // Four bytes per pixel, width * height * 4 in all, with no padding between rows.
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;

  /// The pixel at a screen position (pixels from the bottom-left).
  Rgb At(glm::vec2 screen) const {
    // A position outside the picture reads the nearest edge pixel, so a wrong projection gives a
    // wrong colour instead of a read out of bounds.
    const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
    // Screen y counts up from the bottom while the rows run down from the top: with a height of
    // 960, y = 950 reads row 9.
    const int y = std::clamp(height - 1 - static_cast<int>(screen.y), 0, height - 1);
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // Counts colours without their alpha, packing red, green and blue into one number. An empty
  // picture gives 0.
  size_t DistinctColours() const {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
      colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    return colours.size();
  }
};

std::string Describe(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Runs each test once per GL variant on a freshly opened hidden window. A test usually calls
// BuildScene, then Draw, then compares pixels at the places ScreenOf gives; one that needs other
// options closes the window and opens it again.
class WindowTest : public ::testing::TestWithParam<backend::GlChoice> {
 protected:
  void SetUp() override {
    // Skipping here keeps the test body from running, but TearDown is still called. It then finds
    // no logged errors and no open window, and returns early.
    if (!HaveDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"";
    engine.screen() = {540, 960};
    options.hidden = true;
    options.gl = GetParam();
    std::string error;
    ASSERT_TRUE(window.Open(options, &error)) << error;
  }

  void TearDown() override {
    // Every test ends with this check, so a GL error that changes no pixel still fails it. A test
    // that provokes errors sets expectedErrors to their number.
    EXPECT_EQ(log.Count(spdlog::level::err), expectedErrors) << "GL errors or other trouble were logged";
    const bool keepAll = std::getenv("HORDE_KEEP_SCREENSHOTS") != nullptr;
    // A picture is kept after a failure or on request, and only while a window is open to read it
    // from.
    if (!(HasFailure() || keepAll) || !window.isOpen()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterised tests contain slashes, which would be taken for folders in the path.
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string path = ScreenshotDir() + "/" + name + ".png";
    std::string error;
    if (window.SaveScreenshot(path, &error))
      std::printf("kept the picture: %s\n", path.c_str());
    else
      std::printf("could not keep the picture: %s\n", error.c_str());
  }

  // Adds one object of a primitive shape to the scene. The returned renderer lets a test set what
  // has no parameter here, such as castsShadow.
  engine::MeshRenderer& Add(const std::string& name, Primitive primitive, glm::vec3 position, glm::vec3 scale,
                            glm::vec4 color) {
    engine::GameObject& object = engine.scene().CreateObject(name);
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>(primitive);
    renderer.material().color = color;
    return renderer;
  }

  /// A camera behind and above the origin looking down the road (+z), a grey road and a red box.
  void BuildScene() {
    engine::GameObject& eye = engine.scene().CreateObject("Main Camera");
    eye.SetTag(engine::Camera::kMainCameraTag);
    eye.transform().SetPosition({0, 6, -12});
    // The direction runs from the eye at (0, 6, -12) to (0, 1, 0), the centre of the red box, so
    // the box lands in the middle of the picture.
    eye.transform().SetRotation(engine::math::LookRotation(glm::vec3(0, 1, 0) - glm::vec3(0, 6, -12)));
    // ScreenOf reads this pointer, so BuildScene has to run before any position in the world is
    // projected.
    camera = &eye.AddComponent<engine::Camera>();
    // The blue of 0.9 comes out as 0.9 * 255 = 229.5, which is why tests look for about 230 where
    // the sky should show.
    camera->backgroundColor = {0.4f, 0.6f, 0.9f, 1.0f};
    Add("Road", Primitive::kPlane, {0, 0, 10}, {1, 1, 4}, {0.35f, 0.35f, 0.38f, 1});
    Add("Red box", Primitive::kBox, {0, 1, 0}, {2, 2, 2}, {1, 0, 0, 1});
    Add("Green ball", Primitive::kSphere, {-3, 1, 2}, {2, 2, 2}, {0, 1, 0, 1});
    Add("Blue capsule", Primitive::kCapsule, {3, 1, 2}, {1, 1, 1}, {0, 0, 1, 1});
    Add("Yellow drum", Primitive::kCylinder, {-2, 0.5f, 8}, {1, 0.5f, 1}, {1, 1, 0, 1});
  }

  // Frame draws the scene, since the renderer runs as a system of the engine, and only then is the
  // picture presented and read back. A failed read is noted with EXPECT, because an ASSERT cannot
  // stand in a function that returns a value.
  Picture Draw() {
    engine.Frame(kFrame);
    window.Present();
    Picture picture;
    EXPECT_TRUE(window.ReadPixels(picture.rgba, picture.width, picture.height));
    return picture;
  }

  // Projects a point with the scene's camera and drops the depth. The result counts pixels from
  // the bottom left, as Picture::At expects.
  glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

  // Declared before the engine and the window, so it already listens while they are built and is
  // destroyed after them.
  engine::LogCapture log;
  int expectedErrors = 0;  // error lines the test provokes
  engine::Engine engine;
  // Built from the engine, so it must stay below it: the window is then destroyed first, while the
  // engine still exists.
  backend::Window window{engine};
  backend::WindowOptions options;
  engine::Camera* camera = nullptr;
};

TEST_P(WindowTest, DrawsTheSceneWithEachObjectWhereTheCameraSeesIt) {
  BuildScene();
  const Picture picture = Draw();
  ASSERT_EQ(picture.width, 540);
  ASSERT_EQ(picture.height, 960);
  EXPECT_GT(picture.DistinctColours(), 50u);  // lighting shades the curved shapes

  const struct {
    const char* what;
    glm::vec3 world;
    bool r, g, b;
  } cases[] = {
      {"red box", {0, 1, -1.01f}, true, false, false},  // its front face
      {"green ball", {-3, 1, 1.2f}, false, true, false},
      {"blue capsule", {3, 1, 1.6f}, false, false, true},
      {"yellow drum", {-2, 0.5f, 7.6f}, true, true, false},
  };
  // Each point only has to project onto its object. The points lie on or near the side that faces
  // the camera, so nothing of the object's neighbours gets in front.
  for (const auto& c : cases) {
    const Rgb pixel = picture.At(ScreenOf(c.world));
    // The two groups of checks work together: a channel that should be lit must be above 120 and
    // one that should be dark below 40. A value in between, such as 80, fails either way, so a
    // washed out or blended colour does not pass.
    EXPECT_EQ(pixel.r > 120, c.r) << c.what << " " << Describe(pixel);
    EXPECT_EQ(pixel.g > 120, c.g) << c.what << " " << Describe(pixel);
    EXPECT_EQ(pixel.b > 120, c.b) << c.what << " " << Describe(pixel);
    EXPECT_TRUE((pixel.r < 40) != c.r && (pixel.g < 40) != c.g && (pixel.b < 40) != c.b)
        << c.what << " " << Describe(pixel);
  }
  const Rgb sky = picture.At({270, 950});
  EXPECT_NEAR(sky.b, 230, 2) << Describe(sky);
  const Rgb road = picture.At(ScreenOf({0, 0, 12}));
  // Lighting changes how bright the road is, so only its greyness and a wide range of brightness
  // are checked.
  EXPECT_TRUE(std::abs(road.r - road.g) < 6 && road.r > 40 && road.r < 160) << Describe(road);
  // The top of the red box faces the light and is brighter than its front.
  EXPECT_GT(picture.At(ScreenOf({0, 2.001f, 0.3f})).r, picture.At(ScreenOf({0, 1, -1.01f})).r);
}

TEST_P(WindowTest, QuadsShowOnlyTheirFrontAndBlobsDarkenTheGround) {
  BuildScene();
  Add("Front quad", Primitive::kQuad, {-2, 5, 0}, {1, 1, 1}, {1, 0, 1, 1});
  engine::MeshRenderer& back = Add("Back quad", Primitive::kQuad, {2, 5, 0}, {1, 1, 1}, {1, 0, 1, 1});
  // Half a turn about the vertical axis points the quad's front away from the camera. Otherwise it
  // matches the quad on the left.
  back.transform().SetRotation(engine::math::Euler({0, 180, 0}));
  // An invisible zombie: only its shadow blob shows.
  Add("Zombie ghost", Primitive::kCapsule, {2, 1, 10}, {1, 1, 1}, {1, 1, 1, 0}).castsShadow = true;
  const Picture picture = Draw();
  const Rgb front = picture.At(ScreenOf({-2, 5, 0}));
  EXPECT_TRUE(front.r > 150 && front.g < 40 && front.b > 150 && front.r == front.b) << Describe(front);
  const Rgb behind = picture.At(ScreenOf({2, 5, 0}));
  // The blue of the sky, 230, shows that nothing was drawn here. The quad itself would be magenta
  // with no green.
  EXPECT_NEAR(behind.b, 230, 3) << "a quad seen from behind is culled " << Describe(behind);

  const Rgb shaded = picture.At(ScreenOf({2, 0, 10}));
  const Rgb ground = picture.At(ScreenOf({-1, 0, 10}));
  // Both points lie on the road at z = 10, one under the invisible capsule and one beside it, so
  // distance does not explain the difference. The blob must take away more than a quarter of the
  // brightness.
  EXPECT_LT(shaded.r, ground.r * 0.75) << Describe(shaded) << " vs " << Describe(ground);
}

TEST_P(WindowTest, TrailsAndParticlesAreDrawn) {
  BuildScene();
  engine::GameObject& wheel = engine.scene().CreateObject("Wheel");
  auto& trail = wheel.AddComponent<engine::TrailRenderer>();
  trail.width = 0.6f;
  trail.color = {0, 0, 0, 1};
  // The trail is built up from movement over several frames: nine steps of 0.5 carry the wheel
  // from x = -2 to x = 2. The pixel checked later, at x = 0, is the middle of that path.
  for (int i = 0; i <= 8; ++i) {
    wheel.transform().SetPosition({-2.0f + 0.5f * static_cast<float>(i), 0, -4});
    engine.Frame(kFrame);
  }
  engine::GameObject& spark = engine.scene().CreateObject("Spark");
  spark.transform().SetPosition({2, 5, 3});
  auto& burst = spark.AddComponent<engine::ParticleSystem>();
  burst.burstCount = 1;
  // Without speed the single particle stays where it was emitted, and a lifetime of 10 seconds
  // keeps it alive for the picture, so its position on the screen is known.
  burst.startSpeed = 0.0f;
  burst.startSize = 1.0f;
  burst.startColor = {0, 1, 1, 1};
  burst.startLifetime = 10.0f;
  // This frame is the spark's first, so the burst is emitted and drawn in the same picture.
  const Picture picture = Draw();
  const Rgb mark = picture.At(ScreenOf({0, 0, -4}));
  EXPECT_TRUE(mark.r < 15 && mark.g < 15 && mark.b < 15) << "skid mark " << Describe(mark);
  const Rgb particle = picture.At(ScreenOf({2, 5, 3}));
  EXPECT_TRUE(particle.r < 30 && particle.g > 220 && particle.b > 220) << "particle " << Describe(particle);
}

// The first picture also draws once in every way the scene is drawn, to have the driver make its
// code before play: nothing of that shows, and what follows it draws as in any later picture.
TEST_P(WindowTest, TheFirstPictureShowsTheSceneAsTheNextOneDoes) {
  BuildScene();
  // The pane adds a transparent object and the ball a shadow blob, so the comparison covers more
  // than opaque shapes.
  Add("Pane", Primitive::kQuad, {-2, 4, 0}, {2, 2, 1}, {1, 0, 1, 0.5f});
  Add("Shadowed ball", Primitive::kSphere, {2, 1, 6}, {1, 1, 1}, {1, 1, 1, 1}).castsShadow = true;
  const Picture first = Draw();
  EXPECT_EQ(backend::gl.GetError(), static_cast<GLenum>(GL_NO_ERROR));
  // Nothing in the scene moves between the two frames, so the pictures have to agree in every
  // byte, alpha included.
  const Picture second = Draw();
  ASSERT_EQ(first.rgba.size(), second.rgba.size());
  size_t differing = 0;
  for (size_t i = 0; i < first.rgba.size(); ++i) differing += first.rgba[i] != second.rgba[i];
  EXPECT_EQ(differing, 0u) << "of " << first.rgba.size() << " bytes";
  EXPECT_GT(first.DistinctColours(), 50u);
}

TEST_P(WindowTest, UiElementsSitWhereTheirRectTransformsPutThem) {
  BuildScene();
  engine::GameObject& canvas = engine::CreateCanvas(engine.scene(), "Canvas");
  engine::GameObject& badge = engine::CreateUiObject(engine.scene(), "Badge", &canvas.transform());
  auto& badgeRect = *badge.GetComponent<engine::RectTransform>();
  // Anchor and pivot both sit at the top left, so the position is the offset of the badge's own
  // top left corner from that of the canvas: 40 units in and 40 down.
  badgeRect.SetAnchors({0, 1}, {0, 1});  // top-left corner
  badgeRect.SetPivot({0, 1});
  badgeRect.SetSizeDelta({300, 160});
  badgeRect.SetAnchoredPosition({40, -40});
  badge.AddComponent<engine::Image>().SetColor({1, 0, 1, 1});

  engine::GameObject& dial = engine::CreateUiObject(engine.scene(), "Dial", &canvas.transform());
  dial.GetComponent<engine::RectTransform>()->SetSizeDelta({400, 400});
  dial.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -500});
  auto& fill = dial.AddComponent<engine::Image>();
  fill.SetSprite("circle");
  fill.SetColor({1, 1, 1, 1});
  fill.SetFillMethod(engine::FillMethod::Radial360);
  fill.SetFillOrigin(engine::FillOrigin::Top);
  fill.SetFillAmount(0.25f);  // clockwise from the top: the upper-right quarter

  engine::GameObject& title = engine::CreateUiObject(engine.scene(), "Title", &canvas.transform());
  title.GetComponent<engine::RectTransform>()->SetSizeDelta({900, 200});
  title.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 500});
  auto& label = title.AddComponent<engine::Text>();
  label.SetText("<b>HORDE</b> <color=#FF0000>HIGHWAY</color>");
  label.SetFontSize(100);

  const Picture picture = Draw();
  const engine::UiRect rect = badgeRect.screenRect();
  // In pixels the badge is 150 by 80 and starts 20 from the left and 20 below the top, so its
  // lower left corner is at (20, 860).
  EXPECT_EQ(rect.min, glm::vec2(20, 960 - 20 - 80));  // canvas scale 0.5
  const Rgb inside = picture.At(rect.center());
  EXPECT_TRUE(inside.r == 255 && inside.g == 0 && inside.b == 255) << Describe(inside);
  // Four pixels diagonally beyond the corner, so a badge drawn too large or too far down and left
  // is noticed.
  const Rgb outside = picture.At(rect.min - glm::vec2(4));
  EXPECT_FALSE(outside.r == 255 && outside.g == 0 && outside.b == 255) << Describe(outside);

  const engine::UiRect dialRect = dial.GetComponent<engine::RectTransform>()->screenRect();
  const glm::vec2 centre = dialRect.center();
  // A quarter of the 200 pixel width is 50. The points 50 across and 50 up are about 71 pixels
  // from the centre, well inside the circle's radius of 100, so only the fill decides whether they
  // are drawn.
  const float r = dialRect.width() * 0.25f;
  const Rgb upperRight = picture.At(centre + glm::vec2(r, r));
  const Rgb upperLeft = picture.At(centre + glm::vec2(-r, r));
  EXPECT_TRUE(upperRight.r > 250 && upperRight.g > 250 && upperRight.b > 250) << Describe(upperRight);
  EXPECT_FALSE(upperLeft.r > 250 && upperLeft.g > 250 && upperLeft.b > 250) << Describe(upperLeft);
  // This corner lies in the quarter that is filled, so it is the shape of the sprite and not the
  // fill that has to leave it empty.
  const Rgb corner = picture.At(dialRect.max() - glm::vec2(3));  // outside the circle sprite
  EXPECT_FALSE(corner.r > 250 && corner.g > 250 && corner.b > 250) << Describe(corner);

  // The label: white and red glyph pixels inside its rectangle, none above it.
  const engine::UiRect titleRect = title.GetComponent<engine::RectTransform>()->screenRect();
  // Counts only pixels of nearly full white or red. The blended edges of the letters fit neither
  // test, so the limits below are set on the solid parts of the strokes.
  int white = 0, red = 0;
  for (int y = static_cast<int>(titleRect.min.y); y < static_cast<int>(titleRect.max().y); ++y)
    for (int x = static_cast<int>(titleRect.min.x); x < static_cast<int>(titleRect.max().x); ++x) {
      const Rgb c = picture.At({x, y});
      white += c.r > 240 && c.g > 240 && c.b > 240;
      red += c.r > 240 && c.g < 30 && c.b < 30;
    }
  EXPECT_GT(white, 300);
  EXPECT_GT(red, 300);
}

TEST_P(WindowTest, ALetterBakedOnFirstUseShowsInTheFirstFrameThatWritesIt) {
  engine::GameObject& canvas = engine::CreateCanvas(engine.scene(), "Canvas");
  engine::GameObject& title = engine::CreateUiObject(engine.scene(), "Title", &canvas.transform());
  title.GetComponent<engine::RectTransform>()->SetSizeDelta({900, 400});
  auto& label = title.AddComponent<engine::Text>();
  label.SetFontSize(300);
  label.SetAlignment(engine::TextAlignment::MiddleCenter);
  // A whole picture is finished before the new letter is asked for. The next frame then has to
  // bake the glyph and get it to the GPU in time for its own drawing, or the label would show only
  // a frame later.
  Draw();
  label.SetText("\u00C9\u00C9");  // ÉÉ: not baked at the start
  const Picture picture = Draw();
  const engine::UiRect rect = title.GetComponent<engine::RectTransform>()->screenRect();
  int white = 0;
  for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max().y); ++y)
    for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max().x); ++x) {
      const Rgb c = picture.At({x, y});
      white += c.r > 240 && c.g > 240 && c.b > 240;
    }
  // At the canvas scale of 0.5 the font is 150 pixels high, so two letters easily cover this many
  // solid pixels.
  EXPECT_GT(white, 2000);
}

TEST_P(WindowTest, ScreenshotsAreThePictureAsAPng) {
  BuildScene();
  const Picture picture = Draw();
  // One file per parameter: the GL variants run at the same time under ctest -j.
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '_');
  const std::string path = ScreenshotDir() + "/screenshot-check-" + name + ".png";
  std::string error;
  ASSERT_TRUE(window.SaveScreenshot(path, &error)) << error;
  int w = 0, h = 0, channels = 0;
  // Asks for three channels whatever the file holds, so the loop below steps by 3 through the
  // file's pixels and by 4 through the picture's.
  stbi_uc* loaded = stbi_load(path.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  bool same = true;
  for (size_t i = 0; i < static_cast<size_t>(w) * h && same; ++i)
    for (size_t c = 0; c < 3; ++c) same = same && loaded[i * 3 + c] == picture.rgba[i * 4 + c];
  EXPECT_TRUE(same) << "the file's rows must run top to bottom like the picture";
  stbi_image_free(loaded);
  // Its name is not one TearDown uses, so the test clears the file away itself.
  std::remove(path.c_str());
  // No folder can be created under /proc, not even by root, so saving must fail and fill in the
  // message.
  EXPECT_FALSE(window.SaveScreenshot("/proc/no-such-folder/x.png", &error));
  EXPECT_FALSE(error.empty());
}

TEST_P(WindowTest, AWideMultisampledWindowLetterboxesTheCanvas) {
  // The options are read when a window opens, so a different size or sample count needs the window
  // closed and opened again.
  window.Close();
  options.width = 1000;
  options.height = 960;
  options.msaaSamples = 4;
  std::string error;
  ASSERT_TRUE(window.Open(options, &error)) << error;
  EXPECT_EQ(window.renderer().target().samples(), 4);
  BuildScene();
  const Picture picture = Draw();
  // The canvas is 960 * 9 / 16 = 540 wide, which leaves 230 pixels on each side of a window 1000
  // wide. The picture read back holds the canvas alone, without those bars.
  EXPECT_EQ(picture.width, 540);  // the canvas keeps 9:16 at the window's height
  EXPECT_EQ(picture.height, 960);
  const Rgb box = picture.At(ScreenOf({0, 1, -1.01f}));
  EXPECT_TRUE(box.r > 120 && box.g < 40 && box.b < 40)
      << "resolved from the multisampled buffer " << Describe(box);
}

TEST_P(WindowTest, AShownWindowDrawsStraightIntoItselfTheSamePicture) {
  BuildScene();
  // Taken first, while the window is hidden, as the reference for the shown window. The scene
  // belongs to the engine, so it survives closing and reopening the window.
  const Picture offscreen = Draw();
  ASSERT_FALSE(window.drawsIntoWindow()) << "a hidden window draws offscreen";
  window.Close();
  options.hidden = false;
  options.width = 800;  // bars left and right of the canvas
  std::string error;
  ASSERT_TRUE(window.Open(options, &error)) << error;
  // Whether the frame goes straight into the window depends on the driver, so on another one the
  // test is skipped instead of failed.
  if (!window.drawsIntoWindow()) GTEST_SKIP() << "not a software rasteriser: " << window.glVersion();
  // Framebuffer 0 is the window itself. It is painted white first, so that bars the frame does not
  // clear would stand out against the black expected below.
  backend::gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  backend::gl.ClearColor(1, 1, 1, 1);  // whatever was there before: the frame clears the bars
  backend::gl.Clear(GL_COLOR_BUFFER_BIT);
  const Picture shown = Draw();  // read back after the swap, as the game's tests do
  ASSERT_EQ(shown.width, offscreen.width);
  ASSERT_EQ(shown.height, offscreen.height);
  size_t different = 0;
  for (size_t i = 0; i < shown.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) different += shown.rgba[i + c] != offscreen.rgba[i + c];
  EXPECT_EQ(different, 0u) << "the window shows what the offscreen picture shows";

  // The bars beside the canvas are black.
  std::vector<uint8_t> bar(4 * 4);
  backend::gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // The canvas covers x from 130 to 670 of the 800, so 5 and 795 fall into the left and the right
  // bar.
  for (int x : {5, 795}) {
    backend::gl.ReadPixels(x, 480, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, bar.data());
    EXPECT_EQ(bar[0] + bar[1] + bar[2], 0) << "bar at x " << x;
  }
}

TEST_P(WindowTest, APacedPictureGoesIntoTheWindowWholeOnlyOnceTheGpuHasFinishedIt) {
  BuildScene();
  backend::FrameRenderer& renderer = window.renderer();
  std::string error;
  // From here on a frame draws into the offscreen target, and the picture reaches the window only
  // through Present.
  ASSERT_TRUE(renderer.SetPacedTarget({0, 0, 540, 960}, 960, &error)) << error;
  engine.Frame(kFrame);
  // This frame runs the game on, but must leave the waiting picture alone, so the count below
  // stays at 1.
  engine.Frame(kFrame);
  EXPECT_EQ(renderer.picturesDrawn(), 1) << "no new picture while the last is not in the window";
  EXPECT_EQ(renderer.picturesShown(), 0);
  std::vector<uint8_t> offscreen;
  ASSERT_TRUE(renderer.target().ReadPixels(offscreen));  // waits for the GPU, as a finished fence says

  backend::gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // White stands in the window beforehand, so a Present that reports success without copying the
  // picture would fail the comparison.
  backend::gl.ClearColor(1, 1, 1, 1);
  backend::gl.Clear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(renderer.Present());
  EXPECT_FALSE(renderer.Present()) << "each picture goes in once";
  EXPECT_EQ(renderer.picturesShown(), 1);
  std::vector<uint8_t> shown(offscreen.size());
  backend::gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // Rows are read without padding, which the index arithmetic below relies on.
  backend::gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  backend::gl.ReadPixels(0, 0, 540, 960, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
  size_t different = 0;
  const size_t row = 540 * 4;
  for (size_t y = 0; y < 960; ++y)  // GL's rows bottom first, the picture's top first
    for (size_t x = 0; x < row; x += 4)
      for (size_t c = 0; c < 3; ++c)
        different += shown[y * row + x + c] != offscreen[(959 - y) * row + x + c];
  EXPECT_EQ(different, 0u) << "the window shows the offscreen picture";

  engine.Frame(kFrame);
  EXPECT_EQ(renderer.picturesDrawn(), 2) << "the next picture comes once the last went in";
}

TEST_P(WindowTest, EscapeAndClosingEndTheLoopAndTheGameStillHearsEscape) {
  // The event is cleared before its fields are set. A quit event carries no key, so its caller
  // passes 0 and the key field does not matter.
  auto push = [](Uint32 type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
  };
  EXPECT_TRUE(window.PumpEvents());
  push(SDL_KEYDOWN, SDLK_ESCAPE);
  // False tells the caller to end its loop. The key must still be passed on, which the check after
  // the next frame shows.
  EXPECT_FALSE(window.PumpEvents());
  engine.Frame(kFrame);
  EXPECT_TRUE(engine.input().GetKeyDown(engine::Key::Escape));
  push(SDL_QUIT, 0);
  EXPECT_FALSE(window.PumpEvents());

  window.Close();
  // Also an option read on opening. With it off, escape belongs to the game alone and the loop
  // goes on.
  options.escapeQuits = false;
  std::string error;
  ASSERT_TRUE(window.Open(options, &error)) << error;
  push(SDL_KEYDOWN, SDLK_ESCAPE);
  EXPECT_TRUE(window.PumpEvents());
}

TEST_P(WindowTest, StatsShowInTheTopLeftCorner) {
  window.Close();
  options.showStats = true;
  std::string error;
  ASSERT_TRUE(window.Open(options, &error)) << error;
  BuildScene();
  Draw();  // its Present writes the first line
  const Picture picture = Draw();
  // Three lines: frame times; draw calls, triangles and vertices; submit time.
  for (int top : {960, 930, 905}) {
    int yellow = 0;
    for (int y = top - 25; y < top; ++y)
      for (int x = 0; x < 300; ++x) {
        const Rgb c = picture.At({x, y});
        yellow += c.r > 200 && c.g > 200 && c.b < 150;
      }
    EXPECT_GT(yellow, 100) << "the line below y " << top;
  }
}

TEST_P(WindowTest, CountersAddUpTheTrianglesAndVerticesOfEveryDrawCall) {
  BuildScene();
  Draw();
  // The scene's plane, box, sphere, capsule and cylinder, one draw call each, at the detail their
  // size on the screen asks for.
  const backend::RenderCounters& counters = window.renderer().counters();
  EXPECT_EQ(counters.drawCalls, 5);
  size_t fewest = 0, most = 0;
  for (Primitive primitive :
       {Primitive::kPlane, Primitive::kBox, Primitive::kSphere, Primitive::kCapsule, Primitive::kCylinder}) {
    // A shape without detail levels has only level 0, so its coarsest and finest mesh are the same
    // and it adds equally to both bounds.
    const int coarsest = backend::HasDetailLevels(primitive) ? backend::kDetailLevels - 1 : 0;
    fewest += backend::BuildPrimitiveMesh(primitive, coarsest).indices.size() / 3;
    most += backend::BuildPrimitiveMesh(primitive, 0).indices.size() / 3;
  }
  // Which level each shape gets depends on its size in the picture, so the exact total is not
  // fixed, but it has to lie between all shapes at their coarsest and all at their finest.
  EXPECT_GE(counters.triangles, fewest);
  EXPECT_LE(counters.triangles, most);
  EXPECT_GT(counters.vertices, 0u);
  EXPECT_GT(counters.submitMs, 0.0f);

  // Four more boxes: one more instance in the box batch each, 12 triangles and 24 vertices.
  for (int i = 0; i < 4; ++i)
    Add("Crate", Primitive::kBox, {-4.0f + 2.0f * static_cast<float>(i), 0.5f, 6.0f}, glm::vec3(1),
        {1, 1, 1, 1});
  // Copied before the next Draw, because the counters change underneath the reference.
  const size_t triangles = counters.triangles, vertices = counters.vertices;
  Draw();
  const backend::MeshData box = backend::BuildPrimitiveMesh(Primitive::kBox);
  // The crates join the red box's batch, so the work grows but the number of draw calls does not.
  EXPECT_EQ(counters.drawCalls, 5);
  EXPECT_EQ(counters.triangles, triangles + 4 * box.indices.size() / 3);
  EXPECT_EQ(counters.vertices, vertices + 4 * box.vertices.size());
}

TEST_P(WindowTest, AProgramsUniformLocationsAreTheDriversAndFollowARebuild) {
  // The sources carry no version or precision line. The same text has to compile for desktop GL
  // and for ES, so Build must add what the dialect needs.
  const char* fragment = "layout(location = 0) out vec4 outColor;\nvoid main() { outColor = vec4(1.0); }\n";
  backend::GlProgram program;
  std::string error;
  // The vertex shader uses both uniforms, because a linker may drop one that has no effect and its
  // location would then be -1.
  ASSERT_TRUE(program.Build(window.dialect(),
                            "uniform vec4 uA;\nuniform vec4 uB;\nvoid main() { gl_Position = uA + uB; }\n",
                            fragment, &error))
      << error;
  // Asked twice, so that an answer remembered from the first time is also compared with the
  // driver's.
  for (int ask = 0; ask < 2; ++ask)
    for (const char* name : {"uA", "uB"}) {
      EXPECT_GE(program.Uniform(name), 0) << name;
      EXPECT_EQ(program.Uniform(name), backend::gl.GetUniformLocation(program.id(), name)) << name;
    }
  // -1 is also GL's own answer for an unknown name, and setting a uniform at -1 is silently
  // ignored.
  EXPECT_EQ(program.Uniform("uMissing"), -1);
  // Built again without uA: its old location is forgotten.
  ASSERT_TRUE(program.Build(window.dialect(), "uniform vec4 uB;\nvoid main() { gl_Position = uB; }\n",
                            fragment, &error))
      << error;
  EXPECT_EQ(program.Uniform("uA"), -1);
  EXPECT_EQ(program.Uniform("uB"), backend::gl.GetUniformLocation(program.id(), "uB"));
}

TEST_P(WindowTest, GlErrorsAreAskedForEveryNthFrameAndReportedOnce) {
  BuildScene();
  // With 3, errors are asked for after frames 1, 4, 7 and 10. The one provoked after frame 1
  // therefore stays unreported through frames 2 and 3.
  window.renderer().CheckErrorsEvery(3);
  const auto frame = [&] {
    engine.Frame(kFrame);
    window.Present();
  };
  frame();                            // asked after the first frame: nothing wrong
  backend::gl.Enable(GL_TEXTURE_2D);  // not a capability in a core or ES context: GL_INVALID_ENUM
  frame();
  frame();
  EXPECT_FALSE(log.Contains("GL error")) << "asked for before its turn";
  frame();
  EXPECT_TRUE(log.Contains("GL error 0x0500"));
  // A second error of the same kind. The six frames that follow include two turns for asking, and
  // still no further line may be logged.
  backend::gl.Enable(GL_TEXTURE_2D);
  for (int i = 0; i < 6; ++i) frame();
  EXPECT_EQ(log.Count(spdlog::level::err), 1) << "a broken driver would flood the log";
  // The single line was provoked on purpose, so TearDown is told to expect it.
  expectedErrors = 1;
}

TEST_P(WindowTest, TheFrameLoopPlaysAndShowsFramesUntilAskedToStop) {
  BuildScene();
  int asked = 0, shown = 0;
  std::vector<float> steps;
  backend::RunWindowFrames(
      window,
      [&](float dt) {
        // The sixth call refuses, so the loop ends after five frames: the step callback runs six
        // times, the one after showing five times.
        if (++asked > 5) return false;
        steps.push_back(dt);
        backend::PlayFrame(window, dt);
        return true;
      },
      [&] { ++shown; });
  EXPECT_EQ(engine.time().frameCount(), 5u);
  EXPECT_EQ(shown, 5);
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps.front(), engine::kFrame60Hz) << "the first frame, before the clock has a reading";
  for (float dt : steps) EXPECT_GT(dt, 0.0f);
}

TEST_P(WindowTest, FiveHundredPrimitivesAndAUiInFewDrawCalls) {
  BuildScene();
  std::vector<engine::MeshRenderer*> props;
  // Ten columns from x = -4.5 to 4.5 and fifty rows 1.5 apart, so the props reach back to z = 73.5
  // and not all of them need be in view.
  for (int i = 0; i < 500; ++i) {
    const float x = static_cast<float>(i % 10) - 4.5f, z = static_cast<float>(i / 10) * 1.5f;
    // i % 4 goes through the first four primitives in turn. Every i that leaves 7 when divided by
    // 50 gets an alpha of 0.6, which makes ten transparent props: 7, 57 and so on up to 457.
    props.push_back(&Add(i % 25 == 0 ? "Zombie" : "Prop", static_cast<Primitive>(i % 4), {x, 0.5f, z},
                         glm::vec3(0.6f),
                         {0.2f + 0.08f * static_cast<float>(i % 10), 0.5f, 0.3f, i % 50 == 7 ? 0.6f : 1.0f}));
    props.back()->castsShadow = i % 25 == 0;
  }
  engine::GameObject& canvas = engine::CreateCanvas(engine.scene(), "Canvas");
  for (int i = 0; i < 12; ++i) {
    engine::GameObject& item = engine::CreateUiObject(engine.scene(), "Item", &canvas.transform());
    item.GetComponent<engine::RectTransform>()->SetSizeDelta({220, 90});
    item.GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {-400.0f + 260.0f * static_cast<float>(i % 4), 700.0f - 120.0f * static_cast<float>(i / 4)});
    item.AddComponent<engine::Image>().SetColor({0.1f, 0.1f, 0.1f, 0.7f});
    engine::GameObject& text = engine::CreateUiObject(engine.scene(), "Label", &item.transform());
    text.GetComponent<engine::RectTransform>()->SetSizeDelta({220, 90});
    text.AddComponent<engine::Text>().SetText("Level <b>" + std::to_string(i + 1) + "</b>");
  }
  window.renderer().SetOverlayText("frame p50 0.0 ms  p99 0.0 ms");

  // Times the drawing alone: the engine's frame runs first without the renderer, then the frame
  // is drawn, shown and finished.
  backend::FrameStats draw, update;
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) { return std::chrono::duration<float, std::milli>(d).count(); };
  // The renderer is taken out of the engine's systems so that Frame no longer draws. Render can
  // then be called and timed on its own.
  engine.RemoveSystem(&window.renderer());
  for (int frame = 0; frame < 120; ++frame) {
    const Clock::time_point start = Clock::now();
    engine.Frame(kFrame);
    const Clock::time_point drawStart = Clock::now();
    window.renderer().Render();
    window.Present();
    // GL calls may return before the GPU has done the work. Finish waits for it, so the time
    // measured includes the drawing itself.
    backend::gl.Finish();
    update.Add(ms(drawStart - start));
    draw.Add(ms(Clock::now() - drawStart));
  }
  // Put back for the Draw at the end, which relies on Frame to render.
  engine.AddSystem(&window.renderer());
  const backend::RenderCounters& counters = window.renderer().counters();
  size_t visible = 5;  // the scene's own five objects are all in view
  // Adds 1 for each prop in view. The renderer must have drawn exactly these and no culled ones.
  for (const engine::MeshRenderer* prop : props) visible += prop->isVisible();
  EXPECT_GT(visible, 300u);
  EXPECT_EQ(counters.instances, visible);
  // One batch per mesh in use (two flat primitives, three round ones in each level of detail), at
  // most one per transparent prop (ten), the blobs; the UI a call per run of one shading: a label on
  // each of the twelve images, then the overlay's backing and its text.
  EXPECT_LE(counters.drawCalls, 2 + 3 * backend::kDetailLevels + 10 + 1 + (2 * 12 + 2));
  // The times are only printed and never checked, because they depend on the machine.
  std::printf(
      "%zu instances, %zu billboards, %zu ui vertices, %d draw calls at %dx%d, %d samples (%s)\n"
      "  draw+present p50 %.2f ms, p99 %.2f ms; engine frame without drawing p50 %.2f ms\n",
      counters.instances, counters.billboards, counters.uiVertices, counters.drawCalls,
      window.renderer().target().width(), window.renderer().target().height(),
      window.renderer().target().samples(), window.glVersion().c_str(), draw.Percentile(50),
      draw.Percentile(99), update.Percentile(50));
  const Picture picture = Draw();
  EXPECT_GT(picture.DistinctColours(), 100u);
}

// GoogleTest allows only letters, digits and underscores in these names, so the printed form from
// PrintTo, with its spaces and dot, could not serve here.
INSTANTIATE_TEST_SUITE_P(Gl, WindowTest,
                         ::testing::Values(backend::GlChoice::kCore33, backend::GlChoice::kEs30),
                         [](const auto& test) {
                           return test.param == backend::GlChoice::kCore33 ? std::string("Core33")
                                                                           : std::string("Es30");
                         });

}  // namespace

#else
// Without the window backend the file still registers one test, so a report shows it as skipped
// instead of leaving it out.
TEST(WindowTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
