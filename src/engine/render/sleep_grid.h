// The renderers that have stood still for a while, filed by where they are on the ground plane
// (x, z), so that the visibility step looks only at those near a camera's view.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/math/bounds.h"

namespace engine {

class Renderer;

class SleepGrid {
 public:
  /// Cell edge in world units; boxes wider than half of it are kept in a list of their own.
  static constexpr float kCell = 32.0f;

  void Insert(Renderer& renderer, const Bounds& box);
  void Remove(Renderer& renderer);
  void Clear();

  /// Calls visit(renderer) for every sleeper whose box may meet `region`: those in the cells
  /// around it, and every wide one.
  template <class Visit>
  void ForEachNear(const Bounds& region, Visit visit) const {
    for (Renderer* r : wide_) visit(*r);
    const int32_t x0 = CellOf(region.min().x - kCell * 0.5f), x1 = CellOf(region.max().x + kCell * 0.5f);
    const int32_t z0 = CellOf(region.min().z - kCell * 0.5f), z1 = CellOf(region.max().z + kCell * 0.5f);
    for (auto it = cells_.lower_bound({z0, x0}); it != cells_.end() && it->first.first <= z1; ++it) {
      if (it->first.second < x0 || it->first.second > x1) continue;
      for (Renderer* r : it->second) visit(*r);
    }
  }

  size_t size() const { return count_; }

 private:
  using Key = std::pair<int32_t, int32_t>;  // z cell, then x cell: a view's cells lie in one run
  static int32_t CellOf(float v);
  std::vector<Renderer*>& ListOf(Renderer& renderer);

  std::map<Key, std::vector<Renderer*>> cells_;
  std::vector<Renderer*> wide_;
  size_t count_ = 0;
};

}  // namespace engine
