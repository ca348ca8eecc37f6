// Memory for game objects and components. Blocks of one size are handed out from shared chunks
// in huge pages, so the objects of a scene lie close together and a pass over thousands of them
// touches fewer cache lines and pages than blocks spread over the whole heap. Main thread only.
#pragma once

#include <cstddef>

namespace engine::object_memory {

void* Allocate(std::size_t size);
void Free(void* memory, std::size_t size);

}  // namespace engine::object_memory
