// Random picks of several, all drawn from the engine's shared generator.
#include <algorithm>

#include "engine/math/random.h"
#include "game/kit/AKit.h"

namespace game::A {
namespace {

/// Moves `count` draws from the pool into the result: index RangeI(0, pool size) each time.
void PopFrom(std::vector<int>& pool, int count, std::vector<int>& out) {
  for (int k = 0; k < count && !pool.empty(); ++k) {
    int i = RangeI(0, static_cast<int>(pool.size()));
    out.push_back(pool[i]);
    pool.erase(pool.begin() + i);
  }
}

}  // namespace

bool randomChance(int p) {
  return RangeI(0, 100) < p;
}

bool randomBool() {
  return RangeI(0, 2) == 0;
}

float randomSign() {
  return RangeI(0, 2) == 0 ? -1.0f : 1.0f;
}

std::vector<int> RandomPopNumbers(int popCount, int length, bool sort) {
  int n = std::clamp(popCount, 0, std::max(length, 0));
  std::vector<int> pool;
  for (int v = 0; v < length; ++v) pool.push_back(v);
  std::vector<int> result;
  result.reserve(n);
  PopFrom(pool, n, result);
  if (sort) std::sort(result.begin(), result.end());
  return result;
}

std::vector<int> RandomPopNumbersExcl(int popCount, int length, std::span<const int> excl) {
  std::vector<int> pool;
  for (int v = 0; v < length; ++v)
    if (std::find(excl.begin(), excl.end(), v) == excl.end()) pool.push_back(v);
  std::vector<int> result;
  // Asking for more than the pool holds would read past its end; the pool's end stops the draws.
  PopFrom(pool, popCount, result);
  return result;
}

void AddRandomRangeToList(std::vector<int>& orig, int count, int rangeTo) {
  std::vector<int> drawn = RandomPopNumbers(count, rangeTo, false);
  for (int i = 0; i < count && i < static_cast<int>(drawn.size()); ++i) orig.push_back(drawn[i]);
}

}  // namespace game::A
