// The grid. Each box is listed in every cell it covers; cells hash into buckets that a counting
// sort groups together. A pair is reported only from the cell holding the lower corner of the
// two boxes' common area, so boxes that share several cells are paired once.
#include "engine/physics/grid.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int64_t kMaxCellsPerBox = 64;
static_assert(2 * kMaxCellsPerBox < 0x8000, "touching listed boxes must not reach a cell with the same key");
constexpr float kMaxMeasuredWidth = 16.0f;  // wider boxes do not stretch the cells further
constexpr float kCoordinateLimit = 1e9f;
// The cell edge over the mean box width. Larger cells list each box in fewer cells but test more
// pairs in each; the edge is chosen from how crowded the last build's cells were.
constexpr float kCellsPerWidthSteps[] = {2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f};
// Listing a box in one more cell over testing it against one more entry of its cell.
constexpr float kEntryOverPairTest = 16.0f;

int32_t CellOf(float coordinate, float inverseCell) {
  // Written so that NaN lands on the lower limit instead of an undefined conversion.
  float x = coordinate * inverseCell;
  x = x > -kCoordinateLimit ? x : -kCoordinateLimit;
  x = x < kCoordinateLimit ? x : kCoordinateLimit;
  const int32_t truncated = static_cast<int32_t>(x);
  return truncated - (x < static_cast<float>(truncated) ? 1 : 0);
}

bool Touch(const GridBox& a, const GridBox& b) {
  return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.z <= b.max.z) & (b.min.z <= a.max.z) &
         (a.min.y <= b.max.y) & (b.min.y <= a.max.y);
}

GridPair Ordered(uint32_t a, uint32_t b) {
  return a < b ? GridPair{a, b} : GridPair{b, a};
}

}  // namespace

inline Grid::Cells Grid::CellsOf(glm::vec3 min, glm::vec3 max) const {
  return {CellOf(min.x, inverse_), CellOf(min.z, inverse_), CellOf(max.x, inverse_), CellOf(max.z, inverse_)};
}

float Grid::CellFromWidth(float meanWidth) const {
  return std::clamp(cellsPerWidth_ * meanWidth, 0.25f, 64.0f);
}

float Grid::CellsPerWidth(float cellsPerWidth, float occupancy) {
  // A box of width w in cells of edge u * w lies in about (1 + 1/u)^2 cells, and each cell holds
  // about d * (u + 1)^2 entries, d being the crowding. The cost of a box, its entries times a
  // fixed part plus the entries of their cells, is least where d (u + 1)^2 (u - 1) meets the
  // ratio of the two parts.
  const float crowding = occupancy / ((cellsPerWidth + 1.0f) * (cellsPerWidth + 1.0f));
  float u = 0.0f;
  for (const float step : kCellsPerWidthSteps) {
    u = step;
    if (crowding * (u + 1.0f) * (u + 1.0f) * (u - 1.0f) >= kEntryOverPairTest) break;
  }
  return u;
}

float Grid::MeasureCell(const std::vector<GridBox>& boxes) const {
  float widths = 0.0f;
  for (const GridBox& box : boxes) {
    const float width = std::max(box.max.x - box.min.x, box.max.z - box.min.z);
    widths += width < kMaxMeasuredWidth ? width : kMaxMeasuredWidth;
  }
  return CellFromWidth(widths / static_cast<float>(boxes.size()));
}

bool Grid::Oversized(const Cells& c) const {
  return (int64_t{c.x1} - c.x0 + 1) * (int64_t{c.z1} - c.z0 + 1) > kMaxCellsPerBox;
}

inline uint32_t Grid::CellKey(int32_t cx, int32_t cz) {
  return (static_cast<uint32_t>(cx) & 0x7fffu) | (static_cast<uint32_t>(cz) & 0x7fffu) << 15;
}

inline uint32_t Grid::Bucket(uint32_t cellKey) const {
  return (cellKey * 0x9E3779B1u) >> shift_;
}

void Grid::Build(const std::vector<GridBox>& boxes) {
  boxes_ = &boxes;
  const size_t count = boxes.size();
  if (count == 0) {
    cells_.clear();
    oversized_.clear();
    aside_.clear();
    sorted_.clear();
    sharedCount_ = 0;
    shift_ = 31;
    bucketEnd_.assign(3, 0);
    return;
  }
  // The first build measures its own boxes; later ones reuse the last measure, which saves a
  // pass and changes little from one step to the next.
  if (nextCell_ == 0.0f) nextCell_ = MeasureCell(boxes);
  cell_ = nextCell_;
  inverse_ = 1.0f / cell_;

  // Count the cells each box covers; boxes that cover too many are kept aside.
  cells_.resize(count);
  oversized_.resize(count);
  aside_.clear();
  size_t entries = 0;
  float widths = 0.0f;
  for (uint32_t i = 0; i < count; ++i) {
    const GridBox& box = boxes[i];
    const float width = std::max(box.max.x - box.min.x, box.max.z - box.min.z);
    widths += width < kMaxMeasuredWidth ? width : kMaxMeasuredWidth;  // NaN counts as the limit
    const Cells c = CellsOf(box.min, box.max);
    cells_[i] = c;
    const int64_t covered = (int64_t{c.x1} - c.x0 + 1) * (int64_t{c.z1} - c.z0 + 1);
    oversized_[i] = covered > kMaxCellsPerBox;
    if (oversized_[i])
      aside_.push_back(i);
    else
      entries += static_cast<size_t>(covered);
  }
  const float meanWidth = widths / static_cast<float>(count);

  // Counting sort of (cell, box) entries by bucket; the stable scatter keeps each bucket's boxes
  // in added order and leaves each bucket's start at its end.
  uint32_t buckets = 16;
  shift_ = 28;
  while (buckets < entries && shift_ > 1) {
    buckets *= 2;
    --shift_;
  }
  bucketEnd_.assign(buckets + 1, 0);
  for (uint32_t i = 0; i < count; ++i) {
    if (oversized_[i]) continue;
    const Cells& c = cells_[i];
    for (int32_t cz = c.z0; cz <= c.z1; ++cz)
      for (int32_t cx = c.x0; cx <= c.x1; ++cx) ++bucketEnd_[Bucket(CellKey(cx, cz)) + 1];
  }
  // Only buckets with two entries or more hold pairs to test: the pair search visits just those.
  if (shared_.size() < buckets) shared_.resize(buckets);  // never shrunk: no clearing each step
  sharedCount_ = 0;
  uint32_t occupied = 0;
  for (uint32_t b = 0; b < buckets; ++b) {
    shared_[sharedCount_] = b;
    sharedCount_ += bucketEnd_[b + 1] >= 2;
    occupied += bucketEnd_[b + 1] >= 1;
    bucketEnd_[b + 1] += bucketEnd_[b];
  }
  if (occupied > 0)
    cellsPerWidth_ =
        CellsPerWidth(cellsPerWidth_, static_cast<float>(entries) / static_cast<float>(occupied));
  nextCell_ = CellFromWidth(meanWidth);
  sorted_.resize(entries);
  for (uint32_t i = 0; i < count; ++i) {
    if (oversized_[i]) continue;
    const Cells& c = cells_[i];
    for (int32_t cz = c.z0; cz <= c.z1; ++cz)
      for (int32_t cx = c.x0; cx <= c.x1; ++cx) {
        const uint32_t key = CellKey(cx, cz);
        sorted_[bucketEnd_[Bucket(key)]++] =
            Entry{key | (cx == c.x0 ? kLowestColumn : 0) | (cz == c.z0 ? kLowestRow : 0), i};
      }
  }
}

bool Grid::PairedHere(const Entry& p, const Entry& q) {
  // In one cell, the lower corner of the common area lies in it when it is in the lowest column
  // of one box and in the lowest row of one box.
  const uint32_t either = p.cell | q.cell;
  const bool sameCell = ((p.cell ^ q.cell) & kCellBits) == 0;  // not another cell in the same bucket
  return sameCell & ((either & kLowestColumn) != 0) & ((either & kLowestRow) != 0);
}

void Grid::SelfPairs(std::vector<GridPair>& out) const {
  const std::vector<GridBox>& boxes = *boxes_;
  for (size_t k = 0; k < sharedCount_; ++k) {
    const uint32_t b = shared_[k];
    const uint32_t begin = b == 0 ? 0 : bucketEnd_[b - 1], end = bucketEnd_[b];
    for (uint32_t i = begin; i + 1 < end; ++i) {
      const GridBox& p = boxes[sorted_[i].box];
      for (uint32_t j = i + 1; j < end; ++j) {
        // Both tests at once, without a short cut: each alone would be guessed wrong about as
        // often as right, while the pairs that count are few.
        const GridBox& q = boxes[sorted_[j].box];
        if (static_cast<int>(PairedHere(sorted_[i], sorted_[j])) & static_cast<int>(Touch(p, q)))
          out.push_back(Ordered(p.id, q.id));
      }
    }
  }
  for (uint32_t o : aside_)
    for (uint32_t k = 0; k < boxes.size(); ++k) {
      if (k == o || (oversized_[k] && k < o)) continue;
      if (Touch(boxes[o], boxes[k])) out.push_back(Ordered(boxes[o].id, boxes[k].id));
    }
}

void Grid::Query(const GridBox& box, std::vector<GridPair>& out) const {
  if (!boxes_) return;
  const std::vector<GridBox>& boxes = *boxes_;
  const Cells c = CellsOf(box.min, box.max);
  if (Oversized(c)) {
    for (const GridBox& other : boxes)
      if (Touch(box, other)) out.push_back(Ordered(box.id, other.id));
    return;
  }
  for (int32_t cz = c.z0; cz <= c.z1; ++cz)
    for (int32_t cx = c.x0; cx <= c.x1; ++cx) {
      const uint32_t key = CellKey(cx, cz);
      const uint32_t b = Bucket(key);
      const bool lowestColumn = cx == c.x0, lowestRow = cz == c.z0;
      const uint32_t end = bucketEnd_[b];
      for (uint32_t i = b == 0 ? 0 : bucketEnd_[b - 1]; i < end; ++i) {
        const Entry& e = sorted_[i];
        if ((e.cell & kCellBits) != key || !Touch(box, boxes[e.box])) continue;
        if (!(lowestColumn || (e.cell & kLowestColumn)) || !(lowestRow || (e.cell & kLowestRow))) continue;
        out.push_back(Ordered(box.id, boxes[e.box].id));
      }
    }
  for (uint32_t o : aside_)
    if (Touch(box, boxes[o])) out.push_back(Ordered(box.id, boxes[o].id));
}

}  // namespace engine
