// The level manager: which level is placed, the progression counters, and the random layout.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/prefs/preferences.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelManager.h"

using game::GameManager;
using game::LevelManager;

namespace game {
// Writes the fields that shape the random layout: how many points to place, how far apart, and how
// long the strip is along z. It stands in namespace game and not in the unnamed one below, where a
// friend declaration in LevelManager could not name it.
class LevelManagerTestAccess {
 public:
  static void Layout(LevelManager& lm, int count, float minDistance, float length) {
    lm.zombieCount = count;
    lm.minDistance = minDistance;
    lm.z = length;
  }
};
}  // namespace game

namespace {

// The builder captures the name by value because it runs later, when the manager places the level.
// Each run creates a fresh root with a Level component and one child zombie, listed in the level
// so that tests can check its state.
engine::Prefab LevelTemplate(std::string name) {
  return engine::Prefab(name, [name](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& root = scene.CreateObject(name);
    auto& level = root.AddComponent<game::Level>();
    engine::GameObject& zombie = scene.CreateObject("Zombie", &root.transform());
    level.zombies.push_back(&zombie.AddComponent<game::Zombie>());
    return root;
  });
}

class LevelManagerTest : public ::testing::Test {
 protected:
  // The random generator and the two managers keep static state that outlives a test, so it is
  // reset here before each one. The three templates set the border for the tests: level numbers
  // above 3 are past the last template.
  LevelManagerTest() {
    engine::Random::ResetForTests();
    GameManager::ResetForTests();
    LevelManager::ResetForTests();
    engine.SetPrefs(&prefs);
    manager.levels = {LevelTemplate("L1"), LevelTemplate("L2"), LevelTemplate("L3")};
  }
  // The order of the members matters: the engine holds a pointer to the preferences, so they are
  // declared first and destroyed last, and the manager is created inside the engine's scene.
  engine::Preferences prefs;
  engine::Engine engine;
  LevelManager& manager = engine.scene().CreateObject("LevelManager").AddComponent<LevelManager>();
};

}  // namespace

TEST_F(LevelManagerTest, PlacesTheLevelOfTheLevelNumberAndRepeatsTheLast) {
  // Level n places template n - 1. Numbers past the end repeat the last template, and 0 or less
  // fall back to the first.
  const struct {
    int level;
    const char* placed;
  } cases[] = {{1, "L1"}, {2, "L2"}, {3, "L3"}, {5, "L3"}, {0, "L1"}, {-4, "L1"}};
  for (auto [level, placed] : cases) {
    // Every case gets a new engine, because the level is placed in the first frame. The level
    // number therefore has to be set before that frame runs.
    engine::Engine local;
    local.SetPrefs(&prefs);
    GameManager::Level = level;
    auto& lm = local.scene().CreateObject("LM").AddComponent<LevelManager>();
    lm.levels = manager.levels;
    local.Frame(0.02f);
    ASSERT_TRUE(lm.currentLevel.alive()) << level;
    EXPECT_EQ(lm.currentLevel->gameObject().name(), placed) << "level " << level;
    for (auto& zombie : lm.currentLevel->zombies) EXPECT_FALSE(zombie->gameObject().activeSelf());
  }
}

TEST_F(LevelManagerTest, SaveLevelAdvancesTheCounters) {
  EXPECT_FALSE(manager.IsLevelUp()) << "false on a first launch";
  prefs.SetInt("Level", 2);
  prefs.SetInt("LevelIndex", 1);
  manager.SaveLevel();
  EXPECT_EQ(prefs.GetInt("Level"), 3);
  EXPECT_EQ(prefs.GetInt("LevelIndex"), 2);
  // No session was stored before, so 2 shows that the count starts from 1.
  EXPECT_EQ(prefs.GetInt("Session"), 2);
  EXPECT_TRUE(manager.IsLevelUp());

  // Past the last template the index is drawn at random, never the stored one.
  for (int round = 0; round < 20; ++round) {
    // The save raises the level, so it is put back to 3 each round to stay at the border where the
    // index is drawn.
    prefs.SetInt("Level", 3);
    const int stored = prefs.GetInt("LevelIndex");
    manager.SaveLevel();
    EXPECT_EQ(prefs.GetInt("Level"), 4);
    const int index = prefs.GetInt("LevelIndex");
    // One round proves little, since a plain draw from three would miss the stored index two times
    // in three. Over 20 rounds that chance shrinks to about 0.0003.
    EXPECT_NE(index, stored);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 3);
  }
  EXPECT_EQ(prefs.GetInt("Session"), 22);
}

TEST_F(LevelManagerTest, TheCountersStopAtTheirHighestValues) {
  prefs.SetInt("Level", game::kMaxLevel);
  // Adding one to the largest int would overflow, so the counter has to stay where it is.
  prefs.SetInt("Session", std::numeric_limits<int>::max());
  manager.SaveLevel();
  EXPECT_EQ(prefs.GetInt("Level"), game::kMaxLevel);
  EXPECT_EQ(prefs.GetInt("Session"), std::numeric_limits<int>::max());
}

TEST_F(LevelManagerTest, RandomIndexEndsWhenNoOtherIndexExists) {
  manager.levels.resize(1);
  prefs.SetInt("Level", 5);
  prefs.SetInt("LevelIndex", 0);
  manager.SaveLevel();  // would never end if it insisted on another index
  EXPECT_EQ(prefs.GetInt("LevelIndex"), 0);
  manager.levels = {LevelTemplate("a"), LevelTemplate("b"), LevelTemplate("c")};
  // The index set here equals the stored one and is still kept: a value in randomIndex is not
  // replaced by a new draw.
  manager.randomIndex = 2;
  prefs.SetInt("LevelIndex", 2);
  prefs.SetInt("Level", 5);
  manager.SaveLevel();
  EXPECT_EQ(prefs.GetInt("LevelIndex"), 2);
}

TEST_F(LevelManagerTest, RandomLayoutKeepsItsSpacingAndBounds) {
  manager.PlaceStuffRandomly(false);
  const auto& positions = manager.Positions();
  ASSERT_EQ(positions.size(), 100u);
  for (size_t i = 0; i < positions.size(); ++i) {
    const glm::vec3& p = positions[i];
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_GE(p.x, -4.5f);
    EXPECT_LE(p.x, 4.5f);
    EXPECT_GE(p.z, 20.0f);
    EXPECT_LE(p.z, 320.0f);
    // Comparing each point only with those before it covers every pair once.
    for (size_t j = 0; j < i; ++j) EXPECT_GE(glm::distance(p, positions[j]), 0.5f);
  }
  manager.PlaceStuffRandomly(true);
  // The spacing is checked only within the first call; here just the number of points counts.
  EXPECT_EQ(manager.Positions().size(), 200u) << "a second call adds to the first";
}

TEST_F(LevelManagerTest, RandomLayoutStopsWhenTheStripIsFull) {
  // A 9 x 10 strip holds only a few dozen points 3 units apart.
  game::LevelManagerTestAccess::Layout(manager, 500, 3.0f, 10.0f);
  engine::LogCapture log;
  manager.PlaceStuffRandomly(false);
  EXPECT_LT(manager.Positions().size(), 500u);
  EXPECT_GT(manager.Positions().size(), 5u);
  EXPECT_TRUE(log.Contains("placed " + std::to_string(manager.Positions().size()) + " of 500"));
}
