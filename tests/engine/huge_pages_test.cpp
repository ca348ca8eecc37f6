// Large arrays: a vector keeps its elements while it moves between the heap and huge pages.
#include "engine/core/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

using LargeVector = std::vector<uint64_t, huge_pages::LargeArrayAllocator<uint64_t>>;

size_t Mismatches(const LargeVector& values) {
  size_t wrong = 0;
  for (size_t i = 0; i < values.size(); ++i) wrong += values[i] != i * 7;
  return wrong;
}

TEST(HugePagesTest, AVectorKeepsItsElementsGrowingPastAMegabyteAndShrinkingBack) {
  LargeVector values;
  for (uint64_t i = 0; i < 600000; ++i) values.push_back(i * 7);  // 4.8 MB, from the heap at first
  EXPECT_EQ(Mismatches(values), 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(values.data()) % huge_pages::kPageBytes, 0u)
      << "a large array starts on a huge page";
  values.resize(1000);
  values.shrink_to_fit();  // back to the heap
  EXPECT_EQ(values.size(), 1000u);
  EXPECT_EQ(Mismatches(values), 0u);
}

}  // namespace
}  // namespace engine
