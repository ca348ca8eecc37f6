// Percentiles by the nearest rank: always one of the values, the lower middle for an even median.
#include "engine/math/percentile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PercentileTest, TheNearestRankOfTheSortedValues) {
  EXPECT_EQ(engine::Percentile(std::vector<float>{}, 50.0), 0.0f);
  const std::vector<float> ten = {9, 1, 5, 3, 7, 2, 8, 4, 6, 10};
  const struct {
    double p;
    float expected;
  } cases[] = {{0.0, 1.0f},   {50.0, 5.0f},   {90.0, 9.0f}, {90.1, 10.0f},
               {99.0, 10.0f}, {100.0, 10.0f}, {-5.0, 1.0f}, {250.0, 10.0f}};
  for (auto [p, expected] : cases) EXPECT_EQ(engine::Percentile(ten, p), expected) << "p" << p;
  EXPECT_EQ(engine::Median(std::vector<int>{4, 1, 3, 2}), 2) << "the lower of the two middle values";
  EXPECT_EQ(engine::Median(std::vector<int>{4, 1, 3}), 3);
}

}  // namespace
