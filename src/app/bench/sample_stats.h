// Small statistics over a handful of runs: the lowest, the median and the highest value.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/math/percentile.h"

namespace app {

struct Spread {
  double min = 0.0;
  double median = 0.0;
  double max = 0.0;
  int count = 0;
};

/// The spread of `values`; all zero when there are none.
inline Spread SpreadOf(const std::vector<double>& values) {
  Spread spread;
  spread.count = static_cast<int>(values.size());
  if (values.empty()) return spread;
  const auto [min, max] = std::minmax_element(values.begin(), values.end());
  spread.min = *min;
  spread.max = *max;
  spread.median = engine::Median(values);
  return spread;
}

}  // namespace app
