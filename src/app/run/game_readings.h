// What the app reads of a running game: its manager, the fuel left, the zombies down.
#pragma once

namespace engine {
class Engine;
}
namespace game {
class GameManager;
}

namespace app {

/// The scene's game manager, or nullptr while the game scene is not loaded (asking for the
/// singleton then would make an empty one).
game::GameManager* SceneManager(engine::Engine& engine);
/// The fuel gauge's fill (0..1), 0 without a game scene.
float FuelLeft(engine::Engine& engine);
/// Zombies of the scene that are dead.
int CountDeadZombies(engine::Engine& engine);

}  // namespace app
