// A registration list that tolerates removal while it is being walked: removal leaves a
// hole (nullptr) that the next Compact() closes, keeping registration order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class RenderWorld;

/// Where a component sits in its render list; held by every registered component.
struct RenderSlot {
  RenderWorld* world = nullptr;
  int32_t index = -1;
};

/// T exposes its slot as `T::renderSlot_` (RenderList is its friend).
template <class T>
class RenderList {
 public:
  void Add(T& item, RenderWorld& world) {
    if (item.renderSlot_.index >= 0) return;
    item.renderSlot_ = {&world, static_cast<int32_t>(items_.size())};
    items_.push_back(&item);
  }

  void Remove(T& item) {
    if (item.renderSlot_.index < 0) return;
    items_[item.renderSlot_.index] = nullptr;
    item.renderSlot_ = {};
    dirty_ = true;
  }

  void Compact() {
    if (!dirty_) return;
    size_t kept = 0;
    for (T* item : items_) {
      if (!item) continue;
      item->renderSlot_.index = static_cast<int32_t>(kept);
      items_[kept++] = item;
    }
    items_.resize(kept);
    dirty_ = false;
  }

  /// Entries, holes included; for walks that may remove.
  size_t rawSize() const { return items_.size(); }
  T* rawAt(size_t i) const { return items_[i]; }

  /// Entries without holes, in registration order.
  std::span<T* const> items() {
    Compact();
    return items_;
  }

  /// Forgets every entry (their slots are cleared).
  void Release() {
    for (T* item : items_)
      if (item) item->renderSlot_ = {};
    items_.clear();
    dirty_ = false;
  }

 private:
  std::vector<T*> items_;
  bool dirty_ = false;
};

}  // namespace engine
