// The two-grid broadphase.
#include "engine/physics/broadphase.h"

namespace engine {

void Broadphase::FindPairs(std::vector<Pair>& out) {
  if (!restingBuilt_) {
    restingGrid_.Build(resting_);
    restingBuilt_ = true;
  }
  movingGrid_.Build(moving_);
  movingGrid_.SelfPairs(out);
  if (resting_.empty()) return;
  for (const GridBox& box : moving_) restingGrid_.Query(box, out);
}

}  // namespace engine
