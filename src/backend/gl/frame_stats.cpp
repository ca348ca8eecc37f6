// Sliding-window frame-time percentiles without allocation.
#include "backend/gl/frame_stats.h"

#include <algorithm>
#include <span>

#include "engine/math/percentile.h"

namespace backend {

// Keeps the newest kWindow frame times in a ring that overwrites its oldest slot once full, and
// takes percentiles from a scratch copy so the ring stays in order.
void FrameStats::Add(float milliseconds) {
  samples_[next_] = milliseconds;
  next_ = (next_ + 1) % kWindow;
  count_ = std::min(count_ + 1, kWindow);
}

float FrameStats::Percentile(float p) const {
  std::copy_n(samples_.begin(), count_, scratch_.begin());
  return engine::PercentileInPlace(std::span<float>(scratch_.data(), count_), p);
}

}  // namespace backend
