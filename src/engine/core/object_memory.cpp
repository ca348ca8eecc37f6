// Object memory: a pool of fixed-size blocks. Builds with the address sanitizer use the plain
// heap instead, so that a use after free is still caught.
#include "engine/core/object_memory.h"

#include <memory_resource>
#include <new>

namespace engine::object_memory {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

std::pmr::unsynchronized_pool_resource& Pool() {
  // Never destroyed: objects may be freed during static destruction.
  static auto* pool = new std::pmr::unsynchronized_pool_resource;
  return *pool;
}

}  // namespace

void* Allocate(std::size_t size) {
  if (!kPooled) return ::operator new(size);
  return Pool().allocate(size, alignof(std::max_align_t));
}

void Free(void* memory, std::size_t size) {
  if (!kPooled) return ::operator delete(memory, size);
  Pool().deallocate(memory, size, alignof(std::max_align_t));
}

}  // namespace engine::object_memory
