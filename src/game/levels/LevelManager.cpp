// Level choice at start-up, the persisted progression counters and the random layout.
#include "game/levels/LevelManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/prefs/preferences.h"
#include "game/core/GameManager.h"
#include "game/core/StoredValues.h"

namespace game {

namespace {
// Places the level prefab for the player's number and moves the stored counters on. Start fixes
// playedLevel_ once, so PlayedLevelIndex keeps answering for the level in play after SaveLevel
// raises the stored number. The counters are read from the store at each use, not cached.
// PlaceStuffRandomly works apart from these, collecting positions that CouldPlaceItThere has
// checked.
engine::Preferences& Store() {
  return engine::Engine::Current().prefs();
}
}  // namespace

void LevelManager::Start() {
  playedLevel_ = GameManager::Level;
  if (levels.empty()) return;
  engine::GameObject& copy = scene().Instantiate(levels[static_cast<size_t>(PlayedLevelIndex())]);
  currentLevel = copy.GetComponent<Level>();
  if (!currentLevel.alive()) return;
  for (auto& zombie : currentLevel->zombies)
    if (zombie.alive()) zombie->gameObject().SetActive(false);
}

// With 10 levels, level 12 gives 11, clamped to 9. The inner max keeps the upper bound at 0 for an
// empty list, since std::clamp needs low <= high.
int LevelManager::PlayedLevelIndex() const {
  // A stored level number below 1 would index before the list; play the first level then.
  return std::clamp(playedLevel_ - 1, 0, std::max(static_cast<int>(levels.size()) - 1, 0));
}

const std::string& LevelManager::PlayedLevelName() const {
  static const std::string kNone;
  return currentLevel.alive() ? currentLevel->name : kNone;
}

void LevelManager::SaveLevel() {
  // The counters stop at their highest values instead of wrapping around.
  if (!isBonusLevel) {
    Store().SetInt("Level", std::min(GetLevel(), kMaxLevel - 1) + 1);
    // Read back after the write, so the new number is compared: with 10 levels, finishing 9 gives
    // 10 and steps the index by one, while finishing 10 gives 11 and draws at random.
    const int level = GetLevel();
    if (level > static_cast<int>(levels.size()))
      Store().SetInt("LevelIndex", GenerateRandomIndex());
    else
      Store().SetInt("LevelIndex", GetLevelIndex() + 1);
  }
  Store().SetInt("Session", std::min(GetSession(), std::numeric_limits<int>::max() - 1) + 1);
  LevelUp(true);
}

int LevelManager::GetLevel() const {
  return ReadStoredInt(Store(), "Level");
}
void LevelManager::LevelUp(bool state) {
  Store().SetInt("LevelUp", state ? 1 : 0);
}
bool LevelManager::IsLevelUp() const {
  return ReadStoredInt(Store(), "LevelUp") == 1;
}
int LevelManager::GetSession() const {
  return ReadStoredInt(Store(), "Session");
}
int LevelManager::GetLevelIndex() const {
  return ReadStoredInt(Store(), "LevelIndex");
}

int LevelManager::GenerateRandomIndex() const {
  const int stored = GetLevelIndex();
  const int count = static_cast<int>(levels.size());
  // Without another index in the range the draw could never end: keep the stored one.
  const int candidates = std::max(0, count - randomIndex);
  // A stored index inside the range takes one candidate away: with randomIndex 2 and 5 levels, 2
  // to 4 are candidates, and a stored 3 leaves two.
  const bool storedInRange = stored >= randomIndex && stored < count;
  if (candidates - (storedInRange ? 1 : 0) <= 0) return stored;
  int i;
  do {
    i = engine::Random::Range(randomIndex, count);
  } while (i == stored);
  return i;
}

bool LevelManager::CouldPlaceItThere(glm::vec3 newPos) const {
  for (const glm::vec3& p : positions)
    if (glm::distance(p, newPos) < minDistance) return false;
  return true;
}

void LevelManager::PlaceStuffRandomly(bool UsePerlin) {
  int placed = 0;
  int rejectedInARow = 0;
  // i moves only on an accepted draw. Earlier positions are not cleared, so a second call adds to
  // them and keeps its distance from them too.
  for (int i = 0; i < zombieCount;) {
    const float x = engine::Random::Range(-4.5f, 4.5f);
    // With z at 300, a draw of 0.5 gives 170.
    const float zz = engine::Random::Value() * z + 20.0f;
    const glm::vec3 candidate(x, 0.0f, zz);
    bool accepted;
    if (UsePerlin) {
      const float noise = engine::math::PerlinNoise(x * 8.0f, zz / z * 8.0f);
      const float r = engine::Random::Value();
      // The noise acts as the chance of passing: at 0.3, about three draws in ten reach the
      // distance check.
      accepted = r <= noise && CouldPlaceItThere(candidate);
    } else {
      accepted = CouldPlaceItThere(candidate);
    }
    if (!accepted) {
      // The strip may have no room left at this spacing; stop instead of drawing forever.
      if (++rejectedInARow >= kMaxRejectedDraws) break;
      continue;
    }
    rejectedInARow = 0;
    positions.push_back(candidate);
    ++placed;
    ++i;
  }
  if (placed < zombieCount)
    engine::Log().warn("layout stopped after {} rejected draws in a row: placed {} of {} positions",
                       kMaxRejectedDraws, placed, zombieCount);
}

}  // namespace game
