// How long one frame's atlas lookups may spend on what is not in an atlas yet (a glyph to bake,
// a PNG to decode). Past it a lookup gives a stand-in and counts a miss; a picture with a miss is
// not shown, and the next frame carries on loading. Unlimited until started with a limit.
#pragma once

#include <chrono>

namespace backend {

class LoadBudget {
 public:
  using Clock = std::chrono::steady_clock;

  /// From now on, `milliseconds` of loading (none or less: no limit).
  void Start(double milliseconds) {
    limited_ = milliseconds > 0.0;
    loads_ = 0;
    deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double, std::milli>(milliseconds));
  }
  /// Whether something more may be loaded now; the first load of a frame always may, so that
  /// every frame gets on.
  bool Allows() const { return !limited_ || loads_ == 0 || Clock::now() < deadline_; }
  /// Something was loaded.
  void Loaded() { ++loads_; }
  /// A lookup gave a stand-in instead of loading.
  void Miss() { ++misses_; }
  /// Misses since the start: a count to compare before and after a piece of work.
  long misses() const { return misses_; }

 private:
  bool limited_ = false;
  Clock::time_point deadline_{};
  int loads_ = 0;
  long misses_ = 0;
};

}  // namespace backend
