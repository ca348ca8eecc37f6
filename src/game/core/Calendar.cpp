// The calendar's clocks.
#include "game/core/Calendar.h"

#include <ctime>

namespace game {

// Answers today's date through one shared, replaceable clock.
int Calendar::Today() {
  return clock_ ? clock_() : 0;
}

void Calendar::SetClock(Clock clock) {
  clock_ = std::move(clock);
}

void Calendar::SetToday(int date) {
  clock_ = [date] { return date; };
}

int Calendar::LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  // tm_year counts from 1900 and tm_mon from 0, so 127, 0 and 3 give 20270103.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace game
