// Tests of the shared random generator: reproducible streams, range ends, draw counting.
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Checks a generator whose state is shared by the whole process, so the fixture puts it back to
// its default stream before and after each test. That also makes the statistical checks
// repeatable: they draw the same numbers in every run. Some tests compare whole streams after
// reseeding, some pin exact outputs, and the rest check ranges, spread and the draw counter.
class RandomTest : public testing::Test {
 protected:
  void SetUp() override { Random::ResetForTests(); }
  void TearDown() override { Random::ResetForTests(); }
};

// A mix of every kind of draw, flattened to floats for comparison.
std::vector<float> DrawMix() {
  std::vector<float> values;
  for (int i = 0; i < 20; ++i) {
    values.push_back(static_cast<float>(Random::Range(0, 1000)));
    values.push_back(Random::Range(-5.0f, 5.0f));
    values.push_back(Random::Value());
    glm::vec3 p = Random::InsideUnitSphere();
    glm::quat q = Random::Rotation();
    values.insert(values.end(), {p.x, p.y, p.z, q.w, q.x});
  }
  return values;
}

TEST_F(RandomTest, SameSeedGivesSameStream) {
  Random::Seed(42);
  std::vector<float> first = DrawMix();
  Random::Seed(42);
  EXPECT_EQ(DrawMix(), first);
  Random::Seed(43);
  EXPECT_NE(DrawMix(), first);
}

TEST_F(RandomTest, ResetForTestsRestartsTheDefaultStream) {
  std::vector<float> first = DrawMix();
  EXPECT_GT(Random::Draws(), 0u);
  Random::ResetForTests();
  EXPECT_EQ(Random::Draws(), 0u);
  EXPECT_EQ(DrawMix(), first);
  // Seeding with the default seed by hand must give the same stream as a reset.
  Random::Seed(Random::kDefaultSeed);
  EXPECT_EQ(DrawMix(), first);
}

// Values from an independent model of splitmix64 seeding, xoshiro128** and the int and
// float mappings: the stream must not depend on compiler or build type.
TEST_F(RandomTest, StreamMatchesTheReferenceAlgorithm) {
  Random::Seed(12345);
  EXPECT_FLOAT_EQ(Random::Value(), 9041086.0f / 16777215.0f);
  EXPECT_FLOAT_EQ(Random::Value(), 9759066.0f / 16777215.0f);
  // Going back to the seed lets the ints use the same raw numbers as the floats above: 9041086 /
  // 16777215 is about 0.5389, which gives 538 of 1000, and the second, about 0.5817, gives 581.
  Random::Seed(12345);
  const std::array<int, 8> expected = {538, 581, 478, 941, 295, 117, 336, 802};
  for (int value : expected) EXPECT_EQ(Random::Range(0, 1000), value);
  // A span of 2^31 + 1 rejects about half of the raw numbers (eleven here).
  Random::Seed(99);
  const std::array<int, 6> wide = {-1255170001, -1684372024, -690447434,
                                   -1164404773, -1900592716, -1094021177};
  for (int value : wide) EXPECT_EQ(Random::Range(INT_MIN, 1), value);
}

TEST_F(RandomTest, IntRangeExcludesItsMaximum) {
  const std::pair<int, int> ranges[] = {{0, 3}, {-2, 2}, {10, 11}, {-7, -4}};
  for (auto [lo, hi] : ranges) {
    // One counter for each possible value: {-7, -4} has three, with -7 counted at index 0, and
    // each should come near 1000 of the 3000 draws. The range asserts stop the test before a stray
    // value could index outside the vector.
    std::vector<int> seen(static_cast<size_t>(hi - lo), 0);
    for (int i = 0; i < 3000; ++i) {
      int value = Random::Range(lo, hi);
      ASSERT_GE(value, lo);
      ASSERT_LT(value, hi);
      ++seen[static_cast<size_t>(value - lo)];
    }
    // Unbiased: every value turns up near its share.
    for (int count : seen) EXPECT_NEAR(count, 3000 / static_cast<int>(seen.size()), 150) << lo << ".." << hi;
  }
}

TEST_F(RandomTest, IntRangeEdgeCases) {
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(7, 3), 7);
  // The widest span, 2^32 - 1, must not overflow: both signs turn up, never the maximum.
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 100; ++i) {
    int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
    negative = negative || wide < 0;
    positive = positive || wide > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
  // The mapping from raw bits reaches 0 and 1 exactly, and the range mapping both ends.
  EXPECT_EQ(Random::UnitFromBits(0u), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(0xFFu), 0.0f);  // only the top 24 bits count
  EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
  EXPECT_EQ(Random::UnitFromBits(0xFFFFFF00u), 1.0f);
  // Shifting out the low 8 bits leaves 1, the smallest step above zero.
  EXPECT_EQ(Random::UnitFromBits(0x100u), 1.0f / 16777215.0f);
  EXPECT_LT(Random::UnitFromBits(0xFFFFFE00u), 1.0f);
  // These ends do not all survive a careless lo + t * (hi - lo) in float arithmetic, so they are
  // compared exactly. The reversed pair must still map 0 to its first end and 1 to its second.
  const std::pair<float, float> ranges[] = {{-3.3f, 7.1f}, {0.1f, 0.3f}, {1e6f, 1e6f + 1.0f}, {5.0f, 2.0f}};
  for (auto [lo, hi] : ranges) {
    EXPECT_EQ(Random::MapToRange(0.0f, lo, hi), lo);
    EXPECT_EQ(Random::MapToRange(1.0f, lo, hi), hi);
  }
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Range(2.0f, 5.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 5.0f);
    float u = Random::Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
}

TEST_F(RandomTest, ValueIsSpreadOverTheUnitInterval) {
  float sum = 0;
  std::array<int, 10> buckets{};
  for (int i = 0; i < 5000; ++i) {
    float u = Random::Value();
    sum += u;
    // A draw of exactly 1 would give index 10, so it is held to the last bucket.
    ++buckets[static_cast<size_t>(std::fmin(u * 10.0f, 9.0f))];
  }
  EXPECT_NEAR(sum / 5000.0f, 0.5f, 0.02f);
  for (int count : buckets) EXPECT_NEAR(count, 500, 80);
}

TEST_F(RandomTest, GeometricDraws) {
  glm::vec3 directionSum(0);
  float longest = 0;
  for (int i = 0; i < 2000; ++i) {
    glm::vec3 inside = Random::InsideUnitSphere();
    ASSERT_LE(glm::length(inside), 1.0f + 1e-6f);
    // The length limit alone would also pass for points huddled near the centre; the longest one
    // shows that they reach out towards the surface.
    longest = std::fmax(longest, glm::length(inside));
    ASSERT_LE(glm::length(Random::InsideUnitCircle()), 1.0f + 1e-6f);
    glm::vec3 on = Random::OnUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
    directionSum += on;
    ASSERT_NEAR(glm::length(Random::Rotation()), 1.0f, 1e-5f);
  }
  EXPECT_GT(longest, 0.95f);
  EXPECT_LT(glm::length(directionSum / 2000.0f), 0.1f);  // no favoured direction
}

TEST_F(RandomTest, EveryDrawingCallCountsOnce) {
  // Lambdas without captures convert to plain function pointers, so the calls fit in one table.
  // The empty range is listed because it counts as a draw although its result is fixed.
  const std::pair<const char*, void (*)()> calls[] = {
      {"int range", [] { Random::Range(0, 10); }},
      {"empty int range", [] { Random::Range(4, 4); }},
      {"float range", [] { Random::Range(0.0f, 1.0f); }},
      {"value", [] { Random::Value(); }},
      {"inside sphere", [] { Random::InsideUnitSphere(); }},
      {"inside circle", [] { Random::InsideUnitCircle(); }},
      {"on sphere", [] { Random::OnUnitSphere(); }},
      {"rotation", [] { Random::Rotation(); }},
  };
  for (auto [name, call] : calls) {
    uint64_t before = Random::Draws();
    call();
    EXPECT_EQ(Random::Draws(), before + 1) << name;
  }
  uint64_t before = Random::Draws();
  Random::Seed(7);
  // Seeding restarts the stream but leaves the counter alone; only the reset below clears it.
  EXPECT_EQ(Random::Draws(), before);
  Random::ResetForTests();
  EXPECT_EQ(Random::Draws(), 0u);
}

}  // namespace
}  // namespace engine
