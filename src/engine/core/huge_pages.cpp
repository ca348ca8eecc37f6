// Huge pages: aligned memory with the kernel's hint.
#include "engine/core/huge_pages.h"

#include <sys/mman.h>

#include <cstdlib>

namespace engine::huge_pages {

void* Reserve(std::size_t bytes) {
  void* memory = std::aligned_alloc(kPageBytes, bytes);
  if (!memory) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(memory, bytes, MADV_HUGEPAGE);  // a hint: without huge pages it stays plain memory
#endif
  return memory;
}

void Release(void* memory) {
  std::free(memory);
}

}  // namespace engine::huge_pages
