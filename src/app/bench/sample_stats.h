// Small statistics over a handful of runs: the lowest, the median and the highest value.
#pragma once

#include <algorithm>
#include <vector>

namespace app {

struct Spread {
  double min = 0.0;
  double median = 0.0;
  double max = 0.0;
  int count = 0;
};

/// The spread of `values`; all zero when there are none. An even count's median is the mean of
/// the two middle values.
inline Spread SpreadOf(std::vector<double> values) {
  Spread spread;
  spread.count = static_cast<int>(values.size());
  if (values.empty()) return spread;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  spread.min = values.front();
  spread.max = values.back();
  spread.median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
  return spread;
}

}  // namespace app
