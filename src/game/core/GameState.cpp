// Names of the game states, for logs and summaries.
#include "game/core/GameState.h"

namespace game {

const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::Start:
      return "Start";
    case GameState::Play:
      return "Play";
    case GameState::GameOver:
      return "GameOver";
    case GameState::Completed:
      return "Completed";
    case GameState::Replay:
      return "Replay";
    case GameState::Pause:
      return "Pause";
    case GameState::Finishing:
      return "Finishing";
  }
  return "?";
}

}  // namespace game
