// Loads libasound the way SDL does (by name, at run time) to set its error handler; without the
// library there is nothing to quiet.
#include "backend/sdl/alsa_quiet.h"

#include <dlfcn.h>

namespace backend {

namespace {

// The library's snd_lib_error_handler_t.
void DropMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaMessages() {
  static bool done = false;
  if (done) return;
  done = true;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  // Kept loaded: the handler lives in it, and SDL opens the same copy.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&DropMessage);
}

}  // namespace backend
