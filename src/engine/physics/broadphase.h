// Finds the pairs of axis-aligned boxes that touch: one uniform grid over the ground plane (x, z),
// built afresh from this step's boxes.
#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Broadphase {
 public:
  struct Pair {
    uint32_t a, b;  // ids, a < b
  };

  /// Forgets the boxes of the last step.
  void Clear() {
    boxes_.clear();
    widths_ = 0.0f;
  }
  void Add(uint32_t id, glm::vec3 min, glm::vec3 max) {
    boxes_.push_back({min, max, id});
    // The cells follow the boxes' mean width; very wide boxes do not stretch them further.
    const float width = std::max(max.x - min.x, max.z - min.z);
    widths_ += width < kMaxMeasuredWidth ? width : kMaxMeasuredWidth;  // NaN counts as the limit
  }
  /// Appends every pair of touching boxes, each once, in an order that depends only on the
  /// boxes and the order they were added.
  void FindPairs(std::vector<Pair>& out);

  size_t boxCount() const { return boxes_.size(); }

 private:
  static constexpr float kMaxMeasuredWidth = 16.0f;

  struct Box {
    glm::vec3 min, max;
    uint32_t id;
  };
  struct Cells {
    int32_t x0, z0, x1, z1;  // a wide box is listed in none: x1 < x0
  };
  struct Entry {
    int32_t cx, cz;  // the cell
    uint32_t box;    // index in boxes_
  };

  Cells CellsOf(const Box& box) const;
  uint32_t Bucket(int32_t cx, int32_t cz) const;
  void Fill();
  void PairsInBuckets(std::vector<Pair>& out) const;
  void PairsOfWideBoxes(std::vector<Pair>& out) const;

  std::vector<Box> boxes_;
  float widths_ = 0.0f;       // the sum of the boxes' widths
  std::vector<Cells> cells_;  // by box
  float inverseCell_ = 1.0f;
  uint32_t shift_ = 60;                // a cell's bucket is the top bits of its hash
  std::vector<Entry> entries_;         // one for each cell a box covers, grouped by bucket
  std::vector<uint32_t> bucketStart_;  // where each bucket's entries begin, and one past the last
  std::vector<uint32_t> next_;         // where the next entry of each bucket goes
  std::vector<uint32_t> wide_;         // boxes over too many cells, tested against every box
};

}  // namespace engine
