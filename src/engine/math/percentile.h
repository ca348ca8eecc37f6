// Percentiles by one rule for every figure the program prints: the nearest rank. The p-th
// percentile of n values is the value at rank ceil(p / 100 x n) in ascending order (rank 1 for
// p = 0), so it is always one of the values; the median is the 50th percentile (the lower middle
// value of an even count).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

/// The p-th percentile (p in 0..100) of `values`, which it reorders; T{} when there are none.
template <class T>
T PercentileInPlace(std::span<T> values, double p) {
  if (values.empty()) return T{};
  const double clamped = std::clamp(p, 0.0, 100.0);
  const auto rank = static_cast<size_t>(std::ceil(clamped / 100.0 * static_cast<double>(values.size())));
  const auto nth = values.begin() + static_cast<std::ptrdiff_t>(rank == 0 ? 0 : rank - 1);
  std::nth_element(values.begin(), nth, values.end());
  return *nth;
}

template <class T>
T Percentile(std::vector<T> values, double p) {
  return PercentileInPlace(std::span<T>(values), p);
}

template <class T>
T Median(std::vector<T> values) {
  return Percentile(std::move(values), 50.0);
}

}  // namespace engine
