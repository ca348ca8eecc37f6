// The helper library: angles, curves, random picks, layout, colours and texts.
#include "game/kit/AKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/temp_folder.h"

namespace A = game::A;
using engine::Random;

namespace {

// Pins down the results of the helpers in game::A, edge cases included, mostly as tables of input
// and expected output. The number, text and colour helpers need no scene. Random helpers share one
// global generator, so their tests reset it, seed it twice with the same value, and compare the
// helper with a replay of the raw draws. The scene, screen and physics helpers run against a small
// engine owned by their fixture, where a frame must pass before layout, pointer hits or the
// freeing of destroyed objects can be relied on.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Resetting before each test lets Draws() be compared with absolute counts, and resetting
// afterwards keeps a seed from leaking into later tests.
class RandomFixture : public testing::Test {
 protected:
  void SetUp() override { Random::ResetForTests(); }
  void TearDown() override { Random::ResetForTests(); }
};

// Checks each axis on its own, so a failure names the one that is off.
void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(AbbreviateNumber, ShortensCounts) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Magnitudes below 1 are printed plainly. From 1 up there is a place for a suffix: a space below
  // a thousand, then K, M or B. Negative numbers lose their decimals, so -1500 gives "-1K", and
  // 12.9 loses its fraction while 999.5 keeps two places. NaN and the infinities are spelled out.
  const struct {
    float number;
    const char* text;
  } cases[] = {
      {0.0f, "0"},      {0.5f, "0.5"},       {-0.25f, "-0.25"},  {1.0f, "1 "},       {5.0f, "5 "},
      {999.0f, "999 "}, {999.5f, "999.50 "}, {1000.0f, "1.00K"}, {1234.0f, "1.23K"}, {1e6f, "1.00M"},
      {1e9f, "1.00B"},  {2.5e9f, "2.50B"},   {-5.0f, "-5 "},     {-1500.0f, "-1K"},  {-2.5e6f, "-2M"},
      {12.9f, "12 "},   {kNaN, "nan"},       {kInf, "inf"},      {-kInf, "-inf"},
  };
  for (auto [number, text] : cases) EXPECT_EQ(A::AbbreviateNumber(number), text) << number;
}

TEST(Angles, RepWrapsIntoItsPeriod) {
  // The result takes the sign of the period, as with f - n * floor(f / n): -30 over 360 gives -30
  // + 360 = 330, and 30 over -360 gives 30 - 360 = -330.
  const struct {
    float f, n, expected;
  } cases[] = {
      {370, 360, 10}, {-30, 360, 330}, {360, 360, 0}, {720.5f, 360, 0.5f}, {30, -360, -330}, {-30, -360, -30},
  };
  for (auto [f, n, expected] : cases) EXPECT_FLOAT_EQ(A::RepN(f, n), expected) << f << " " << n;
  // Needs signbit because an equality check treats 0 and -0 as the same.
  EXPECT_TRUE(std::signbit(A::RepN(0, -360)));  // negative zero
  // A period of zero gives NaN, so callers have to rule it out themselves.
  EXPECT_TRUE(std::isnan(A::RepN(5, 0)));
  EXPECT_TRUE(std::isnan(A::RepN(0, 0)));

  // Wraps the distance from the lower bound: 190 is 370 above -180, which wraps to 10 and gives
  // -170.
  EXPECT_FLOAT_EQ(A::RepAB(190, -180, 180), -170);
  EXPECT_FLOAT_EQ(A::RepAB(-190, -180, 180), 170);
  EXPECT_FLOAT_EQ(A::RepAB(5, 10, 20), 15);
  // The flag picks the direction of the full turn: upwards from 0, -30 becomes 330; downwards, 30
  // becomes -330.
  EXPECT_FLOAT_EQ(A::Rep(-30, 0, true), 330);
  EXPECT_FLOAT_EQ(A::Rep(30, 0, false), -330);
}

TEST(Angles, EngineOrRealConvertsHeadings) {
  // With the flag set the heading is 90 - ang, wrapped into one turn: 180 gives -90, so 270.
  // Without it the angle is only wrapped.
  const struct {
    float ang;
    bool isEngine;
    float expected;
  } cases[] = {
      {0, true, 90}, {90, true, 0}, {180, true, 270}, {-30, false, 330}, {400, false, 40}, {45, false, 45},
  };
  for (auto [ang, isEngine, expected] : cases)
    EXPECT_FLOAT_EQ(A::EngineOrReal(ang, isEngine), expected) << ang;
  // Converting twice returns the start, since 90 - (90 - ang) is ang: 300 goes to 150 and back to
  // 300.
  for (float ang : {10.0f, 135.0f, 300.0f})
    EXPECT_NEAR(A::EngineOrReal(A::EngineOrReal(ang, true), true), ang, 1e-4f);
}

TEST(Angles, NormalAngleTakesOneStep) {
  // Only values above 180 are changed, by a single 360: 190 gives -170, while -190 stays as it is.
  // A result within -180 to 180 therefore needs an input from -180 to 540.
  const float cases[][2] = {{190, -170}, {-190, -190}, {180, 180}, {540, 180}, {0, 0}};
  for (auto [raw, expected] : cases) EXPECT_FLOAT_EQ(A::NormalAngle(raw), expected) << raw;
}

TEST(Angles, ArcTangentsAndRotatedDirections) {
  EXPECT_FLOAT_EQ(A::Atan2(1, 1), 45);
  // Shows the argument order, y first: y = 0 and x = -1 is 180 degrees.
  EXPECT_FLOAT_EQ(A::Atan2(0, -1), 180);
  EXPECT_EQ(A::Sign(true), 1);
  EXPECT_EQ(A::Sign(false), -1);
  // Only x and y count: straight up is 90 degrees, which as a heading is 0.
  EXPECT_FLOAT_EQ(A::LookForward({1, 1, 5}, {1, 3, -2}, false), 90);
  EXPECT_NEAR(A::LookForward({1, 1, 5}, {1, 3, -2}, true), 0, 1e-4f);

  // The input has length 2 and the result length 1, so only the direction is kept.
  ExpectVec(A::DirToRotatedDir({0, 0, 2}, {0, 1, 0}, 90), {1, 0, 0});
  ExpectVec(A::DirToRotatedDir({1, 0, 0}, {0, 1, 0}, 0), {1, 0, 0});
  // The turn happens in the look rotation's frame: +90 about up, then onto +x, gives -z.
  ExpectVec(A::DirToRotatedDir({1, 0, 0}, {0, 1, 0}, 90), {0, 0, -1});
}

TEST(Integers, LoopIntegerKeepsTheSignOfRaw) {
  // The sign follows raw, as with the C++ remainder. A limit of 0 returns raw instead of dividing
  // by zero. INT_MIN with -1 needs care because its quotient does not fit in an int, which makes
  // the plain operation undefined.
  const int cases[][3] = {{-7, 3, -1}, {7, 0, 7}, {7, 3, 1}, {7, -3, 1}, {-6, 3, 0}, {INT_MIN, -1, 0}};
  for (auto [raw, clampMax, expected] : cases) EXPECT_EQ(A::LoopInteger(raw, clampMax), expected) << raw;
}

TEST(Curves, EasingAndInterpolation) {
  // Rises as a square up to the middle and mirrors it afterwards: at 0.25 the first half is half
  // done, and 0.5 squared is 0.25.
  const float spikes[][2] = {{0, 0}, {0.25f, 0.25f}, {0.5f, 1}, {0.75f, 0.25f}, {1, 0}};
  for (auto [t, expected] : spikes) EXPECT_FLOAT_EQ(A::Spike(t), expected) << t;
  EXPECT_FLOAT_EQ(A::EaseIn(0.5f), 0.25f);
  EXPECT_FLOAT_EQ(A::Flip(0.25f), 0.75f);
  // The fuel gauge's mapping, and no clamping outside the range.
  EXPECT_FLOAT_EQ(A::Remap(0.5f, 0, 1, -50, 50), 0);
  EXPECT_FLOAT_EQ(A::Remap(0, 0, 1, -50, 50), -50);
  // One and a half times the input range gives -50 + 1.5 * 100 = 100.
  EXPECT_FLOAT_EQ(A::Remap(1.5f, 0, 1, -50, 50), 100);

  const glm::vec3 a(0, 0, 0), b(1, 2, 0), c(2, 0, 0), d(3, 2, 0);
  // A factor of 2 goes past the end point to twice the distance, so a caller that wants to stop
  // there must clamp first.
  ExpectVec(A::Lerp(a, c, 2), {4, 0, 0});
  ExpectVec(A::Median(b, d), {2, 2, 0});
  // At the middle the weights are 1/4, 1/2 and 1/4: half of (1, 2) plus a quarter of (2, 0) is (1,
  // 1).
  ExpectVec(A::QuadraticLerp(a, b, c, 0.5f), {1, 1, 0});
  ExpectVec(A::QuadraticLerp(a, b, c, 1), c);
  ExpectVec(A::CubicCurve(a, b, c, d, 0), a);
  ExpectVec(A::CubicCurve(a, b, c, d, 1), d);
  // The middle weights are 1/8, 3/8, 3/8 and 1/8, giving x = (3 + 6 + 3) / 8 = 1.5 and y = (6 + 2)
  // / 8 = 1.
  ExpectVec(A::CubicCurve(a, b, c, d, 0.5f), {1.5f, 1, 0});
}

TEST(Components, ReplaceOrClearOneAxis) {
  const glm::vec3 v(1, 2, 3);
  EXPECT_EQ(A::ChangeX(9, v), glm::vec3(9, 2, 3));
  EXPECT_EQ(A::ChangeY(9, v), glm::vec3(1, 9, 3));
  EXPECT_EQ(A::ChangeZ(9, v), glm::vec3(1, 2, 9));
  EXPECT_EQ(A::ChangeXY(8, 9, v), glm::vec3(8, 9, 3));
  EXPECT_EQ(A::ChangeXZ(8, 9, v), glm::vec3(8, 2, 9));
  EXPECT_EQ(A::ChangeYZ(8, 9, v), glm::vec3(1, 8, 9));
  EXPECT_EQ(A::NullifyX(v), glm::vec3(0, 2, 3));
  EXPECT_EQ(A::NullifyY(v), glm::vec3(1, 0, 3));
  EXPECT_EQ(A::NullifyZ(v), glm::vec3(1, 2, 0));
  // Starting from the identity this gives w = 1 and y = 0.5, which is not of unit length, so the
  // result must be normalised before it is used as a rotation.
  const glm::quat r = A::RotChangeY(0.5f, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(r.w, 1);
  EXPECT_EQ(r.y, 0.5f);  // raw component, not renormalised
}

TEST_F(RandomFixture, RandomPopNumbersDrawsWithoutReplacement) {
  // Five numbers are asked for but the pool holds three, so all three come back at the cost of
  // three draws.
  EXPECT_EQ(A::RandomPopNumbers(5, 3, true), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Random::Draws(), 3u);
  EXPECT_TRUE(A::RandomPopNumbers(-1, 10, false).empty());
  EXPECT_TRUE(A::RandomPopNumbers(3, 0, false).empty());
  EXPECT_TRUE(A::RandomPopNumbers(3, -4, false).empty());
  // The count is unchanged: a request that can give nothing must not advance the generator.
  EXPECT_EQ(Random::Draws(), 3u);

  // Each draw is RangeI(0, pool size) over the shrinking ascending pool.
  Random::Seed(7);
  const std::vector<int> drawn = A::RandomPopNumbers(4, 10, false);
  Random::Seed(7);
  std::vector<int> pool{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, expected;
  // Replays the same seed by hand. Removing the picked entry keeps the pool ascending, and
  // position i then means the i-th number still left.
  for (int k = 0; k < 4; ++k) {
    int i = Random::Range(0, static_cast<int>(pool.size()));
    expected.push_back(pool[i]);
    pool.erase(pool.begin() + i);
  }
  EXPECT_EQ(drawn, expected);
  // Sorting happens after drawing, so the same seed gives the same numbers in another order.
  Random::Seed(7);
  std::vector<int> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(A::RandomPopNumbers(4, 10, true), sorted);
}

TEST_F(RandomFixture, RandomPopNumbersExclLeavesOutTheExcludedValues) {
  const int excl[] = {1, 3};
  // The pool 0 to 4 without 1 and 3 has just three values, so all of them are drawn and only their
  // order is random.
  std::vector<int> drawn = A::RandomPopNumbersExcl(3, 5, excl);
  EXPECT_EQ(Random::Draws(), 3u);
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<int>{0, 2, 4}));
  EXPECT_TRUE(A::RandomPopNumbersExcl(0, 5, excl).empty());
  EXPECT_TRUE(A::RandomPopNumbersExcl(-2, 5, excl).empty());
  // Asking for more than the pool holds stops at its end without drawing further.
  EXPECT_EQ(A::RandomPopNumbersExcl(9, 4, excl).size(), 2u);
  // The last call adds two draws to the earlier three, since 0 to 3 without 1 and 3 leaves only 0
  // and 2.
  EXPECT_EQ(Random::Draws(), 5u);
}

TEST_F(RandomFixture, AddRandomRangeToListAppendsInDrawOrder) {
  std::vector<int> orig{42};
  Random::Seed(3);
  A::AddRandomRangeToList(orig, 3, 6);
  Random::Seed(3);
  std::vector<int> expected{42};
  // Both calls begin from the same seed, so this gives the sequence that has to follow the 42
  // already in the list.
  for (int v : A::RandomPopNumbers(3, 6, false)) expected.push_back(v);
  EXPECT_EQ(orig, expected);
}

TEST_F(RandomFixture, CoinFlipsReadOneDraw) {
  // Chances of 0 or less and of 100 or more are certain but still cost one draw each, as the count
  // of four shows, so the sequence afterwards does not depend on the chance passed in.
  for (int p : {0, -5}) EXPECT_FALSE(A::randomChance(p));
  for (int p : {100, 250}) EXPECT_TRUE(A::randomChance(p));
  EXPECT_EQ(Random::Draws(), 4u);
  Random::Seed(11);
  std::vector<int> raw;
  for (int i = 0; i < 16; ++i) raw.push_back(Random::Range(0, 2));
  Random::Seed(11);
  // The two helpers read the same draw in opposite senses: 0 means true here, but -1 for the sign.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(A::randomBool(), raw[i] == 0);
  for (int i = 8; i < 16; ++i) EXPECT_EQ(A::randomSign(), raw[i] == 0 ? -1.0f : 1.0f);
  const float f = A::RangeF(2, 2);
  EXPECT_EQ(f, 2.0f);
  EXPECT_EQ(A::RangeI(5, 5), 5);
}

TEST(DistributePos, SpreadsPointsOnASunflowerSpiral) {
  const glm::vec3 c(1, 2, 3);
  // A single point sits exactly on the centre, whatever the radius.
  EXPECT_EQ(A::DistributePos(c, 1, 4), std::vector<glm::vec3>{c});
  EXPECT_TRUE(A::DistributePos(c, 0, 4).empty());
  EXPECT_TRUE(A::DistributePos(c, -3, 4).empty());

  const std::vector<glm::vec3> two = A::DistributePos(c, 2, 4);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], c);
  // The last point lies at the full radius of 4, and the points spread in x and z only.
  ExpectVec(two[1], c + glm::vec3(std::cos(10.159911f) * 4, 0, std::sin(10.159911f) * 4));

  const std::vector<glm::vec3> many = A::DistributePos(c, 7, 4);
  ASSERT_EQ(many.size(), 7u);
  for (size_t i = 0; i < many.size(); ++i) {
    EXPECT_EQ(many[i].y, c.y);
    // The distance grows with the square root of i / (count - 1), which keeps the density even
    // over the disc: with seven points, i = 3 lies at 4 * sqrt(0.5), about 2.83.
    EXPECT_NEAR(glm::distance(many[i], c), 4 * std::sqrt(static_cast<float>(i) / 6.0f), 1e-4f) << i;
  }
}

TEST(TimeStr, DropsTheFirstThreeCharacters) {
  // The full text begins with the hours, and dropping three characters removes them: 3725 seconds
  // is 01:02:05 and shows as "02:05". Negative times and times of a day or more have a longer
  // front, so part of it remains. Fractions round down, so -0.5 counts as -1 second.
  const struct {
    float time;
    const char* text;
  } cases[] = {
      {125.7f, "02:05"}, {0, "00:00"},      {59.99f, "00:59"},  {3599, "59:59"}, {3725, "02:05"},
      {-5, ":00:05"},    {-0.5f, ":00:01"}, {90061, "1:01:01"}, {kNaN, "00:00"},
  };
  for (auto [time, text] : cases) EXPECT_EQ(A::TimeStr(time), text) << time;
}

TEST(Colour, HexToColorReadsTheHtmlForms) {
  // In the short forms each digit is doubled, so 8 becomes 88, which is 136. The last pair or
  // digit is alpha, and opaque when absent. Names ignore case.
  const struct {
    const char* text;
    glm::vec4 color;
  } cases[] = {
      {"#FF8000", {1, 128 / 255.0f, 0, 1}},
      {"#ff800040", {1, 128 / 255.0f, 0, 64 / 255.0f}},
      {"#F80", {1, 136 / 255.0f, 0, 1}},
      {"#F808", {1, 136 / 255.0f, 0, 136 / 255.0f}},
      {"red", {1, 0, 0, 1}},
      {"Grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
      {"darkblue", {0, 0, 160 / 255.0f, 1}},
      {"black", {0, 0, 0, 1}},
      // Rejected forms give opaque white.
      {"", {1, 1, 1, 1}},
      {"#12345", {1, 1, 1, 1}},
      {"#GG0000", {1, 1, 1, 1}},
      {"FF0000", {1, 1, 1, 1}},
      {"rainbow", {1, 1, 1, 1}},
  };
  for (auto [text, color] : cases) {
    const glm::vec4 got = A::HexToColor(text);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], color[i], 1e-6f) << text << " channel " << i;
  }
}

TEST(Colour, ChangeHSVReplacesOneChannelAndMakesItOpaque) {
  // Pure red has hue 0, saturation 1 and value 1, so each case shows the effect of one replaced
  // channel. The half alpha shows that the result is made opaque.
  const glm::vec4 halfRed(1, 0, 0, 0.5f);
  const struct {
    float val;
    int which;
    glm::vec4 expected;
  } cases[] = {
      {1 / 3.0f, 0, {0, 1, 0, 1}},  // hue: red to green
      {0, 1, {1, 1, 1, 1}},         // no saturation
      {0.5f, 2, {0.5f, 0, 0, 1}},   // value
      {2, 7, {2, 0, 0, 1}},         // any other index is value, above 1 allowed
  };
  for (auto [val, which, expected] : cases) {
    const glm::vec4 got = A::ChangeHSV(halfRed, val, which);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1e-5f) << which << " channel " << i;
  }
  // The largest channel is already 0.6, so setting the value to 0.6 changes no colour and tests
  // the conversion there and back.
  const glm::vec4 teal = A::ChangeHSV({0.2f, 0.6f, 0.6f, 0.1f}, 0.6f, 2);
  EXPECT_NEAR(teal.x, 0.2f, 1e-5f);
  EXPECT_NEAR(teal.y, 0.6f, 1e-5f);
  EXPECT_EQ(teal.w, 1.0f);
}

TEST(Files, CreateDirectoryMakesMissingParents) {
  test::TempFolder folder;
  const std::filesystem::path nested = folder.Path() / "a" / "b" / "c";
  EXPECT_TRUE(A::CreateDirectory(nested.string()));
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_TRUE(A::CreateDirectory(nested.string()));  // already there
  // An ordinary file stands where a parent folder would be needed, so the call has to report
  // failure.
  test::WriteBytes(folder.Path() / "file", "x");
  EXPECT_FALSE(A::CreateDirectory((folder.Path() / "file" / "sub").string()));
}

class SceneHelpers : public testing::Test {
 protected:
  engine::GameObject& At(const char* name, glm::vec3 position) {
    engine::GameObject& object = engine.scene().CreateObject(name);
    object.transform().SetPosition(position);
    return object;
  }
  engine::Engine engine;
};

TEST_F(SceneHelpers, NearestPicksTheClosestPresentEntry) {
  using Handle = engine::Handle<engine::GameObject>;
  EXPECT_EQ(A::Nearest({}, std::vector<Handle>{}), nullptr);

  engine::GameObject& far = At("far", {1500, 0, 0});
  engine::GameObject& near = At("near", {0, 0, 5});
  engine::GameObject& twin = At("twin", {0, 0, -5});
  engine::GameObject& gone = At("gone", {0, 0, 1});
  // Taken before the object is destroyed, so that the handle can be tried after the memory is
  // gone.
  const Handle goneHandle = &gone;
  // Only marks the object until the next frame, so the checks below meet an entry that is
  // destroyed but not yet freed.
  engine.scene().Destroy(gone);

  EXPECT_EQ(A::Nearest({}, std::vector<Handle>{&far}), &far);  // nothing within 1000
  EXPECT_EQ(A::Nearest({}, std::vector<Handle>{&far, &near}), &near);
  EXPECT_EQ(A::Nearest({}, std::vector<Handle>{&twin, &near}), &twin);  // ties keep the earlier
  EXPECT_EQ(A::Nearest({}, std::vector<Handle>{&near, &twin}), &near);
  // The destroyed object is the closest at distance 1 and would win if it still counted.
  EXPECT_EQ(A::Nearest({}, std::vector<Handle>{nullptr, &gone, &twin}), &twin);
  // An absent first entry is still the fallback.
  EXPECT_EQ(A::Nearest({}, std::vector<Handle>{nullptr, &far}), nullptr);
  engine.Frame(1 / 60.0f);  // frees "gone"
  // Searches from the very spot where the freed object stood, so the handle itself has to report
  // it as gone.
  EXPECT_EQ(A::Nearest({0, 0, 1}, std::vector<Handle>{goneHandle, &near}), &near);
}

TEST_F(SceneHelpers, HitDirLogsTheSideOfTheOtherObject) {
  engine::GameObject& self = At("self", {0, 0, 0});
  // An object on the left means the hit one moves right, and one in front means forward. With no
  // offset on an axis the other answer is logged, so equal positions give left and back.
  const struct {
    glm::vec3 other;
    const char* side;
    const char* ahead;
  } cases[] = {
      {{-1, 0, 1}, "Is moving right", "Is moving forward"},
      {{1, 0, -1}, "Is moving left", "Is moving back"},
      {{0, 0, 0}, "Is moving left", "Is moving back"},
  };
  for (auto [position, side, ahead] : cases) {
    // A new capture for each case starts with no lines, so the comparison sees just this call's
    // two.
    engine::LogCapture log;
    A::HitDir(self, At("other", position));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{side, ahead}));
  }
  // The axes are the object's own: turned 180 degrees, left and right swap.
  self.transform().SetRotation(engine::math::Euler({0, 180, 0}));
  engine::LogCapture log;
  A::HitDir(self, At("other", {-1, 0, 1}));
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Is moving left", "Is moving back"}));
}

class ScreenHelpers : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  ScreenHelpers() { engine.input().SetSource(&input); }
  // The provider is global and may capture a test's local variable by reference, so it must not
  // outlive the test.
  ~ScreenHelpers() override { A::SetCameraRigZProvider(nullptr); }

  engine::Camera& MainCamera(glm::vec3 position, glm::vec3 euler = {0, 0, 0}) {
    engine::GameObject& object = engine.scene().CreateObject("Main Camera");
    object.SetTag(engine::Camera::kMainCameraTag);
    object.transform().SetPositionAndRotation(position, engine::math::Euler(euler));
    return object.AddComponent<engine::Camera>();
  }

  // Declared before the engine so that it is destroyed after the engine that was given its
  // address.
  engine::ScriptedInput input;
  engine::Engine engine;
};

TEST_F(ScreenHelpers, ScreenToWorldMeetsThePlaneTwentyUnitsBehindTheOrigin) {
  EXPECT_EQ(A::ScreenToWorld(540, 960), glm::vec3(0));  // no main camera
  // From z = -30 the plane at z = -20 is 10 units ahead. An untilted camera sees it at the same
  // depth everywhere, so a depth of 10 gives the expected point for each pixel.
  engine::Camera& camera = MainCamera({0, 10, -30});
  ExpectVec(A::ScreenToWorld(540, 960), {0, 10, -20}, 1e-4f);
  for (glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(1080, 1920), glm::vec2(200, 1500)})
    ExpectVec(A::ScreenToWorld(pixel.x, pixel.y), camera.ScreenToWorldPoint({pixel, 10}), 1e-3f);
  camera.transform().SetPosition({0, 10, -10});  // the plane is now behind the camera
  EXPECT_EQ(A::ScreenToWorld(540, 960), glm::vec3(0));
}

TEST_F(ScreenHelpers, ViewportToWorldMeetsThePlaneOfTheCameraRig) {
  engine::Camera& camera = MainCamera({0, 10, -30}, {20, 0, 0});
  float rigZ = 0;
  // Captured by reference, so each later change of rigZ moves the plane without setting the
  // provider again.
  A::SetCameraRigZProvider([&rigZ] { return rigZ; });
  const glm::vec3 centre = A::ViewportToWorld(0.5f, 0.5f);
  EXPECT_NEAR(centre.z, 0, 1e-4f);
  // The camera is 30 units from the plane along z but tilted by 20 degrees, so its centre ray
  // travels 30 / cos(20), about 31.9 units.
  ExpectVec(centre,
            camera.transform().position() +
                camera.transform().forward() * (30 / std::cos(20 * engine::math::Deg2Rad)),
            1e-3f);
  rigZ = 12;
  EXPECT_NEAR(A::ViewportToWorld(1, 1).z, 12, 1e-3f);
  rigZ = -40;  // behind the camera
  EXPECT_EQ(A::ViewportToWorld(0.5f, 0.5f), glm::vec3(0));
  // Without a provider the plane passes through the camera itself, so its rays start beyond it.
  A::SetCameraRigZProvider(nullptr);
  EXPECT_EQ(A::ViewportToWorld(0.5f, 0.5f), glm::vec3(0));
}

TEST_F(ScreenHelpers, CanvasElementPositionsGoThroughTheMainCamera) {
  engine::Camera& camera = MainCamera({0, 0, -30});
  engine::GameObject& canvas = engine::CreateCanvas(engine.scene(), "Canvas");
  engine::GameObject& element = engine::CreateUiObject(engine.scene(), "coin", &canvas.transform());
  engine::RectTransform& rect = *element.GetComponent<engine::RectTransform>();
  // Lays out the canvas; the element's position is read as screen pixels afterwards.
  engine.Frame(kFrame);
  const glm::vec3 pixel = element.transform().position();
  // The camera stands 30 units before z = 0, so the element's own z is added to that depth.
  const glm::vec3 expected = camera.ScreenToWorldPoint({pixel.x, pixel.y, 30 + pixel.z});
  const glm::vec2 got = A::GetWorldPositionOfCanvasElement(rect);
  EXPECT_NEAR(got.x, expected.x, 1e-3f);
  EXPECT_NEAR(got.y, expected.y, 1e-3f);
}

TEST_F(ScreenHelpers, IsOverUICountsOnlySettingsElements) {
  engine.scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
  engine::GameObject& canvas = engine::CreateCanvas(engine.scene(), "Canvas");
  // Elements are 100 units wide and 300 apart, so they do not overlap and a pointer can hit at
  // most one.
  auto element = [&](const char* name, glm::vec2 at) -> engine::GameObject& {
    engine::GameObject& object = engine::CreateUiObject(engine.scene(), name, &canvas.transform());
    object.GetComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    object.GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
    object.AddComponent<engine::Image>();
    return object;
  };
  element("panel", {0, 0});
  element("settings", {300, 0}).SetTag("Settings");
  const glm::vec2 centre(540, 960);
  const struct {
    glm::vec2 pointer;
    size_t hits;
    bool over;
  } cases[] = {
      {centre, 1, false},                     // a plain UI element does not count
      {centre + glm::vec2(300, 0), 1, true},  // canvas units are pixels at the reference size
      {centre + glm::vec2(0, 500), 0, false},
  };
  for (auto [pointer, hits, over] : cases) {
    input.MoveTo(pointer);
    // The pointer's new position is taken up in a frame, so the hits are read only after it.
    engine.Frame(kFrame);
    // The plain and the tagged element both give one hit, so just the tag can explain the
    // different answers below.
    EXPECT_EQ(A::GetEventSystemRaycastResults().size(), hits) << pointer.x << "," << pointer.y;
    EXPECT_EQ(A::IsOverUI(), over) << pointer.x << "," << pointer.y;
  }
  EXPECT_FALSE(A::IsPointerOverUIElement({}));
}

class PhysicsHelpers : public SceneHelpers {
 protected:
  engine::GameObject& Child(const char* name, engine::GameObject& parent, glm::vec3 local) {
    engine::GameObject& object = engine.scene().CreateObject(name, &parent.transform());
    object.transform().SetLocalPosition(local);
    return object;
  }
};

TEST_F(PhysicsHelpers, FitColliderToChildrenEnclosesTheActiveRenderersAndTheOrigin) {
  engine::GameObject& parent = At("car", {5, 1, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  engine::GameObject& body = Child("body", parent, {2, 0, 0});
  body.AddComponent<engine::MeshRenderer>();
  Child("roof", body, {0, 3, 0}).AddComponent<engine::MeshRenderer>();
  engine::GameObject& hidden = Child("hidden", parent, {-10, 0, 0});
  hidden.AddComponent<engine::MeshRenderer>();
  hidden.SetActive(false);
  Child("rider", parent, {0, 0, -20}).AddComponent<engine::SkinnedMeshRenderer>();  // not a mesh renderer

  engine::BoxCollider& collider = A::FitColliderToChildren(parent, false);
  EXPECT_EQ(parent.GetComponent<engine::BoxCollider>(), &collider);
  // In the parent's own space the body spans x 1.5 to 2.5 and the roof reaches y = 3.5. Including
  // the origin stretches x to 0..2.5, while y runs from -0.5 to 3.5. The hidden child at x = -10
  // and the skinned rider at z = -20 would have made the box much larger.
  ExpectVec(collider.center(), {1.25f, 1.5f, 0});
  ExpectVec(collider.size(), {2.5f, 4, 1});
  // The position, scale and rotation must be the same after the fit as before it.
  ExpectVec(parent.transform().position(), {5, 1, 0});
  ExpectVec(parent.transform().localScale(), {2, 2, 2});
  ExpectVec(parent.transform().eulerAngles(), {0, 90, 0}, 1e-3f);

  // A second fit reuses the collider.
  EXPECT_EQ(&A::FitColliderToChildren(parent, false), &collider);
  std::vector<engine::BoxCollider*> colliders;
  parent.GetComponents(colliders);
  EXPECT_EQ(colliders.size(), 1u);
}

TEST_F(PhysicsHelpers, FitColliderToChildrenWithSkinnedMeshesTakesTheFirstOnly) {
  engine::GameObject& parent = At("zombie", {0, 0, 0});
  parent.AddComponent<engine::MeshRenderer>();  // ignored in this mode
  // Without a skinned mesh below the parent the collider is still added, with zero size.
  engine::BoxCollider& empty = A::FitColliderToChildren(parent, true);
  ExpectVec(empty.center(), {0, 0, 0});
  ExpectVec(empty.size(), {0, 0, 0});

  Child("first", parent, {0, 0, 3}).AddComponent<engine::SkinnedMeshRenderer>();
  Child("second", parent, {0, 0, -9}).AddComponent<engine::SkinnedMeshRenderer>();
  engine::BoxCollider& fitted = A::FitColliderToChildren(parent, true);
  // The first mesh ends at z = 3.5 and the box reaches back to the origin, so it is 3.5 long with
  // its centre at 1.75. The second mesh at z = -9 would have pulled it the other way.
  ExpectVec(fitted.center(), {0, 0, 1.75f});
  ExpectVec(fitted.size(), {1, 2, 3.5f});
}

TEST_F(PhysicsHelpers, ApplyExplosionPushesEachBodyAwayWithItsOwnDraw) {
  Random::ResetForTests();
  engine::Rigidbody& heavy = At("heavy", {3, 0, 4}).AddComponent<engine::Rigidbody>();
  heavy.mass = 2;
  engine::Rigidbody& centred = At("centred", {0, 0, 0}).AddComponent<engine::Rigidbody>();
  engine::Rigidbody& light = At("light", {0, -2, 0}).AddComponent<engine::Rigidbody>();
  Random::Seed(17);
  std::vector<float> m;
  // Predicts the draws by running the same seed first: a force of 10 varies by a quarter either
  // way.
  for (int i = 0; i < 3; ++i) m.push_back(Random::Range(7.5f, 12.5f));
  Random::Seed(17);
  const uint64_t before = Random::Draws();
  engine::Rigidbody* const bodies[] = {&heavy, &centred, nullptr, &light};
  A::ApplyExplosion(bodies, {0, 0, 0}, 10);
  // Four entries cost three draws, because the null one is skipped without drawing.
  EXPECT_EQ(Random::Draws() - before, 3u);
  // The offset (3, 0, 4) has length 5, so the direction is (0.6, 0, 0.8). The push is divided by
  // the mass of 2.
  ExpectVec(heavy.velocity, glm::vec3(0.6f, 0, 0.8f) * m[0] / 2.0f);
  // A body at the centre has no direction to go and stays at rest, but it still uses up the second
  // draw, so the light body gets the third.
  ExpectVec(centred.velocity, {0, 0, 0});
  ExpectVec(light.velocity, glm::vec3(0, -1, 0) * m[2]);
  for (float draw : m) {
    EXPECT_GE(draw, 7.5f);
    EXPECT_LE(draw, 12.5f);
  }
  // This fixture does not reset the generator, so the test has to leave it clean itself.
  Random::ResetForTests();
}

}  // namespace
