// Frame spans: percentiles of each closed span, taken from the frames kept so far.
#include "app/bench/frame_spans.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app {

std::string FrameSpan::ToLine() const {
  return fmt::format("frames {}-{}: p50 {:.2f} ms  p99 {:.2f} ms  worst {:.2f} ms", first, last, p50, p99,
                     worst);
}

FrameSpans::FrameSpans(size_t length) : length_(std::max<size_t>(length, 1)) {
  current_.reserve(length_);
}

bool FrameSpans::Add(float milliseconds) {
  ++frames_;
  current_.push_back(milliseconds);
  if (current_.size() < length_) return false;
  spans_.push_back({frames_ - length_ + 1, frames_, Percentile(current_, 50.0f), Percentile(current_, 99.0f),
                    *std::max_element(current_.begin(), current_.end())});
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
  return Percentile(p50s, 50.0f);
}

float Percentile(std::vector<float> values, float p) {
  if (values.empty()) return 0.0f;
  const float clamped = std::clamp(p, 0.0f, 100.0f);
  const size_t rank = static_cast<size_t>(std::ceil(clamped / 100.0f * static_cast<float>(values.size())));
  const auto nth = values.begin() + static_cast<std::ptrdiff_t>(rank == 0 ? 0 : rank - 1);
  std::nth_element(values.begin(), nth, values.end());
  return *nth;
}

}  // namespace app
