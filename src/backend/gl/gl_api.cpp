// Loading the GL entry points by name.
#include "backend/gl/gl_api.h"

namespace backend {

GlApi gl;

bool LoadGl(GlProcLoader loader, std::string* missing) {
  std::string first;
  for (const GlApi::Entry& entry : gl.entries) {
    void* proc = loader(entry.name);
    entry.store(entry.function, proc);
    if (!proc && first.empty()) first = entry.name;
  }
  if (missing) *missing = first;
  return first.empty();
}

}  // namespace backend
