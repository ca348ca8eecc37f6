// Frame spans: percentiles of each closed span, taken from the frames kept so far.
#include "app/bench/frame_spans.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/math/percentile.h"

namespace app {

// Collects frame times until a span is full, then reduces them to percentiles and a worst frame
// and empties the buffer. Frames of an unfinished span count towards no figure until Add closes
// it.
std::string FrameSpan::ToLine() const {
  return fmt::format("frames {}-{}: p50 {:.2f} ms  p99 {:.2f} ms  worst {:.2f} ms", first, last, p50, p99,
                     worst);
}

// A length of 0 becomes 1, so each frame closes its own span.
FrameSpans::FrameSpans(size_t length) : length_(std::max<size_t>(length, 1)) {
  current_.reserve(length_);
}

bool FrameSpans::Add(float milliseconds) {
  ++frames_;
  current_.push_back(milliseconds);
  if (current_.size() < length_) return false;
  // At length 240 the second span closes at frame 480 and starts at 480 - 240 + 1 = 241.
  spans_.push_back({frames_ - length_ + 1, frames_, engine::Percentile(current_, 50.0),
                    engine::Percentile(current_, 99.0), *std::max_element(current_.begin(), current_.end())});
  current_.clear();
  return true;
}

float FrameSpans::WorstP99() const {
  float worst = 0.0f;
  for (const FrameSpan& span : spans_) worst = std::max(worst, span.p99);
  return worst;
}

float FrameSpans::MedianP50() const {
  std::vector<float> p50s;
  for (const FrameSpan& span : spans_) p50s.push_back(span.p50);
  return engine::Median(std::move(p50s));
}

}  // namespace app
