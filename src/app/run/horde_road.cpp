// The horde road: its zombies, its scenery and its length.
#include "app/run/horde_road.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "content/LevelTemplates.h"
#include "content/Scenes.h"
#include "content/UiLayout.h"
#include "content/ZombieTemplates.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/math/random.h"
#include "game/core/StoredValues.h"
#include "game/levels/LevelManager.h"

namespace app {

namespace {

constexpr float kBaseSpeed = game::StoredDefault<float>(game::Data::CarSpeed);
constexpr float kFirstZombie = 30.0f;
// Past what the car covers in the run: it never reaches the finish.
constexpr float kRoadMargin = 150.0f;
constexpr float kSceneryEvery = 18.0f;
// Spreading N zombies over this much road keeps about N awake in view (measured: the car wakes
// them 100 units ahead, those it runs down or shoots lie in view a while, and a denser horde slows
// the car, so that the count is not simply the road ahead over the spacing).
constexpr float kRoadInView = 120.0f;

}  // namespace

float HordeRoadLength(const HordeBenchSetup& setup) {
  const float drive = kBaseSpeed * std::max(setup.seconds, 0.0f) + kRoadMargin;
  return std::max(kFirstZombie + setup.spacing * static_cast<float>(setup.zombies), drive);
}

game::LevelData HordeLevel(const HordeBenchSetup& setup) {
  game::LevelData level;
  level.name = "Horde bench";
  level.length = HordeRoadLength(setup);
  level.finishZ = level.length - 10.0f;
  engine::Random::Seed(setup.seed);
  const float spread = level.length - kFirstZombie - 20.0f;
  for (int i = 0; i < setup.zombies; ++i) {
    game::LevelZombie zombie;
    zombie.x = engine::Random::Range(level.restraint[0] + 0.5f, level.restraint[1] - 0.5f);
    zombie.z = kFirstZombie + engine::Random::Value() * spread;
    zombie.look = i % content::ZombieLookCount();
    level.zombies.push_back(zombie);
  }
  const char* kinds[] = {"tree", "rock", "lamp", "wreck"};
  int k = 0;
  for (float z = 10.0f; z < level.length; z += kSceneryEvery, ++k)
    level.decoration.push_back({kinds[k % 4], (k % 2 == 0 ? 1.0f : -1.0f) * 9.0f, z});
  return level;
}

HordeBenchSetup HordeRoadInView(int zombiesInView, float seconds, uint32_t seed) {
  HordeBenchSetup setup;
  setup.seed = seed;
  setup.seconds = seconds;
  setup.spacing = kRoadInView / static_cast<float>(std::max(zombiesInView, 1));
  // Enough for the road the run needs (HordeLevel makes it at least that long).
  const float road = 15.0f * seconds + 150.0f;
  setup.zombies = static_cast<int>(std::ceil(road / setup.spacing));
  return setup;
}

void PlayHordeRoad(engine::Engine& engine, const game::LevelData& level) {
  engine.scenes().Register(
      content::kGameSceneIndex,
      {"Game", [] { return std::vector<std::function<void()>>{content::PrepareUiSprites}; },
       [level](engine::Scene& scene) {
         content::BuildGameScene(scene);
         auto* levels = scene.FindObjectOfType<game::LevelManager>(true);
         levels->levels = {content::LevelTemplate(level)};
       }});
}

}  // namespace app
