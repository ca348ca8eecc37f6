// The UI panels that the panel manager switches.
#pragma once

namespace game {

enum class Panels { HomePanel = 0, HUDPanel = 1, LevelCompletePanel = 2, GameOverPanel = 3, ChestPanel = 4 };

}  // namespace game
