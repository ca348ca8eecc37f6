// The font atlas and text layout: glyphs, alignment, wrapping, styles and malformed UTF-8.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <string>
#include <vector>

#include "backend/gl/font_atlas.h"
#include "backend/gl/text_layout.h"
#include "backend/gl/utf8.h"

namespace {

using backend::FontFace;
using engine::TextAlignment;

// The atlas is loaded once and shared by the whole suite, so glyphs baked in one test are still
// there in the next. Tests about baking or a second font load an atlas of their own.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font = new backend::FontAtlas;
    std::string error;
    ASSERT_TRUE(font->Load(backend::FontAtlas::DefaultPath(FontFace::kRegular),
                           backend::FontAtlas::DefaultPath(FontFace::kBold), &error))
        << error;
  }
  static void TearDownTestSuite() { delete font; }

  // Returns the layout by value to keep tests short. A width or height of 0 in `box` means no
  // limit in that direction.
  backend::TextLayout Layout(std::vector<engine::TextRun> runs, glm::vec2 box,
                             TextAlignment alignment = TextAlignment::UpperLeft) {
    backend::TextLayout out;
    layouter.Layout(runs, box, alignment, out);
    return out;
  }
  static engine::TextRun Run(std::string text, float size = 40.0f) {
    return {std::move(text), engine::TextStyle{glm::vec4(1.0f), size, false, false}};
  }

  static backend::FontAtlas* font;
  // Initialised each time a fixture is constructed, which is after SetUpTestSuite() has set the
  // pointer.
  backend::TextLayouter layouter{*font};
};
backend::FontAtlas* TextLayoutTest::font = nullptr;

TEST_F(TextLayoutTest, GlyphsHaveMetricsAndMissingOnesDrawAsQuestionMarks) {
  // Metrics are for a font size of 1: an advance times the size gives pixels, as the later tests
  // do with 40.
  const backend::Glyph& a = font->Find(FontFace::kRegular, 'A');
  EXPECT_GT(a.size.x, 0.0f);
  EXPECT_GT(a.advance, 0.3f);
  EXPECT_LT(a.advance, 1.0f);
  const backend::Glyph& space = font->Find(FontFace::kRegular, ' ');
  EXPECT_EQ(space.size.x, 0.0f);
  EXPECT_GT(space.advance, 0.0f);
  // Compares addresses: a missing glyph is the very entry of '?', not a copy that looks the same.
  EXPECT_EQ(&font->Find(FontFace::kRegular, 0x4E00), &font->Find(FontFace::kRegular, '?'));
  EXPECT_GT(font->Find(FontFace::kRegular, 0x2605).size.x, 0.0f);            // a star
  for (uint32_t c : {0x0142u, 0x011Fu, 0x0131u, 0x0416u, 0x03A9u, 0x202Fu})  // ł ğ ı Ж Ω, a narrow space
    EXPECT_NE(&font->Find(FontFace::kRegular, c), &font->Find(FontFace::kRegular, '?')) << c;
  EXPECT_GT(font->Find(FontFace::kBold, 'W').advance, font->Find(FontFace::kRegular, 'W').advance);
  EXPECT_LT(font->Kerning(FontFace::kRegular, 'A', 'V'), 0.0f);
}

TEST_F(TextLayoutTest, GlyphsAreBakedWhenFirstAskedForAndNothingMoves) {
  // A new atlas, since the shared one may already hold the glyphs that have to be baked here.
  backend::FontAtlas fresh;
  std::string error;
  ASSERT_TRUE(fresh.Load(backend::FontAtlas::DefaultPath(FontFace::kRegular),
                         backend::FontAtlas::DefaultPath(FontFace::kBold), &error))
      << error;
  // TakeChanged() tells whether pixels changed since the last call and clears the mark, so this
  // call gives the checks below a clean start.
  fresh.TakeChanged();  // the '?' that stands in for missing glyphs
  const backend::Glyph& a = fresh.Find(FontFace::kRegular, 'A');
  // The reference checks later that the entry has not moved in memory, and this copy that its
  // values have not changed.
  const backend::Glyph aBefore = a;
  EXPECT_GT(a.size.x, 0.0f);
  EXPECT_TRUE(fresh.TakeChanged());

  const std::vector<uint8_t> before = fresh.pixels();
  const backend::Glyph& e = fresh.Find(FontFace::kRegular, 0xE9);  // é
  EXPECT_GT(e.size.x, 0.0f);
  EXPECT_NE(&e, &fresh.Find(FontFace::kRegular, '?'));
  EXPECT_TRUE(fresh.TakeChanged());
  EXPECT_NE(fresh.pixels(), before);
  EXPECT_EQ(&fresh.Find(FontFace::kRegular, 0xE9), &e);
  EXPECT_FALSE(fresh.TakeChanged()) << "baked once";
  EXPECT_NE(fresh.Find(FontFace::kBold, 0xE9).uvMin, e.uvMin);

  // Everything else there is to bake, in both faces: the glyphs handed out before stay put.
  for (FontFace face : {FontFace::kRegular, FontFace::kBold}) {
    // 224 characters for each face, enough growth to show up storage or packing that moves earlier
    // glyphs.
    for (uint32_t c = 32; c < 256; ++c) fresh.Find(face, c);
    for (uint32_t c : {0x2013u, 0x2026u, 0x20ACu, 0x2192u, 0x2605u, 0x2713u})
      EXPECT_GT(fresh.Find(face, c).size.x, 0.0f) << c;
  }
  EXPECT_EQ(&fresh.Find(FontFace::kRegular, 'A'), &a);
  EXPECT_EQ(a.uvMin, aBefore.uvMin);
  EXPECT_EQ(a.advance, aBefore.advance);
  EXPECT_EQ(&fresh.Find(FontFace::kRegular, 0xE9), &e);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInsideTheBox) {
  const glm::vec2 box(400.0f, 100.0f);
  // Aligned to the upper left the line starts at x 0, so its right edge equals its width.
  const float width = Layout({Run("Hi")}, box).extentMax.x;
  ASSERT_GT(width, 10.0f);
  const struct {
    TextAlignment alignment;
    float left, top;
  } cases[] = {
      {TextAlignment::UpperLeft, 0.0f, 100.0f},
      {TextAlignment::MiddleCenter, (400.0f - width) * 0.5f, 50.0f + layouter.LineHeight(40.0f) * 0.5f},
      {TextAlignment::LowerRight, 400.0f - width, layouter.LineHeight(40.0f)},
  };
  // y grows upwards from the bottom of the box. The top of the line is thus 100 when aligned to
  // the top, half a line above 50 in the middle, and one line height at the bottom.
  for (auto [alignment, left, top] : cases) {
    const backend::TextLayout layout = Layout({Run("Hi")}, box, alignment);
    EXPECT_NEAR(layout.extentMin.x, left, 1e-3f) << static_cast<int>(alignment);
    EXPECT_NEAR(layout.extentMax.y, top, 1e-3f) << static_cast<int>(alignment);
    EXPECT_EQ(layout.quads.size(), 2u);
  }
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndWrapAtSpaces) {
  const float a = font->Find(FontFace::kRegular, 'a').advance * 40.0f;
  const struct {
    std::string text;
    float width;
    int lines;
  } cases[] = {
      {"one two three", 0.0f, 1},  // no width: never wraps
      {"one two three", 2000.0f, 1},
      {"one two three", 150.0f, 3},  // one word a line
      {"a\nb\n\nc", 0.0f, 4},        // an empty line counts
      // A word longer than the line is made smaller, down to 0.6 of its size, and then cut: five
      // letters a line.
      {"aaaaaaaaaaaa", 3.5f * a, 3},
  };
  // For the long word, a letter at 0.6 of its size is 0.6 a wide. 3.5 / 0.6 is 5.8, so five fit on
  // a line and twelve letters need three lines.
  for (const auto& c : cases) {
    const backend::TextLayout layout = Layout({Run(c.text)}, {c.width, 0.0f});
    EXPECT_EQ(layout.lineCount, c.lines) << c.text << " in " << c.width;
    if (c.width > 0.0f) {
      EXPECT_LE(layout.extentMax.x, c.width + 1e-3f) << c.text;
    }
  }
}

// The six letters need a scale of at most 4 / 6 = 0.67, and the three lines about 2.2 / 3 = 0.73.
// Both are above the smallest scale, 0.6, so these texts can be made to fit.
TEST_F(TextLayoutTest, ATextThatDoesNotFitItsBoxIsMadeSmallerUntilItDoes) {
  const float a = font->Find(FontFace::kRegular, 'a').advance * 40.0f;
  const float line = layouter.LineHeight(40.0f);
  const struct {
    const char* name;
    std::string text;
    glm::vec2 box;
    bool smaller;
  } cases[] = {
      {"fits", "one two", {2000.0f, 100.0f}, false},
      {"a word wider than the line", "aaaaaa", {4.0f * a, 100.0f}, true},
      {"three lines in the height of two", "one\ntwo\nthree", {2000.0f, 2.2f * line}, true},
      {"one line taller than its box", "Hg", {2000.0f, 20.0f}, true},
  };
  for (const auto& c : cases) {
    const backend::TextLayout layout = Layout({Run(c.text)}, c.box);
    EXPECT_EQ(layout.scale < 1.0f, c.smaller) << c.name;
    EXPECT_GE(layout.scale, backend::TextLayouter::kSmallestScale) << c.name;
    // At the smallest scale a text may still stick out of its box, so fitting is required only
    // above it.
    if (c.smaller && layout.scale > backend::TextLayouter::kSmallestScale) {
      EXPECT_LE(layout.extentMax.x - layout.extentMin.x, c.box.x + 1e-3f) << c.name;
      if (layout.lineCount > 1) {
        EXPECT_LE(layout.extentMax.y - layout.extentMin.y, c.box.y + 1e-3f) << c.name;
      }
    }
  }
}

TEST_F(TextLayoutTest, JapaneseAndChineseBreakBetweenCharactersButNeverBeforeAClosingMark) {
  backend::FontAtlas cjk;
  std::string error;
  ASSERT_TRUE(cjk.Load(backend::FontAtlas::DefaultPath(FontFace::kRegular),
                       backend::FontAtlas::DefaultPath(FontFace::kBold), &error))
      << error;
  const std::string path = backend::FontAtlas::FallbackPath("ja", FontFace::kRegular);
  ASSERT_FALSE(path.empty()) << "the build cuts the Japanese font";
  ASSERT_TRUE(cjk.SetFallback(path, backend::FontAtlas::FallbackPath("ja", FontFace::kBold), &error))
      << error;
  EXPECT_NE(&cjk.Find(FontFace::kRegular, 0x71C3), &cjk.Find(FontFace::kRegular, '?'));  // 燃, from the cut
  backend::TextLayouter cjkLayouter(cjk);
  const float glyph = cjk.Find(FontFace::kRegular, 0x71C3).advance * 40.0f;
  backend::TextLayout layout;
  // "燃料切れ。" with room for four characters: the stop stays with the word before it.
  cjkLayouter.Layout(std::vector{Run("燃料切れ。燃料")}, {4.5f * glyph, 0.0f}, TextAlignment::UpperLeft,
                     layout);
  EXPECT_EQ(layout.scale, 1.0f) << "a break between characters is no cut word";
  EXPECT_LE(layout.extentMax.x - layout.extentMin.x, 4.5f * glyph + 1e-3f);
  // Four would fit on the first line, but then the stop would start the second: "燃料切" and
  // "れ。燃料".
  ASSERT_EQ(layout.lineCount, 2);
  // Finds the last quad of the first line. Along a line x grows, and it falls back where the next
  // line starts. The index stops at 2, so the line holds three characters.
  size_t firstLine = 0;
  while (firstLine + 1 < layout.quads.size() &&
         layout.quads[firstLine + 1].corners[0].x > layout.quads[firstLine].corners[0].x)
    ++firstLine;
  EXPECT_EQ(firstLine + 1, 3u);
  // Read before the second font changes, so that the rise can be seen. The counter is how a holder
  // of old glyphs can tell that the atlas was emptied.
  const uint64_t before = cjk.generation();
  ASSERT_TRUE(cjk.SetFallback("", "", &error));
  EXPECT_GT(cjk.generation(), before) << "a new second font empties the atlas";
  EXPECT_EQ(&cjk.Find(FontFace::kRegular, 0x71C3), &cjk.Find(FontFace::kRegular, '?'));
}

TEST_F(TextLayoutTest, RunsKeepTheirSizeColourAndSlant) {
  engine::TextRun big = Run("H", 80.0f);
  big.style.color = {1.0f, 0.0f, 0.0f, 1.0f};
  engine::TextRun slanted = Run("H");
  slanted.style.italic = true;
  const backend::TextLayout layout = Layout({Run("H"), big, slanted}, {0.0f, 0.0f});
  ASSERT_EQ(layout.quads.size(), 3u);
  // Corner 0 is the bottom and corner 1 the top of the left edge, so their x values also show the
  // slant.
  const auto height = [](const backend::TextQuad& q) { return q.corners[1].y - q.corners[0].y; };
  EXPECT_NEAR(height(layout.quads[1]), 2.0f * height(layout.quads[0]), 1e-3f);
  EXPECT_EQ(layout.quads[1].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(layout.quads[0].corners[1].x, layout.quads[0].corners[0].x);
  EXPECT_GT(layout.quads[2].corners[1].x, layout.quads[2].corners[0].x);  // top leans right
  EXPECT_EQ(layout.lineCount, 1);
}

// The byte ff occurs nowhere in valid UTF-8, and c3 announces a second byte that would lie past
// the end. Each must become one replacement, and decoding must stop at the fourth byte.
TEST_F(TextLayoutTest, MalformedUtf8DrawsReplacementsWithoutReadingPastTheEnd) {
  const backend::TextLayout layout = Layout({Run(std::string("ok\xff\xc3", 4))}, {0.0f, 0.0f});
  EXPECT_EQ(layout.quads.size(), 4u);  // o, k and two question marks
}

TEST(Utf8Test, DecodesValidSequencesAndRejectsBadOnes) {
  // For example e2 82 ac carries the bits 2, 02 and 2c: 0x2000 + 0x80 + 0x2c = 0x20AC. The literal
  // for the last row is split because a \x escape would otherwise take the A as another hex digit.
  const struct {
    std::string bytes;
    uint32_t code;
    size_t length;
  } cases[] = {
      {"A", 'A', 1},
      {"\xc3\xa9", 0xE9, 2},
      {"\xe2\x82\xac", 0x20AC, 3},
      {"\xf0\x9f\x98\x80", 0x1F600, 4},
      {"\xc0\xaf", backend::kReplacementCharacter, 2},      // overlong
      {"\xed\xa0\x80", backend::kReplacementCharacter, 3},  // a surrogate
      {"\xe2\x82", backend::kReplacementCharacter, 2},      // cut short
      {"\x80", backend::kReplacementCharacter, 1},          // a lone continuation byte
      {"\xe2"
       "A",
       backend::kReplacementCharacter, 1},  // the next character survives
  };
  for (const auto& c : cases) {
    // DecodeUtf8() moves this index past what it consumed, so it ends up as the length of the
    // sequence.
    size_t at = 0;
    EXPECT_EQ(backend::DecodeUtf8(c.bytes, at), c.code) << c.bytes;
    EXPECT_EQ(at, c.length) << c.bytes;
  }
}

}  // namespace

#else
// Without the window backend this leaves a visible skip in the results instead of no text tests at
// all.
TEST(TextLayoutTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
