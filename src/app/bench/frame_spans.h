// Frame times cut into consecutive spans of a fixed number of frames, each summed up by its
// median, its 99th percentile and its worst frame, for --stats and the render benchmark.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace app {

struct FrameSpan {
  size_t first = 0, last = 0;  // frame numbers, from 1, both included
  float p50 = 0.0f, p99 = 0.0f, worst = 0.0f;

  /// "frames 1-240: p50 7.10 ms  p99 9.20 ms  worst 11.40 ms"
  std::string ToLine() const;
};

class FrameSpans {
 public:
  static constexpr size_t kDefaultLength = 240;

  explicit FrameSpans(size_t length = kDefaultLength);

  /// Adds one frame's time; true when it closed a span (spans() then ends with it).
  bool Add(float milliseconds);
  const std::vector<FrameSpan>& spans() const { return spans_; }

  /// The largest p99 of the closed spans; 0 before the first.
  float WorstP99() const;
  /// The median of the closed spans' p50s; 0 before the first.
  float MedianP50() const;

 private:
  size_t length_;
  size_t frames_ = 0;
  std::vector<float> current_;  // the frames of the open span
  std::vector<FrameSpan> spans_;
};

}  // namespace app
