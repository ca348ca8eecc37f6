// The horde benchmark's world: its level, its store, and its boot into play.
#include "app/bench/horde_bench.h"

#include <algorithm>
#include <cmath>

#include "app/run/headless_run.h"
#include "content/LevelTemplates.h"
#include "content/Scenes.h"
#include "content/UiLayout.h"
#include "content/ZombieTemplates.h"
#include "engine/core/scene.h"
#include "engine/math/random.h"
#include "game/core/GameManager.h"
#include "game/core/StoredValues.h"
#include "game/levels/LevelManager.h"
#include "game/vehicle/CarController.h"
#include "game/zombies/Zombie.h"

namespace app {

namespace {

constexpr float kBaseSpeed = game::StoredDefault<float>(game::Data::CarSpeed);
constexpr float kFirstZombie = 30.0f;
// Past what the car covers in the run: it never reaches the finish.
constexpr float kRoadMargin = 150.0f;
constexpr float kSceneryEvery = 18.0f;
constexpr double kMaxBootSeconds = 60.0;

/// The road's length: past every zombie, and past where the car gets.
float RoadLength(const HordeBenchSetup& setup) {
  const float drive = kBaseSpeed * std::max(setup.seconds, 0.0f) + kRoadMargin;
  return std::max(kFirstZombie + setup.spacing * static_cast<float>(setup.zombies), drive);
}

}  // namespace

double HordeBenchBytes(const HordeBenchSetup& setup) {
  constexpr double kBase = 11.0 * 1024 * 1024, kPerZombie = 15.0 * 1024, kPerUnitOfRoad = 0.2 * 1024;
  return kBase + kPerZombie * std::max(setup.zombies, 0) + kPerUnitOfRoad * RoadLength(setup);
}

int MaxHordeBenchZombies(HordeBenchSetup setup) {
  int low = 0, high = 1 << 30;  // HordeBenchBytes grows with the zombies
  while (low < high) {
    setup.zombies = low + (high - low + 1) / 2;
    if (HordeBenchBytes(setup) <= kMaxHordeBenchBytes)
      low = setup.zombies;
    else
      high = setup.zombies - 1;
  }
  return low;
}

game::LevelData HordeLevel(const HordeBenchSetup& setup) {
  game::LevelData level;
  level.name = "Horde bench";
  level.length = RoadLength(setup);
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

HordeBench::HordeBench(const HordeBenchSetup& setup) : setup_(setup) {
  game::GameManager::ResetForTests();
  // Both guns, and a tank that never empties: the run lasts as long as asked.
  prefs_.SetInt("GunIdx", 1);
  prefs_.SetFloat("FuelSpeed", 0.0f);
  engine_ = std::make_unique<engine::Engine>();
  engine_->SetPrefs(&prefs_);
  content::RegisterScenes(*engine_);
  bot_ = std::make_unique<Bot>(*engine_, BotKind::Steer);
  if (setup.level > 0) {
    prefs_.SetInt("Level", setup.level);
    return;
  }
  const game::LevelData level = HordeLevel(setup);
  engine_->scenes().Register(
      content::kGameSceneIndex,
      {"Game", [] { return std::vector<std::function<void()>>{content::PrepareUiSprites}; },
       [level](engine::Scene& scene) {
         content::BuildGameScene(scene);
         auto* levels = scene.FindObjectOfType<game::LevelManager>(true);
         levels->levels = {content::LevelTemplate(level)};
       }});
}

HordeBench::~HordeBench() {
  engine_->input().SetSource(nullptr);
}

bool HordeBench::Begin() {
  engine::Random::Seed(setup_.seed);
  engine_->input().SetSource(bot_.get());
  engine_->scenes().LoadScene(content::kLoadingSceneIndex);
  RunHeadlessFrames(*engine_, HeadlessFrames(kMaxBootSeconds),
                    [] { return !game::GameManager::IsPlaying(); });
  return game::GameManager::IsPlaying();
}

void HordeBench::Step() {
  RunHeadlessFrames(*engine_, 1);
}

bool HordeBench::Playing() const {
  return game::GameManager::IsPlaying();
}

int HordeBench::ZombiesKilled() {
  int dead = 0;
  for (auto* zombie : engine_->scene().FindObjectsOfType<game::Zombie>(true))
    if (zombie->isDead) ++dead;
  return dead;
}

int HordeBench::ZombiesAwake() {
  return static_cast<int>(engine_->scene().FindObjectsOfType<game::Zombie>(false).size());
}

float HordeBench::CarZ() {
  return game::CarController::Instance().transform().position().z;
}

}  // namespace app
