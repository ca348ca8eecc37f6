// Sleep grid: filing a renderer by its box's centre, and taking it out again.
#include "engine/render/sleep_grid.h"

#include <cassert>
#include <cmath>

#include "engine/render/renderer.h"

namespace engine {

int32_t SleepGrid::CellOf(float v) {
  // Floor rather than truncation keeps cells equally wide across zero: -1 falls in cell -1 and 1
  // in cell 0.
  return static_cast<int32_t>(std::floor(v / kCell));
}

std::vector<Renderer*>& SleepGrid::ListOf(Renderer& renderer) {
  const Renderer::Tracking& t = renderer.tracking_;
  return t.wide ? wide_ : cells_[{t.cellZ, t.cellX}];
}

void SleepGrid::Insert(Renderer& renderer, const Bounds& box) {
  Renderer::Tracking& t = renderer.tracking_;
  // ForEachNear() widens its region by half a cell, 16 units, on each side. A box reaching farther
  // than that from its centre could be missed by cell, so it goes to the wide list.
  t.wide = std::fmax(box.extents.x, box.extents.z) > kCell * 0.5f;
  t.cellX = CellOf(box.center.x);
  t.cellZ = CellOf(box.center.z);
  std::vector<Renderer*>& list = ListOf(renderer);
  t.listIndex = static_cast<int32_t>(list.size());
  list.push_back(&renderer);
  ++count_;
}

void SleepGrid::Remove(Renderer& renderer) {
  Renderer::Tracking& t = renderer.tracking_;
  // Looked up from the stored cell, not from the present position, so a renderer that has moved
  // since is still found.
  std::vector<Renderer*>& list = ListOf(renderer);
  assert(t.listIndex >= 0 && list[t.listIndex] == &renderer);
  Renderer* last = list.back();
  list[t.listIndex] = last;
  last->tracking_.listIndex = t.listIndex;
  list.pop_back();
  if (list.empty() && !t.wide) cells_.erase({t.cellZ, t.cellX});
  // Must follow the swap: when the renderer is itself the last entry, the swap writes its index
  // again.
  t.listIndex = -1;
  --count_;
}

void SleepGrid::Clear() {
  cells_.clear();
  wide_.clear();
  count_ = 0;
}

}  // namespace engine
