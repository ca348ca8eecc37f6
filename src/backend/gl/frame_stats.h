// Frame times over a sliding window, with percentiles for the --stats corner.
#pragma once

#include <array>
#include <cstddef>

namespace backend {

class FrameStats {
 public:
  static constexpr size_t kWindow = 240;

  void Add(float milliseconds);
  size_t count() const { return count_; }
  /// The frame added last; 0 with no frames.
  float latest() const { return count_ == 0 ? 0.0f : samples_[(next_ + kWindow - 1) % kWindow]; }
  /// The p-th percentile (0..100) of the frames in the window; 0 with no frames.
  float Percentile(float p) const;

 private:
  std::array<float, kWindow> samples_{};
  mutable std::array<float, kWindow> scratch_{};
  size_t next_ = 0;
  size_t count_ = 0;
};

}  // namespace backend
