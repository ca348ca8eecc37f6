// Duration texts. Formatting never depends on the locale.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "game/kit/AKit.h"

namespace game::A {
namespace {

// The longest duration the text form covers, in whole seconds.
constexpr double kMaxSeconds = 922337203685.0;

}  // namespace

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
