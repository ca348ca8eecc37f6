// The game's state, hashed and summed up.
#include "app/replay/state_hash.h"

#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <type_traits>

#include "app/run/game_readings.h"
#include "engine/core/engine.h"
#include "engine/math/random.h"
#include "engine/prefs/preferences.h"
#include "game/core/GameManager.h"
#include "game/core/StoredValues.h"
#include "game/levels/LevelManager.h"
#include "game/vehicle/CarController.h"
#include "game/zombies/Zombie.h"

namespace app {

namespace {

/// FNV-1a over the bytes of plain values.
class Hasher {
 public:
  template <typename T>
  Hasher& Add(const T& value) {
    // The bytes are copied raw, so padding inside a struct would be hashed too; callers pass
    // single scalars instead. Equality is by bits: 0.0 and -0.0 hash differently.
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    // Xor first, then multiply, with unsigned overflow wrapping modulo 2^64. Each step depends on
    // the one before, so the same values added in another order give another hash.
    for (unsigned char byte : bytes) hash_ = (hash_ ^ byte) * 0x100000001b3ull;
    return *this;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Goes component by component, so the result does not depend on how the vector and quaternion lay
// out their members.
void AddPlace(Hasher& hasher, const engine::Transform& transform) {
  const glm::vec3 position = transform.position();
  const glm::quat rotation = transform.rotation();
  hasher.Add(position.x).Add(position.y).Add(position.z);
  hasher.Add(rotation.x).Add(rotation.y).Add(rotation.z).Add(rotation.w);
}

}  // namespace

// The order and the types of the values added are part of the result. Changing either makes hashes
// in existing recordings stop matching, even when the game plays the same.
uint64_t HashGameState(engine::Engine& engine, uint64_t drawsAtStart) {
  using game::GameManager;
  Hasher hasher;
  // The draws count relative to the run's start, so earlier draws in the process do not matter:
  // 1200 now with 200 at the start adds 1000.
  hasher.Add(engine.time().time()).Add(engine::Random::Draws() - drawsAtStart);
  // Not the scene's object count: a picture's new part would change it without changing the game.
  hasher.Add(engine.scenes().activeIndex()).Add(engine.scenes().loadCount());
  hasher.Add(GameManager::gameState).Add(GameManager::Level).Add(GameManager::Coin);
  hasher.Add(GameManager::FuelTankIdx).Add(GameManager::GunIdx).Add(GameManager::ArmorIdx);
  hasher.Add(GameManager::TransmissionIdx).Add(GameManager::FuelSpeed);
  hasher.Add(GameManager::ArmorZombie).Add(GameManager::ArmorObstacle);
  if (GameManager* manager = SceneManager(engine))
    hasher.Add(manager->InGameCoin).Add(manager->CarSpeed).Add(FuelLeft(engine));
  // With no car in the scene nothing is added, and the hash simply goes on to the zombies.
  if (auto* car = engine.scene().FindObjectOfType<game::CarController>()) AddPlace(hasher, car->transform());
  // Zombies are hashed in the order the search returns them, so that order has to be the same in
  // recording and playback.
  for (auto* zombie : engine.scene().FindObjectsOfType<game::Zombie>(true)) {
    AddPlace(hasher, zombie->transform());
    // Both flags go in beside the place, so a zombie that dies or is switched off without moving
    // still changes the hash.
    hasher.Add(zombie->isDead).Add(zombie->gameObject().activeInHierarchy());
  }
  return hasher.value();
}

ReplaySummary SummarizeGameState(engine::Engine& engine) {
  ReplaySummary summary;
  summary.state = game::GameStateName(game::GameManager::gameState);
  summary.level = game::GameManager::Level;
  // The level in play, as `play` names it: the finish has already raised GameManager::Level.
  game::GameManager* manager = SceneManager(engine);
  summary.playedLevel =
      manager && manager->levelManager ? manager->levelManager->PlayedLevel() : game::GameManager::Level;
  // Read from the store, unlike the level above, which is the running game's value; a playback can
  // differ in one and not the other.
  summary.storedLevel = game::ReadStoredInt(engine.prefs(), "Level");
  summary.coinTotal = game::ReadStoredInt(engine.prefs(), "Coin");
  // Without a manager the field keeps the default it has in ReplaySummary.
  if (manager) summary.coinsCollected = manager->InGameCoin;
  summary.zombiesKilled = CountDeadZombies(engine);
  summary.fuelLeft = FuelLeft(engine);
  summary.simSeconds = engine.time().time();
  summary.frames = engine.time().frameCount();
  return summary;
}

}  // namespace app
