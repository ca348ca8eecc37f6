// The short text of a count. Formatting never depends on the locale.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "game/util/A.h"

namespace game::A {
namespace {

std::string Fixed2(double value) {
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

/// Shortest text that reads back as the same float ("0", "0.5", "1e-05").
std::string General(float value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

/// Truncation toward zero, saturating instead of overflowing.
int TruncateToInt(float value) {
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

std::string AbbreviateNumber(float number) {
  // No count: the comparisons below would turn it into an integer.
  if (!std::isfinite(number)) return General(number);
  for (auto entry = abbrevations.rbegin(); entry != abbrevations.rend(); ++entry) {
    const float key = static_cast<float>(entry->first);
    if (std::fabs(number) < key) continue;
    const float q = number / key;
    // The test is on the number itself: 999.5 keeps two decimals, -1500 does not.
    std::string text = number > 999.0f ? Fixed2(static_cast<double>(q)) : std::to_string(TruncateToInt(q));
    return text.append(entry->second);
  }
  return General(number);
}

}  // namespace game::A
