// The grid. Each box is listed in every cell it covers; cells hash into buckets that a counting
// sort groups together. A pair is reported only from the cell holding the lower corner of the two
// boxes' common area, so boxes that share several cells are paired once.
#include "engine/physics/broadphase.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// The cell edge over the boxes' mean width: a box lies in one or two cells. Larger cells list
// each box in fewer cells but test more pairs in each.
constexpr float kCellsPerWidth = 4.0f;
constexpr float kMinCell = 0.25f;
constexpr float kMaxCell = 32.0f;
// Boxes that would be listed in more cells than this are tested against every box instead.
constexpr int64_t kMaxCellsPerBox = 64;
constexpr float kCoordinateLimit = 1e9f;

int32_t CellOf(float coordinate, float inverseCell) {
  // Written so that NaN lands on the lower limit instead of an undefined conversion.
  float x = coordinate * inverseCell;
  x = x > -kCoordinateLimit ? x : -kCoordinateLimit;
  x = x < kCoordinateLimit ? x : kCoordinateLimit;
  const int32_t truncated = static_cast<int32_t>(x);  // rounds towards zero: one less below it
  return truncated - (x < static_cast<float>(truncated) ? 1 : 0);
}

bool Touch(const glm::vec3& aMin, const glm::vec3& aMax, const glm::vec3& bMin, const glm::vec3& bMax) {
  // All six at once: apart from the others, each is guessed wrong about as often as right.
  return (aMin.x <= bMax.x) & (bMin.x <= aMax.x) & (aMin.z <= bMax.z) & (bMin.z <= aMax.z) &
         (aMin.y <= bMax.y) & (bMin.y <= aMax.y);
}

Broadphase::Pair Ordered(uint32_t a, uint32_t b) {
  return a < b ? Broadphase::Pair{a, b} : Broadphase::Pair{b, a};
}

}  // namespace

inline Broadphase::Cells Broadphase::CellsOf(const Box& box) const {
  return {CellOf(box.min.x, inverseCell_), CellOf(box.min.z, inverseCell_), CellOf(box.max.x, inverseCell_),
          CellOf(box.max.z, inverseCell_)};
}

inline uint32_t Broadphase::Bucket(int32_t cx, int32_t cz) const {
  // Multiplicative hashing: neighbouring cells land far apart.
  const uint64_t key = (uint64_t{static_cast<uint32_t>(cx)} << 32) | static_cast<uint32_t>(cz);
  return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
}

void Broadphase::FindPairs(std::vector<Pair>& out) {
  Fill();
  PairsInBuckets(out);
  PairsOfWideBoxes(out);
}

void Broadphase::Fill() {
  entries_.clear();
  wide_.clear();
  cells_.resize(boxes_.size());
  // Counting sort of the entries by bucket, with about two buckets a box.
  uint32_t buckets = 16;
  shift_ = 60;
  while (buckets < 2 * boxes_.size() && shift_ > 32) {
    buckets *= 2;
    --shift_;
  }
  bucketStart_.assign(buckets + 1, 0);
  if (boxes_.empty()) return;
  const float meanWidth = widths_ / static_cast<float>(boxes_.size());
  inverseCell_ = 1.0f / std::clamp(kCellsPerWidth * meanWidth, kMinCell, kMaxCell);

  size_t listed = 0;
  for (uint32_t i = 0; i < boxes_.size(); ++i) {
    Cells& c = cells_[i];
    c = CellsOf(boxes_[i]);
    const int64_t covered = (int64_t{c.x1} - c.x0 + 1) * (int64_t{c.z1} - c.z0 + 1);
    if (covered > kMaxCellsPerBox) {
      wide_.push_back(i);
      c.x1 = c.x0 - 1;  // listed in no cell
      continue;
    }
    listed += static_cast<size_t>(covered);
    for (int32_t cz = c.z0; cz <= c.z1; ++cz)
      for (int32_t cx = c.x0; cx <= c.x1; ++cx) ++bucketStart_[Bucket(cx, cz)];
  }
  uint32_t sum = 0;  // in a register: a sum through memory waits on each store
  for (uint32_t& start : bucketStart_) sum += std::exchange(start, sum);
  next_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
  entries_.resize(listed);
  for (uint32_t i = 0; i < boxes_.size(); ++i) {
    const Cells& c = cells_[i];
    for (int32_t cz = c.z0; cz <= c.z1; ++cz)
      for (int32_t cx = c.x0; cx <= c.x1; ++cx) entries_[next_[Bucket(cx, cz)]++] = Entry{cx, cz, i};
  }
}

void Broadphase::PairsInBuckets(std::vector<Pair>& out) const {
  for (size_t b = 0; b + 1 < bucketStart_.size(); ++b) {
    const uint32_t begin = bucketStart_[b], end = bucketStart_[b + 1];
    for (uint32_t i = begin; i + 1 < end; ++i) {
      const Entry& p = entries_[i];
      const Box& a = boxes_[p.box];
      const Cells& ca = cells_[p.box];
      for (uint32_t j = i + 1; j < end; ++j) {
        const Entry& q = entries_[j];
        if (p.cx != q.cx || p.cz != q.cz) continue;  // another cell in the same bucket
        const Cells& cb = cells_[q.box];
        // The cell of the common area's lower corner.
        if (p.cx != std::max(ca.x0, cb.x0) || p.cz != std::max(ca.z0, cb.z0)) continue;
        const Box& other = boxes_[q.box];
        if (Touch(a.min, a.max, other.min, other.max)) out.push_back(Ordered(a.id, other.id));
      }
    }
  }
}

void Broadphase::PairsOfWideBoxes(std::vector<Pair>& out) const {
  for (const uint32_t w : wide_) {
    const Box& a = boxes_[w];
    for (uint32_t k = 0; k < boxes_.size(); ++k) {
      // Two wide boxes are paired by the first of them.
      if (k == w || (k < w && cells_[k].x1 < cells_[k].x0)) continue;
      const Box& b = boxes_[k];
      if (Touch(a.min, a.max, b.min, b.max)) out.push_back(Ordered(a.id, b.id));
    }
  }
}

}  // namespace engine
