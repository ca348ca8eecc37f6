// Object memory: blocks of every size are aligned, usable and apart, also past the first region.
#include "engine/core/object_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

struct Block {
  unsigned char* start;
  std::size_t size;
};

TEST(ObjectMemoryTest, BlocksAreAlignedUsableAndApartAcrossRegions) {
  // About 40 MiB of pooled blocks, more than one region holds, with a few blocks too large to pool.
  std::vector<Block> blocks;
  for (int i = 0; i < 2600; ++i) {
    const std::size_t size =
        i % 500 == 7 ? std::size_t{100} << 10 : 16000 + static_cast<std::size_t>(i % 3) * 8;
    auto* start = static_cast<unsigned char*>(object_memory::Allocate(size));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(start) % alignof(std::max_align_t), 0u) << "block " << i;
    std::memset(start, i & 0xff, size);
    blocks.push_back({start, size});
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const unsigned char mark = static_cast<unsigned char>(i & 0xff);
    EXPECT_EQ(blocks[i].start[0], mark) << "block " << i;
    EXPECT_EQ(blocks[i].start[blocks[i].size - 1], mark) << "block " << i;
  }
  std::vector<Block> byAddress = blocks;
  std::sort(byAddress.begin(), byAddress.end(),
            [](const Block& a, const Block& b) { return a.start < b.start; });
  for (std::size_t i = 1; i < byAddress.size(); ++i)
    EXPECT_LE(byAddress[i - 1].start + byAddress[i - 1].size, byAddress[i].start) << "blocks overlap";
  for (const Block& block : blocks) object_memory::Free(block.start, block.size);
}

}  // namespace
}  // namespace engine
