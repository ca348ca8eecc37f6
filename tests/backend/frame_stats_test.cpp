// Frame-time percentiles over the sliding window.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include "backend/gl/frame_stats.h"

TEST(FrameStatsTest, NearestRankPercentilesOfTheFramesSoFar) {
  backend::FrameStats stats;
  // With no frames yet the result is 0, not a read from an empty window.
  EXPECT_EQ(stats.Percentile(50.0f), 0.0f);
  // The times are added out of order, so the percentiles must come from sorted values.
  for (int ms : {9, 1, 5, 3, 7, 2, 8, 4, 6, 10}) stats.Add(static_cast<float>(ms));
  EXPECT_EQ(stats.count(), 10u);
  // With ten frames the rank is p / 10 rounded up: 99 gives 9.9, so the tenth value. 0 is held to
  // the first rank and 150 to the last.
  const struct {
    float p, expected;
  } cases[] = {{0.0f, 1.0f}, {50.0f, 5.0f}, {90.0f, 9.0f}, {99.0f, 10.0f}, {100.0f, 10.0f}, {150.0f, 10.0f}};
  for (auto [p, expected] : cases) EXPECT_EQ(stats.Percentile(p), expected) << "p" << p;
}

TEST(FrameStatsTest, OldFramesLeaveTheWindow) {
  backend::FrameStats stats;
  for (size_t i = 0; i < backend::FrameStats::kWindow; ++i) stats.Add(100.0f);
  for (size_t i = 0; i < backend::FrameStats::kWindow; ++i) stats.Add(2.0f);
  EXPECT_EQ(stats.count(), backend::FrameStats::kWindow);
  // The 100th percentile is the maximum, so a single leftover 100 ms frame would show.
  EXPECT_EQ(stats.Percentile(100.0f), 2.0f);
}

#else
TEST(FrameStatsTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
