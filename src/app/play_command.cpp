// Playing: for now a headless boot of the game scene that reports what happens.
#include "app/play_command.h"

#include <cmath>
#include <cstdio>

#include "app/app_context.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/math/random.h"
#include "game/core/GameManager.h"

namespace app {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
}

CLI::App& AddPlayCommand(CLI::App& parent, PlayOptions& options) {
  CLI::App* play = parent.add_subcommand("play", "Play the game (headless when there is no display)");
  play->add_flag("--headless", options.headless, "Run without a window");
  play->add_flag("--json", options.json, "Print the summary as one JSON object");
  play->add_option("--seed", options.seed, "Seed of the shared random generator");
  play->add_option("--max-seconds", options.maxSeconds, "Stop after this much simulated time")
      ->check(CLI::PositiveNumber);
  return *play;
}

int RunPlay(const std::string& dataDir, const PlayOptions& options) {
  AppContext context = OpenAppContext(dataDir);
  engine::Random::Seed(options.seed);
  engine::Engine engine;
  engine.SetPrefs(context.prefs.get());
  content::RegisterScenes(engine);
  engine.scenes().LoadScene(content::kGameSceneIndex);

  game::GameState last = game::GameState::Pause;  // never entered, so the first state prints
  std::printf("booting the game scene headless (seed %u)\n", options.seed);
  const int frames = static_cast<int>(std::lround(options.maxSeconds / kFrameTime));
  for (int frame = 0; frame < frames; ++frame) {
    engine.Frame(kFrameTime);
    if (game::GameManager::gameState != last) {
      last = game::GameManager::gameState;
      std::printf("frame %llu: state %s\n", static_cast<unsigned long long>(engine.time().frameCount()),
                  game::GameStateName(last));
    }
    if (frame == 0)
      std::printf("scene '%s' loaded: %zu objects, level %d, %d coins\n",
                  engine.scenes().activeName().c_str(), engine.scene().ObjectCount(),
                  game::GameManager::Level, game::GameManager::Coin);
  }
  std::printf("ran %llu frames (%.1f s simulated); levels can't be driven yet\n",
              static_cast<unsigned long long>(engine.time().frameCount()), engine.time().time());
  return 0;
}

}  // namespace app
