// Slots for values that come and go. A freed slot is reused, the last freed first, and its
// generation counts the reuses: an id that keeps the index and the generation can tell that its
// value is gone even after the slot holds another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class SlotMap {
 public:
  /// Takes a slot and returns its index; its value starts as T{}.
  uint32_t Add() {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(values_.size());
      values_.emplace_back();
      generations_.push_back(1);
      inUse_.push_back(0);
    }
    inUse_[index] = 1;
    return index;
  }
  /// Frees the slot: its value goes back to T{} and its generation moves on.
  void Remove(uint32_t index) {
    values_[index] = T{};
    ++generations_[index];
    inUse_[index] = 0;
    free_.push_back(index);
  }

  T& operator[](uint32_t index) { return values_[index]; }
  const T& operator[](uint32_t index) const { return values_[index]; }
  uint32_t generation(uint32_t index) const { return generations_[index]; }
  /// True when `index` names a slot in use.
  bool inUse(uint32_t index) const { return index < inUse_.size() && inUse_[index] != 0; }
  /// Slots, free ones included: walks go over 0..slotCount() and skip the free ones.
  uint32_t slotCount() const { return static_cast<uint32_t>(values_.size()); }
  std::size_t liveCount() const { return values_.size() - free_.size(); }

 private:
  std::vector<T> values_;
  std::vector<uint32_t> generations_;
  // By slot: a walk over many free slots skips them by a byte each.
  std::vector<uint8_t> inUse_;
  std::vector<uint32_t> free_;
};

}  // namespace engine
