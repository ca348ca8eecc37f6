// Finds the pairs of colliders' boxes that touch, in time close to linear in their number.
// Resting boxes (unchanged for a while) sit in a grid that is rebuilt only when that set changes;
// moving boxes go into a grid rebuilt every step and are paired with each other and with the
// resting ones. Two resting boxes are never paired again: their contact cannot have changed.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/physics/grid.h"

namespace engine {

class Broadphase {
 public:
  using Pair = GridPair;

  /// Forgets the moving boxes of the last step.
  void ClearMoving() { moving_.clear(); }
  void AddMoving(uint32_t id, glm::vec3 min, glm::vec3 max) { moving_.push_back(GridBox{min, max, id}); }
  /// Replaces the resting set: ClearResting, then AddResting for each.
  void ClearResting() {
    resting_.clear();
    restingBuilt_ = false;
  }
  void AddResting(uint32_t id, glm::vec3 min, glm::vec3 max) { resting_.push_back(GridBox{min, max, id}); }

  /// Appends every touching pair with at least one moving box, each pair once, in an order that
  /// depends only on the boxes and the order they were added.
  void FindPairs(std::vector<Pair>& out);

  size_t movingCount() const { return moving_.size(); }
  size_t restingCount() const { return resting_.size(); }

 private:
  std::vector<GridBox> moving_;
  std::vector<GridBox> resting_;
  Grid movingGrid_;
  Grid restingGrid_;
  bool restingBuilt_ = false;
};

}  // namespace engine
