// The end of a session (the window closed, a headless run done): the scene is unloaded with its
// teardown callbacks, so that a coin count or a pay-out still under way is stored, and the store
// is written.
#pragma once

namespace engine {
class Engine;
}

namespace app {

void EndSession(engine::Engine& engine);

}  // namespace app
