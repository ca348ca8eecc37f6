// Letterbox placement, window-to-screen mapping and the --size parser.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <string>

#include "backend/gl/letterbox.h"

using backend::FitAspect;
using backend::Letterbox;

TEST(LetterboxTest, FitsTheAspectCentredWithBarsOnTwoSides) {
  const struct {
    int w, h;
    Letterbox box;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},     // exact
      {1080, 960, {270, 0, 540, 960}},  // wide: bars left and right
      {540, 1200, {0, 120, 540, 960}},  // tall: bars above and below
      {1280, 1024, {352, 0, 576, 1024}},
      {541, 960, {0, 0, 540, 960}},  // one spare column stays on the right
      {0, 960, {0, 0, 0, 0}},        // minimised
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitAspect(c.w, c.h, 1080, 1920), c.box) << c.w << "x" << c.h;
  }
  EXPECT_EQ(FitAspect(100, 100, 0, 16), Letterbox{});
}

TEST(LetterboxTest, YFromBottomMirrorsTheTopOffset) {
  const Letterbox box = FitAspect(540, 1201, 9, 16);
  EXPECT_EQ(box.y, 120);
  EXPECT_EQ(box.yFromBottom(1201), 121);
}

TEST(LetterboxTest, WindowPointsMapToScreenPixelsFromTheBottomLeft) {
  // A 1080 x 960 window shows the 540 x 960 canvas between bars; the game screen is 1080 x 1920.
  const Letterbox box = FitAspect(1080, 960, 1080, 1920);
  const glm::ivec2 screen(1080, 1920);
  const struct {
    glm::vec2 window, screen;
  } cases[] = {
      {{270, 960}, {0, 0}},         // bottom-left corner of the canvas
      {{810, 0}, {1080, 1920}},     // top-right
      {{540, 480}, {540, 960}},     // centre
      {{0, 480}, {0, 960}},         // in the left bar: clamped to the edge
      {{1080, -50}, {1080, 1920}},  // outside the window
  };
  for (const auto& c : cases) {
    const glm::vec2 got = backend::WindowToScreen(c.window, box, screen);
    EXPECT_NEAR(got.x, c.screen.x, 1e-3f) << c.window.x << "," << c.window.y;
    EXPECT_NEAR(got.y, c.screen.y, 1e-3f) << c.window.x << "," << c.window.y;
  }
  EXPECT_EQ(backend::WindowToScreen({5, 5}, Letterbox{}, screen), glm::vec2(0.0f));
}

TEST(LetterboxTest, ParsesWindowSizes) {
  const struct {
    std::string text;
    bool ok;
    glm::ivec2 size;
  } cases[] = {
      {"540x960", true, {540, 960}},
      {"1080X1920", true, {1080, 1920}},
      {"1x1", true, {1, 1}},
      {"0x960", false, {}},
      {"540x", false, {}},
      {"x960", false, {}},
      {"540", false, {}},
      {"-5x10", false, {}},
      {"540x960x2", false, {}},
      {"540 x 960", false, {}},
      {"99999x10", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    const auto parsed = backend::ParseWindowSize(c.text);
    ASSERT_EQ(parsed.has_value(), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(*parsed, c.size) << c.text;
    }
  }
}

#else
TEST(LetterboxTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
