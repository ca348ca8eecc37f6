// Memory in huge pages where the system has them: a pass over a few megabytes then needs a few TLB
// entries instead of one for each 4 KiB page. Elsewhere it is plain memory.
#pragma once

#include <cstddef>
#include <new>

namespace engine::huge_pages {

constexpr std::size_t kPageBytes = std::size_t{2} << 20;

/// `bytes` rounded up to whole huge pages.
constexpr std::size_t WholePages(std::size_t bytes) {
  return (bytes + kPageBytes - 1) / kPageBytes * kPageBytes;
}
/// Memory aligned to a huge page and advised for huge pages; `bytes` is a multiple of kPageBytes.
/// Throws std::bad_alloc when there is none. Give it back with Release.
void* Reserve(std::size_t bytes);
void Release(void* memory);

/// For the vectors of large arrays: those of a megabyte or more lie in huge pages, smaller ones
/// come from the heap.
template <typename T>
class LargeArrayAllocator {
 public:
  using value_type = T;

  LargeArrayAllocator() = default;
  template <typename U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) {}

  T* allocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (!Large(bytes)) return static_cast<T*>(::operator new (bytes, std::align_val_t{alignof(T)}));
    return static_cast<T*>(Reserve(WholePages(bytes)));
  }
  void deallocate(T* memory, std::size_t count) {
    const std::size_t bytes = count * sizeof(T);
    if (!Large(bytes)) return ::operator delete (memory, bytes, std::align_val_t{alignof(T)});
    Release(memory);
  }
  template <typename U>
  bool operator==(const LargeArrayAllocator<U>&) const {
    return true;
  }

 private:
  static bool Large(std::size_t bytes) { return bytes >= kPageBytes / 2; }
};

}  // namespace engine::huge_pages
