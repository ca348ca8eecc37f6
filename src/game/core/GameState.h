// The game's states.
#pragma once

namespace game {

enum class GameState {
  Start = 0,
  Play = 1,
  GameOver = 2,
  Completed = 3,
  Replay = 4,
  Pause = 5,
  Finishing = 6
};

const char* GameStateName(GameState state);

}  // namespace game
