// Random picks of the helper library, drawn from the engine's shared generator.
#include "engine/math/random.h"
#include "game/util/A.h"

namespace game::A {

float RangeF(float mn, float mx) {
  return engine::Random::Range(mn, mx);
}

int RangeI(int mn, int mx) {
  return engine::Random::Range(mn, mx);
}

}  // namespace game::A
