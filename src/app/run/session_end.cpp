// Ending a session: an orderly unload before the engine goes.
#include "app/run/session_end.h"

#include "engine/core/engine.h"
#include "engine/prefs/preferences.h"

namespace app {

void EndSession(engine::Engine& engine) {
  // The engine's own teardown frees objects without callbacks; this unload runs them.
  engine.scene().UnloadAll();
  engine.prefs().FlushIfDirty();
}

}  // namespace app
