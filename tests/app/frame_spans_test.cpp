// Frame spans: each closed span is labelled with the frames it covers, the first one included.
#include <gtest/gtest.h>

#include "app/bench/frame_spans.h"

namespace {

// Feeds FrameSpans known frame times and checks when a span closes and what it then reports. Spans
// of four frames let the borders and percentiles be worked out by hand; a span of 240 pulls the
// 99th percentile and the worst frame apart.
TEST(FrameSpansTest, EachSpanCoversItsOwnFramesFromTheFirst) {
  app::FrameSpans spans(4);
  // Two spans and a partial third: 1..4 ms, then 10, 20, 30, 40 ms, then one more frame.
  const float frames[] = {4, 1, 3, 2, 40, 10, 30, 20, 99};
  std::vector<size_t> closedAt;
  // Add returns true on the frame that fills a span; i + 1 turns the index into a frame number
  // counted from 1.
  for (size_t i = 0; i < std::size(frames); ++i)
    if (spans.Add(frames[i])) closedAt.push_back(i + 1);
  EXPECT_EQ(closedAt, (std::vector<size_t>{4, 8}));
  ASSERT_EQ(spans.spans().size(), 2u) << "the open span is not reported";
  // By nearest rank, 1, 2, 3, 4 give p50 at rank 0.5 * 4 = 2, which is 2 ms, and p99 at rank 3.96
  // rounded up to 4, which is the worst frame as well.
  const struct {
    size_t first, last;
    float p50, p99, worst;
    const char* line;
  } expected[] = {{1, 4, 2, 4, 4, "frames 1-4: p50 2.00 ms  p99 4.00 ms  worst 4.00 ms"},
                  {5, 8, 20, 40, 40, "frames 5-8: p50 20.00 ms  p99 40.00 ms  worst 40.00 ms"}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    const app::FrameSpan& span = spans.spans()[i];
    EXPECT_EQ(span.first, expected[i].first) << i;
    EXPECT_EQ(span.last, expected[i].last) << i;
    EXPECT_EQ(span.p50, expected[i].p50) << i;
    EXPECT_EQ(span.p99, expected[i].p99) << i;
    EXPECT_EQ(span.worst, expected[i].worst) << i;
    EXPECT_EQ(span.ToLine(), expected[i].line) << i;
  }
  EXPECT_EQ(spans.WorstP99(), 40.0f);
  EXPECT_EQ(spans.MedianP50(), 2.0f) << "nearest rank: the lower of two";
}

TEST(FrameSpansTest, TheWorstFrameOfASpanIsKeptBesideItsP99) {
  app::FrameSpans spans(240);
  // Sorted, this is 236 frames of 5, three of 9 and one of 50. Rank 0.99 * 240 = 237.6 rounds up
  // to 238, which lies among the nines, so a single slow frame shows only in `worst`.
  for (int i = 0; i < 240; ++i) spans.Add(i == 17 ? 50.0f : (i < 3 ? 9.0f : 5.0f));
  ASSERT_EQ(spans.spans().size(), 1u);
  EXPECT_EQ(spans.spans()[0].first, 1u);
  EXPECT_EQ(spans.spans()[0].last, 240u);
  EXPECT_EQ(spans.spans()[0].p50, 5.0f);
  EXPECT_EQ(spans.spans()[0].p99, 9.0f) << "the 238th of 240 sorted";
  EXPECT_EQ(spans.spans()[0].worst, 50.0f);
}

}  // namespace
