// One headless run of the game with the bot, from the loading scene to a finished level.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/run/bot.h"
#include "app/run/game_readings.h"
#include "app/run/headless_frames.h"

namespace engine {
class Engine;
}

namespace app {

class InputRecorder;

struct RunOptions {
  BotKind bot = BotKind::Steer;
  uint32_t seed = 1;
  float maxSeconds = 300.0f;
  /// Called after every frame with its deltaTime (the sound of a run that has it).
  std::function<void(float seconds)> afterFrame;
  /// Records the bot's input when set (its file already open).
  InputRecorder* recorder = nullptr;
};

struct RunSummary {
  std::string result;  // "completed", "game_over" or "timeout"
  int level = 0;
  int nextLevel = 0;
  int coinsCollected = 0;
  int coinTotal = 0;
  int zombiesKilled = 0;
  float fuelLeft = 0.0f;
  /// Of this run alone, on an engine that may have run before.
  double simSeconds = 0.0;
  /// Frames played; paused frames do not count.
  uint64_t frames = 0;
  uint32_t seed = 0;
  /// False when the progress could not be stored (a full disk, a data folder in use).
  bool saved = true;

  std::string ToLine() const;
  std::string ToJson() const;
};

/// Boots the loading scene on `engine` (whose scenes are registered and whose store is set),
/// presses play through the UI and drives until the level ends or the time runs out.
RunSummary RunHeadless(engine::Engine& engine, const RunOptions& options);

}  // namespace app
