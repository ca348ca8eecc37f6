// Counts every heap allocation of the program, to show that a hot path makes none.
// Include it in exactly one file of a program: it replaces the global operator new and delete.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace test {

inline std::atomic<long> allocationCount{0};

/// Allocations since the program started; take differences around the code under test.
inline long Allocations() {
  return allocationCount.load();
}

}  // namespace test

// GCC cannot see that these replace the global pair together, and warns about free() on new'd memory.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++test::allocationCount;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
