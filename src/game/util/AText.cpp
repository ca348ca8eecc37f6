// Number and duration texts of the helper library. Formatting never depends on the locale.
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

// The longest duration the text form covers, in whole seconds.
constexpr double kMaxSeconds = 922337203685.0;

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

std::string TimeStr(float time) {
  double whole = std::floor(static_cast<double>(time));
  if (std::isnan(whole)) whole = 0.0;
  whole = std::fmax(-kMaxSeconds, std::fmin(kMaxSeconds, whole));
  const bool negative = whole < 0.0;
  const int64_t total = static_cast<int64_t>(std::fabs(whole));
  const int64_t days = total / 86400;
  char clock[32];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", static_cast<int>(total / 3600 % 24),
                static_cast<int>(total / 60 % 60), static_cast<int>(total % 60));
  std::string text = negative ? "-" : "";
  if (days > 0) text += std::to_string(days) + ".";
  text += clock;
  return text.substr(3);
}

}  // namespace game::A
