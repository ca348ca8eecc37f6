// The headless run: boot, press play, drive, and sum up what happened.
#include "app/run/headless_run.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/run/headless_frames.h"
#include "app/run/input_recorder.h"
#include "content/LevelLibrary.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/math/random.h"
#include "engine/prefs/preferences.h"
#include "game/core/GameManager.h"
#include "game/core/StoredValues.h"
#include "game/vehicle/FuelBar.h"

namespace app {

namespace {

// After the level ends the run goes on a little, so that coins in flight land and are counted.
constexpr double kSettleSeconds = 1.0;

}  // namespace

// The callback passes through three stages: waiting for play to begin, playing, and settling after
// the end. The result stays "timeout" unless Completed or GameOver is seen while playing.
RunSummary RunHeadless(engine::Engine& engine, const RunOptions& options) {
  // Seeded before the scene loads, so that random draws made while loading repeat with the seed
  // too.
  engine::Random::Seed(options.seed);
  Bot bot(engine, options.bot);
  engine.input().SetSource(options.recorder ? &options.recorder->Wrap(bot) : &bot);
  engine.scenes().LoadScene(content::kLoadingSceneIndex);
  const double startTime = engine.time().time();

  RunSummary summary;
  summary.seed = options.seed;
  summary.result = "timeout";
  double endedAt = -1.0;
  bool played = false;
  RunHeadlessFrames(engine, HeadlessFrames(options.maxSeconds), [&] {
    // Paused frames are left out of the summary but still use up the frame limit, so a paused run
    // ends as well.
    if (!engine.paused()) ++summary.frames;
    if (options.afterFrame) options.afterFrame(engine.time().deltaTime());
    const game::GameState state = game::GameManager::gameState;
    if (game::GameManager::IsPlaying() && !played) {
      played = true;
      summary.level = game::GameManager::Level;
    }
    // Before play this is always true, so the run goes on and an end state left from earlier is
    // not taken for this run's result. After the end it holds until the settle time is over: a
    // level ended at 42.0 s runs on to 43.0 s.
    if (!played || endedAt >= 0.0)
      return !(endedAt >= 0.0 && engine.time().time() - endedAt >= kSettleSeconds);
    if (state == game::GameState::Completed) summary.result = "completed";
    if (state == game::GameState::GameOver) summary.result = "game_over";
    if (summary.result != "timeout") {
      // Read at the moment the level ends, so the settling frames cannot change it.
      summary.fuelLeft = FuelLeft(engine);
      endedAt = engine.time().time();
    }
    return true;
  });
  // Stopped in mid-level: the callback saw no end and so has not read the fuel.
  if (summary.result == "timeout" && played) summary.fuelLeft = FuelLeft(engine);
  if (!played) {
    // The drive never began: the tank is still full.
    summary.level = game::GameManager::Level;
    summary.fuelLeft = game::FuelBar::kFull;
  }

  summary.nextLevel = game::ReadStoredInt(engine.prefs(), "Level");
  summary.coinTotal = game::ReadStoredInt(engine.prefs(), "Coin");
  if (game::GameManager* manager = SceneManager(engine)) summary.coinsCollected = manager->InGameCoin;
  summary.zombiesKilled = CountDeadZombies(engine);
  summary.simSeconds = engine.time().time() - startTime;
  // The bot is a local of this function, so the engine must let go of it before the return.
  engine.input().SetSource(nullptr);
  return summary;
}

// The arguments fill the placeholders by position, so a new field needs the same place in both
// lists.
std::string RunSummary::ToLine() const {
  return fmt::format(
      "result={} level={} next_level={} coins_collected={} coin_total={} zombies_killed={} fuel_left={:.3f} "
      "sim_seconds={:.2f} frames={} seed={} saved={}",
      result, level, nextLevel, coinsCollected, coinTotal, zombiesKilled, fuelLeft, simSeconds, frames, seed,
      saved);
}

std::string RunSummary::ToJson() const {
  // An ordered object keeps the keys as listed here; a plain json object would sort them by name.
  nlohmann::ordered_json json = {
      {"result", result},
      {"level", level},
      {"next_level", nextLevel},
      {"coins_collected", coinsCollected},
      {"coin_total", coinTotal},
      {"zombies_killed", zombiesKilled},
      {"fuel_left", std::round(fuelLeft * 1000.0f) / 1000.0f},
      {"sim_seconds", std::round(simSeconds * 100.0) / 100.0},
      {"frames", frames},
      {"seed", seed},
      {"saved", saved},
  };
  return json.dump();
}

}  // namespace app
