// A uniform grid over the ground plane (x, z) holding axis-aligned boxes, built in one pass
// with a counting sort. It lists the pairs of its own boxes that touch, and the boxes that touch
// a box from outside. Boxes that would cover too many cells are kept aside and tested directly.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct GridBox {
  glm::vec3 min, max;
  uint32_t id;
};

struct GridPair {
  uint32_t a, b;  // ids, a < b
};

class Grid {
 public:
  /// Rebuilds over `boxes` (kept by reference until the next Build). The cell edge follows the
  /// mean width of the boxes of the previous build: 2.5 to 5 times it, more for sparse boxes and
  /// less for crowded ones.
  void Build(const std::vector<GridBox>& boxes);
  /// Appends every pair of the grid's boxes that touch, each once.
  void SelfPairs(std::vector<GridPair>& out) const;
  /// Appends a pair of `box` with every grid box that touches it, each once.
  void Query(const GridBox& box, std::vector<GridPair>& out) const;

  float cellSize() const { return cell_; }

 private:
  struct Cells {
    int32_t x0, z0, x1, z1;
  };
  // A box listed in one cell: small, so that the scattered writes of a build stay in the caches.
  struct Entry {
    uint32_t cell;  // CellKey of this cell, with kLowestColumn and kLowestRow when they hold
    uint32_t box;   // index in the built boxes
  };
  static constexpr uint32_t kCellBits = (1u << 30) - 1;
  static constexpr uint32_t kLowestColumn = 1u << 30;  // this cell is in the box's lowest column
  static constexpr uint32_t kLowestRow = 1u << 31;

  float CellFromWidth(float meanWidth) const;
  float MeasureCell(const std::vector<GridBox>& boxes) const;
  /// The cell edge over the mean box width for the next build, from this one's and the mean
  /// number of entries in its occupied buckets.
  static float CellsPerWidth(float cellsPerWidth, float occupancy);
  Cells CellsOf(glm::vec3 min, glm::vec3 max) const;
  bool Oversized(const Cells& cells) const;
  /// The top bits of the key's multiplicative hash: neighbouring cells land far apart.
  uint32_t Bucket(uint32_t cellKey) const;
  /// The cell's coordinates, 15 low bits of each. Two cells with the same key are at least
  /// 32,768 cells apart, too far for two listed boxes (64 cells at most each) to touch across.
  static uint32_t CellKey(int32_t cx, int32_t cz);
  /// The two entries are of one cell, where the pair of their boxes is reported if they touch.
  static bool PairedHere(const Entry& p, const Entry& q);

  const std::vector<GridBox>* boxes_ = nullptr;
  float cell_ = 2.0f;
  float inverse_ = 0.5f;
  float nextCell_ = 0.0f;  // from this build's boxes, used by the next; 0 until measured
  float cellsPerWidth_ = 3.0f;
  uint32_t shift_ = 31;       // a cell key's bucket is the top bits of its hash
  std::vector<Cells> cells_;  // by box
  std::vector<uint8_t> oversized_;
  std::vector<uint32_t> aside_;  // oversized boxes
  std::vector<Entry> sorted_;
  std::vector<uint32_t> bucketEnd_;
  std::vector<uint32_t> shared_;  // buckets with two entries or more: the first sharedCount_
  size_t sharedCount_ = 0;
};

}  // namespace engine
