// The horde benchmark's world: its level, its store, and its boot into play.
#include "app/bench/horde_bench.h"

#include <algorithm>
#include <cmath>

#include "app/run/headless_run.h"
#include "content/Scenes.h"
#include "engine/core/scene.h"
#include "engine/math/random.h"
#include "game/core/GameManager.h"
#include "game/vehicle/CarController.h"
#include "game/zombies/Zombie.h"

namespace app {

namespace {

// Sets up a game driven by a bot and advances it frame by frame without a display. The constructor
// prepares the store, engine, scenes and bot; Begin seeds the random numbers, attaches the bot and
// runs the boot, and has to come before Step and the counters that look into the scene. The memory
// estimate is separate and lets a caller limit the zombies beforehand.
constexpr double kMaxBootSeconds = 60.0;

}  // namespace

double HordeBenchBytes(const HordeBenchSetup& setup) {
  constexpr double kBase = 11.0 * 1024 * 1024, kPerZombie = 15.0 * 1024, kPerUnitOfRoad = 0.2 * 1024;
  return kBase + kPerZombie * std::max(setup.zombies, 0) + kPerUnitOfRoad * HordeRoadLength(setup);
}

int MaxHordeBenchZombies(HordeBenchSetup setup) {
  int low = 0, high = 1 << 30;  // HordeBenchBytes grows with the zombies
  while (low < high) {
    // Rounds the middle up: with low 5 and high 6 it tries 6, whereas rounding down would try 5
    // again and never end.
    setup.zombies = low + (high - low + 1) / 2;
    if (HordeBenchBytes(setup) <= kMaxHordeBenchBytes)
      low = setup.zombies;
    else
      high = setup.zombies - 1;
  }
  return low;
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
  // A positive level is read from the store at boot; otherwise a horde road built from the setup
  // is handed to the engine.
  if (setup.level > 0) {
    prefs_.SetInt("Level", setup.level);
    return;
  }
  PlayHordeRoad(*engine_, HordeLevel(setup));
}

HordeBench::~HordeBench() {
  // Members are destroyed in reverse order, the bot before the engine, so the input must let go of
  // the bot first.
  engine_->input().SetSource(nullptr);
}

bool HordeBench::Begin() {
  // Seeded before the scene loads, so random draws made during the boot repeat as well.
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
