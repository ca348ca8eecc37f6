// Today's date, from a clock that the program sets: the machine's local date when a person plays,
// a simulated one in the campaign, a fixed one in a test or a replay. Without a clock there is
// no date, and nothing that comes once a day is offered.
#pragma once

#include <functional>

namespace game {

class Calendar {
 public:
  /// A date as the number yyyymmdd (20270103); 0 for none.
  using Clock = std::function<int()>;

  /// Today by the clock set; 0 without one.
  static int Today();
  static void SetClock(Clock clock);
  /// A clock that always reads `date`.
  static void SetToday(int date);
  /// The machine's local date.
  static int LocalDate();

  static void ResetForTests() { clock_ = {}; }

 private:
  static inline Clock clock_;
};

}  // namespace game
