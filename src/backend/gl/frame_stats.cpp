// Sliding-window frame-time percentiles without allocation.
#include "backend/gl/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace backend {

void FrameStats::Add(float milliseconds) {
  samples_[next_] = milliseconds;
  next_ = (next_ + 1) % kWindow;
  count_ = std::min(count_ + 1, kWindow);
}

float FrameStats::Percentile(float p) const {
  if (count_ == 0) return 0.0f;
  std::copy_n(samples_.begin(), count_, scratch_.begin());
  const float clamped = std::clamp(p, 0.0f, 100.0f);
  const size_t rank = static_cast<size_t>(std::ceil(clamped / 100.0f * static_cast<float>(count_)));
  const size_t index = rank == 0 ? 0 : rank - 1;
  auto nth = scratch_.begin() + static_cast<std::ptrdiff_t>(index);
  std::nth_element(scratch_.begin(), nth, scratch_.begin() + static_cast<std::ptrdiff_t>(count_));
  return *nth;
}

}  // namespace backend
