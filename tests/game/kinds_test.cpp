// The kinds of zombies and obstacles as the shipped kinds file makes them: the hits each zombie
// takes, the speed it costs and what it pays; how far off it runs at the car; what each obstacle
// costs; the barrel's burst; and a plough that throws the light zombies aside.
#include <gtest/gtest.h>

#include "content/LevelLibrary.h"
#include "game/economy/Coin.h"
#include "game/levels/Kinds.h"
#include "game/vehicle/Obstacle.h"
#include "support/combat_fixture.h"

namespace {

// Puts zombies and obstacles from the level library's kinds book into a playing level, has them
// shot, hit by the car or caught in a blast, and reads back speed, coins and state. The library is
// shared between tests, so the fixture resets it before and after each one. The collision tests
// set the car a few units short of its target and step one frame at a time, keeping the speed from
// before the last frame, so that the loss is measured on the frame of the hit alone.
class KindsTest : public test::CombatFixture {
 protected:
  static constexpr float kCarY = 0.175f;

  KindsTest() { content::LevelLibrary::ResetForTests(); }
  ~KindsTest() override { content::LevelLibrary::ResetForTests(); }

  const game::KindBook& Kinds() { return content::LevelLibrary::data().kinds; }

  // The kind must be in the book, since its entry is dereferenced straight after the check. The
  // half turn about the y axis makes the zombie face back along z, towards the car, and the copy
  // is added to level->zombies by hand.
  game::Zombie& AddKind(const char* kind, glm::vec3 position) {
    const game::ZombieKind* found = Kinds().FindZombie(kind);
    EXPECT_TRUE(found) << kind;
    engine::GameObject& copy = engine.scene().Instantiate(content::ZombieTemplate(*found, 0), position,
                                                          engine::math::Euler({0.0f, 180.0f, 0.0f}));
    game::Zombie& zombie = *copy.GetComponent<game::Zombie>();
    level->zombies.push_back(&zombie);
    return zombie;
  }

  game::Obstacle& AddObstacle(const char* kind, glm::vec3 position) {
    const game::ObstacleKind* found = Kinds().FindObstacle(kind);
    EXPECT_TRUE(found) << kind;
    return *Place(content::ObstacleTemplate(*found, found->size), position).GetComponent<game::Obstacle>();
  }

  /// Bullets until it falls; gives up at 50.
  int HitsToFall(game::Zombie& zombie) {
    // A zombie that is already dead gives 0, and one that never falls gives 50, which matches no
    // kind's count, so the comparison fails instead of the loop running on.
    int hits = 0;
    while (!zombie.isDead && hits < 50) {
      zombie.Hit(LooseBullet(zombie.transform().position()));
      ++hits;
    }
    return hits;
  }
};

TEST_F(KindsTest, EachZombieKindFallsToItsHitsCostsItsSpeedAndPays) {
  const struct {
    const char* kind;
    int hits;
    float speedLost;  // at the default armour, ArmorZombie 0.5
    int pay;
  } cases[] = {{"walker", 3, 0.5f, 10}, {"runner", 1, 0.3f, 10}, {"brute", 9, 1.5f, 30}};
  for (auto [kind, hits, speedLost, pay] : cases) {
    SCOPED_TRACE(kind);
    // Shot down far ahead of a car that stands still.
    PlayStanding();
    game::Zombie& shot = AddKind(kind, {0.0f, 0.0f, 40.0f});
    Frames(2);
    const int before = manager->InGameCoin;
    EXPECT_EQ(HitsToFall(shot), hits);
    LetCoinsLand();
    EXPECT_EQ(manager->InGameCoin - before, pay);

    // Run down by the car at its base speed.
    car->startSpeed = 15.0f;
    manager->CarSpeed = 15.0f;
    carObject->transform().SetPosition({0.0f, kCarY, 100.0f});
    game::Zombie& runOver = AddKind(kind, {0.0f, 0.0f, 104.0f});
    float speed = manager->CarSpeed;
    // speed ends as the value from just before the frame in which the zombie died; measured from
    // the start, the pull back towards 15 in the earlier frames would blur the loss.
    for (int i = 0; i < 60 && !runOver.isDead; ++i) {
      speed = manager->CarSpeed;
      Frames(1);
    }
    ASSERT_TRUE(runOver.isDead);
    // The frame closes a hundredth of the gap to 15 and takes the kind's cost: from 15 a walker
    // leaves 14.5 and a brute 13.5, while from 14 a walker would leave 14 + 0.01 - 0.5 = 13.51.
    EXPECT_NEAR(manager->CarSpeed, speed + (15.0f - speed) * 0.01f - speedLost, 1e-3f);
    const int landed = manager->InGameCoin;
    LetCoinsLand();
    EXPECT_EQ(manager->InGameCoin - landed, pay);
    shot.gameObject().SetActive(false);
    runOver.gameObject().SetActive(false);
    carObject->transform().SetPosition({0.0f, kCarY, 0.0f});
  }
}

TEST_F(KindsTest, ARunnerRunsAtTheCarFromFartherAndFasterThanAWalker) {
  PlayStanding();
  game::Zombie& walker = AddKind("walker", {-3.0f, kCarY, 14.0f});
  game::Zombie& runner = AddKind("runner", {3.0f, kCarY, 14.0f});
  Frames(2);
  const float walkerStart = Distance(walker), runnerStart = Distance(runner);
  Frames(10);
  EXPECT_FLOAT_EQ(Distance(walker), walkerStart) << "a walker waits beyond 9 units";
  EXPECT_NEAR(runnerStart - Distance(runner), 10 * 6.5f * kTick, 1e-3f) << "6.5 units a second";
  EXPECT_TRUE(runner.anim->GetBool("Run"));
}

TEST_F(KindsTest, EachObstacleKindCostsItsShareOfArmorObstacle) {
  const struct {
    const char* kind;
    float speedLost;  // at the default armour, ArmorObstacle 3
  } cases[] = {{"block", 3.0f}, {"barricade", 4.5f}, {"barrel", 1.5f}};
  PlayStanding();
  car->startSpeed = 15.0f;
  float z = 20.0f;
  for (auto [kind, speedLost] : cases) {
    SCOPED_TRACE(kind);
    AddObstacle(kind, {0.0f, 0.0f, z});
    manager->CarSpeed = 15.0f;
    carObject->transform().SetPosition({0.0f, kCarY, z - 4.0f});
    float speed = manager->CarSpeed;
    // The hit is recognised by a fall of 1 or more within a single frame, which works because even
    // the cheapest kind, the barrel, costs 1.5; a kind costing less than 1 would not end the loop
    // early.
    for (int i = 0; i < 60 && manager->CarSpeed > speed - 1.0f; ++i) {
      speed = manager->CarSpeed;
      Frames(1);
    }
    EXPECT_NEAR(manager->CarSpeed, speed + (15.0f - speed) * 0.01f - speedLost, 1e-3f);
    z += 60.0f;
  }
}

TEST_F(KindsTest, ABarrelBurstsAtItsFirstHitAndKnocksDownTheZombiesNearIt) {
  PlayStanding();
  game::Obstacle& barrel = AddObstacle("barrel", {0.0f, 0.0f, 1.5f});
  // From the barrel at z 1.5 the near walker stands about 5.4 units off, the brute about 4.3 and
  // the far walker 10.5, so the burst has to reach the first two and stop short of the third.
  game::Zombie& near = AddKind("walker", {3.0f, 0.0f, 6.0f});
  game::Zombie& brute = AddKind("brute", {-3.5f, 0.0f, 4.0f});
  game::Zombie& far = AddKind("walker", {0.0f, 0.0f, 12.0f});
  // The car stands back, then rolls into the barrel.
  carObject->transform().SetPosition({0.0f, kCarY, -3.0f});
  car->startSpeed = 15.0f;
  manager->CarSpeed = 15.0f;
  for (int i = 0; i < 30 && !barrel.hasBurst(); ++i) Frames(1);
  ASSERT_TRUE(barrel.hasBurst());
  EXPECT_FALSE(barrel.gameObject().activeSelf());
  EXPECT_TRUE(near.isDead);
  EXPECT_TRUE(brute.isDead) << "a blast fells a brute too";
  EXPECT_FALSE(far.isDead) << "12 units off, beyond the burst";
  EXPECT_FALSE(Listed(near));
  LetCoinsLand();
  EXPECT_EQ(manager->InGameCoin, 10 + 30);
}

TEST_F(KindsTest, APloughThrowsWalkersAsideForNothingButNotBrutes) {
  PlayStanding();
  car->plough = true;
  car->startSpeed = 15.0f;
  const struct {
    const char* kind;
    float speedLost;
  } cases[] = {{"walker", 0.0f}, {"runner", 0.0f}, {"brute", 1.5f}};
  float z = 20.0f;
  for (auto [kind, speedLost] : cases) {
    SCOPED_TRACE(kind);
    manager->CarSpeed = 15.0f;
    carObject->transform().SetPosition({0.0f, kCarY, z - 4.0f});
    game::Zombie& zombie = AddKind(kind, {0.0f, 0.0f, z});
    float speed = manager->CarSpeed;
    for (int i = 0; i < 60 && !zombie.isDead; ++i) {
      speed = manager->CarSpeed;
      Frames(1);
    }
    ASSERT_TRUE(zombie.isDead);
    // For the light kinds only the pull towards 15 is left, so from 15 the speed stays 15; the
    // brute still costs its 1.5, which leaves 13.5.
    EXPECT_NEAR(manager->CarSpeed, speed + (15.0f - speed) * 0.01f - speedLost, 1e-3f);
    z += 60.0f;
  }
}

}  // namespace
