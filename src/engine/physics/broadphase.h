// Finds the pairs of axis-aligned boxes that touch: one uniform grid over the ground plane (x, z),
// built afresh from this step's boxes.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Broadphase {
 public:
  struct Pair {
    uint32_t a, b;  // ids, a < b
  };

  /// Forgets the boxes of the last step.
  void Clear() { boxes_.clear(); }
  void Add(uint32_t id, glm::vec3 min, glm::vec3 max) { boxes_.push_back({min, max, id}); }
  /// Appends every pair of touching boxes, each once, in an order that depends only on the
  /// boxes and the order they were added.
  void FindPairs(std::vector<Pair>& out);

  size_t boxCount() const { return boxes_.size(); }

 private:
  struct Box {
    glm::vec3 min, max;
    uint32_t id;
  };
  struct Cells {
    int32_t x0, z0, x1, z1;
  };
  struct Entry {
    int32_t cx, cz;  // the cell
    uint32_t box;    // index in boxes_
  };

  Cells CellsOf(const Box& box) const;
  static int64_t Covered(const Cells& cells);
  uint32_t Bucket(int32_t cx, int32_t cz) const;
  void Fill();
  void PairsInBuckets(std::vector<Pair>& out) const;
  void PairsOfWideBoxes(std::vector<Pair>& out) const;

  std::vector<Box> boxes_;
  std::vector<Cells> cells_;  // by box
  float inverseCell_ = 1.0f;
  uint32_t shift_ = 60;                // a cell's bucket is the top bits of its hash
  std::vector<Entry> entries_;         // one for each cell a box covers, grouped by bucket
  std::vector<uint32_t> bucketStart_;  // where each bucket's entries begin; then their end
  std::vector<uint32_t> next_;         // where the next entry of each bucket goes
  std::vector<uint32_t> wide_;         // boxes over too many cells, tested against every box
};

}  // namespace engine
