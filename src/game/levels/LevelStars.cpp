// Stars: the fuel rule and the digit string of the best ones.
#include "game/levels/LevelStars.h"

#include <algorithm>

#include "engine/prefs/preferences.h"

namespace game::stars {

namespace {
/// The stored digits; a character that is not a star count reads as none.
int DigitAt(const std::string& digits, int index) {
  if (index < 0 || index >= static_cast<int>(digits.size())) return 0;
  const char c = digits[static_cast<size_t>(index)];
  return c >= '0' && c <= '0' + kMost ? c - '0' : 0;
}
}  // namespace

int ForFuel(float fuelLeft) {
  if (fuelLeft >= kThreeStarFuel) return 3;
  if (fuelLeft > kTwoStarFuel) return 2;
  return 1;
}

int Best(const engine::Preferences& prefs, int levelIndex) {
  return DigitAt(prefs.GetString(kBestKey, ""), levelIndex);
}

int Record(engine::Preferences& prefs, int levelIndex, int earned) {
  if (levelIndex < 0) return 0;
  earned = std::clamp(earned, 0, kMost);
  std::string digits = prefs.GetString(kBestKey, "");
  const int best = DigitAt(digits, levelIndex);
  if (earned <= best) return best;
  if (static_cast<int>(digits.size()) <= levelIndex) digits.resize(static_cast<size_t>(levelIndex) + 1, '0');
  for (char& c : digits)
    if (c < '0' || c > '0' + kMost) c = '0';
  digits[static_cast<size_t>(levelIndex)] = static_cast<char>('0' + earned);
  prefs.SetString(kBestKey, digits);
  return earned;
}

}  // namespace game::stars
