// Object memory: a pool of fixed-size blocks, carved from large regions in huge pages, so that a
// pass over thousands of objects misses the TLB far less. Builds with the address sanitizer use the
// plain heap instead, so that a use after free is still caught; so does WebAssembly, which has
// no huge pages (and whose C++ library has no memory resources).
#include "engine/core/object_memory.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__EMSCRIPTEN__)

namespace engine::object_memory {

void* Allocate(std::size_t size) {
  return ::operator new(size);
}

void Free(void* memory, std::size_t size) {
  ::operator delete(memory, size);
}

}  // namespace engine::object_memory

#else

#include <algorithm>
#include <cstdint>
#include <memory_resource>

#include "engine/core/huge_pages.h"

namespace engine::object_memory {

namespace {

constexpr std::size_t kRegion = std::size_t{32} << 20;  // address space only, until touched
// Larger objects come from the heap: the pool hands blocks up to this size back to its regions
// only when it is released, which it never is.
constexpr std::size_t kLargestPooled = std::size_t{64} << 10;

std::size_t RoundUp(std::size_t value, std::size_t multiple) {
  return (value + multiple - 1) / multiple * multiple;
}

// The pool's chunks, one after the other in huge-page regions. Chunks are never given back: the
// pool keeps them for the whole run.
class HugePageRegions : public std::pmr::memory_resource {
 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    std::uintptr_t start = RoundUp(next_, alignment);
    if (next_ == 0 || start + bytes > end_) {
      const std::size_t size = huge_pages::WholePages(std::max(kRegion, bytes + alignment));
      next_ = reinterpret_cast<std::uintptr_t>(huge_pages::Reserve(size));
      end_ = next_ + size;
      start = RoundUp(next_, alignment);
    }
    next_ = start + bytes;
    return reinterpret_cast<void*>(start);
  }
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  std::uintptr_t next_ = 0;
  std::uintptr_t end_ = 0;
};

std::pmr::unsynchronized_pool_resource& Pool() {
  // Never destroyed: objects may be freed during static destruction.
  static auto* regions = new HugePageRegions;
  static auto* pool =
      new std::pmr::unsynchronized_pool_resource(std::pmr::pool_options{0, kLargestPooled}, regions);
  return *pool;
}

}  // namespace

void* Allocate(std::size_t size) {
  if (size > kLargestPooled) return ::operator new(size);
  return Pool().allocate(size, alignof(std::max_align_t));
}

void Free(void* memory, std::size_t size) {
  if (size > kLargestPooled) return ::operator delete(memory, size);
  Pool().deallocate(memory, size, alignof(std::max_align_t));
}

}  // namespace engine::object_memory

#endif
