// Zombies: the chase band, waking ahead of the car, hiding, the run-down and the catcher pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "support/combat_fixture.h"

namespace {

using game::GameState;

// Places zombies at measured distances from a car that mostly stands still, steps a few frames and
// checks who runs, sleeps, dies or climbs on. The car's tick wakes sleeping zombies ahead of it
// and, at game over, sends the pack when isSlow is set. Car and zombies share the static game
// state, the isSlow flag and zombieTargets, the points that clinging zombies take. Tests that need
// play enter it before they add zombies, and a frame passes before MoveToCar or Dead is called on
// one.
class ZombieTest : public test::CombatFixture {
 protected:
  static constexpr float kCarY = 0.175f;  // zombies at the car's height are exactly d away
};

TEST_F(ZombieTest, ChasesOnlyWithinTheBand) {
  PlayStanding();
  const struct {
    float distance;
    bool runs;
  } cases[] = {{10.0f, false}, {8.0f, true}, {1.5f, false}};
  for (auto [distance, runs] : cases) {
    // Beside the car at 1.5, so that it does not touch it.
    const glm::vec3 at =
        distance < 2.0f ? glm::vec3(distance, kCarY, 0.0f) : glm::vec3(0.0f, kCarY, distance);
    game::Zombie& zombie = AddZombie(at);
    Frames(10);
    EXPECT_EQ(zombie.anim->GetBool("Run"), runs) << distance;
    // A runner closes in by kSpeed * kTick in each of the 10 frames, the first included; the
    // others must not move at all.
    const float expected = runs ? distance - 10 * game::Zombie::kSpeed * kTick : distance;
    EXPECT_NEAR(Distance(zombie), expected, 1e-4f) << distance;
    EXPECT_FALSE(zombie.isDead);
    zombie.gameObject().SetActive(false);
  }
}

TEST_F(ZombieTest, NoZombieMovesWhileTheCarIsSlow) {
  PlayStanding();
  game::Zombie& zombie = AddZombie({0.0f, kCarY, 8.0f});
  Frames(1);
  const float before = Distance(zombie);
  car->isSlow = true;  // the car's frame tick clears it again
  Frames(1);
  EXPECT_FLOAT_EQ(Distance(zombie), before);
  // The flag was still set when the zombie would have moved and is cleared by the end of the same
  // frame, so setting it once holds the zombie for exactly one frame.
  EXPECT_FALSE(car->isSlow);
  Frames(1);
  EXPECT_NEAR(Distance(zombie), before - game::Zombie::kSpeed * kTick, 1e-4f);
}

TEST_F(ZombieTest, AtGameOverOnlyClingingZombiesKeepRunning) {
  PlayStanding();
  game::Zombie& runner = AddZombie({0.0f, kCarY, 8.0f});
  game::Zombie& clinger = AddZombie({3.0f, 0.0f, -6.0f});
  Frames(2);
  // Clinging begins here: a zombie on its way to a point runs on after game over, while the
  // chasing one stops.
  clinger.MoveToCar(*car->zombieTargets[0]);
  ASSERT_TRUE(runner.anim->GetBool("Run"));
  ASSERT_TRUE(clinger.anim->GetBool("Run"));
  game::GameManager::gameState = GameState::GameOver;
  Frames(1);
  EXPECT_FALSE(runner.anim->GetBool("Run"));
  EXPECT_TRUE(clinger.anim->GetBool("Run"));
}

TEST_F(ZombieTest, TheCarWakesZombiesUpToAHundredUnitsStrictlyAhead) {
  // 100 ahead still wakes and 100.5 does not; level with the car at z 0 is not ahead, and the one
  // at 5 across and 99 along is about 99.1 away.
  const struct {
    glm::vec3 position;
    bool wakes;
  } cases[] = {
      {{0.0f, kCarY, 100.0f}, true}, {{5.0f, kCarY, 99.0f}, true},  {{0.0f, kCarY, 100.5f}, false},
      {{3.0f, kCarY, 0.0f}, false},  {{0.0f, kCarY, -5.0f}, false},
  };
  std::vector<game::Zombie*> zombies;
  for (const auto& c : cases) {
    zombies.push_back(&AddZombie(c.position));
    zombies.back()->gameObject().SetActive(false);
  }
  Frames(1);  // state Start: the car wakes zombies in every state but GameOver
  for (size_t i = 0; i < zombies.size(); ++i)
    EXPECT_EQ(zombies[i]->gameObject().activeSelf(), cases[i].wakes) << i;

  game::Zombie& late = AddZombie({0.0f, kCarY, 50.0f});
  late.gameObject().SetActive(false);
  game::GameManager::gameState = GameState::GameOver;
  Frames(2);
  EXPECT_FALSE(late.gameObject().activeSelf()) << "no waking after the game is over";
}

// Notes the order in which zombies come out of hiding.
class WakeOrder : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnEnable() override {
    // The list is set after the component is added, so an enabling before that is not noted and
    // does not touch a null pointer.
    if (log) log->push_back(gameObject().name());
  }
};

TEST_F(ZombieTest, HiddenZombiesWakeAgainInListOrderOnlyWhileListed) {
  PlayStanding();
  std::vector<std::string> woken;
  auto add = [&](const char* name, float z) -> game::Zombie& {
    game::Zombie& zombie = AddZombie({0.0f, kCarY, z});
    zombie.gameObject().SetName(name);
    zombie.gameObject().AddComponent<WakeOrder>().log = &woken;
    zombie.gameObject().SetActive(false);
    return zombie;
  };
  // The farther one is added first, so list order and order by distance differ.
  add("far", 60.0f);
  game::Zombie& near = add("near", 30.0f);
  Frames(1);
  EXPECT_EQ(woken, (std::vector<std::string>{"far", "near"})) << "list order, not distance";

  // Hidden again ahead of the car, past where it first slept, many times over: each time it
  // wakes on the next frame.
  Frames(1);  // awake for a whole frame: it has started and knows the car
  // The near zombie first slept at 30, now 10 behind the car. The places in the loop run from 60
  // to 89.7, within 100 of the car at 40.
  carObject->transform().SetPosition({0.0f, kCarY, 40.0f});
  for (int i = 0; i < 100; ++i) {
    near.transform().SetPosition({0.0f, kCarY, 60.0f + 0.3f * static_cast<float>(i)});
    near.gameObject().SetActive(false);
    Frames(1);
    ASSERT_TRUE(near.gameObject().activeSelf()) << "hiding " << i;
    Frames(1);
  }

  // Off the list, it stays hidden.
  level->Remove(near);
  near.gameObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(near.gameObject().activeSelf());

  // Behind the car it sleeps, until the car backs past it.
  game::Zombie& behind = add("behind", 35.0f);
  Frames(1);
  EXPECT_FALSE(behind.gameObject().activeSelf());
  // From 40 the zombie at 35 was 5 behind; from 30 it is 5 ahead.
  carObject->transform().SetPosition({0.0f, kCarY, 30.0f});
  Frames(1);
  EXPECT_TRUE(behind.gameObject().activeSelf());
}

TEST_F(ZombieTest, LeavingTheViewHidesTheDeadAndTheLiveBehindTheCar) {
  PlayStanding();
  game::Zombie& aheadAlive = AddZombie({-1.0f, 0.0f, 15.0f});
  game::Zombie& behindAlive = AddZombie({0.0f, 0.0f, 15.0f});
  game::Zombie& aheadDead = AddZombie({1.0f, 0.0f, 15.0f});
  // One frame in view first, so that the moves below make each of them leave it.
  Frames(1);
  aheadDead.Dead();
  // 300 to the side is out of view yet still ahead in z, which separates leaving the view from
  // being passed.
  aheadAlive.transform().SetPosition({300.0f, 0.0f, 15.0f});
  behindAlive.transform().SetPosition({0.0f, 0.0f, -40.0f});
  aheadDead.transform().SetPosition({-300.0f, 0.0f, 15.0f});
  Frames(1);
  EXPECT_TRUE(aheadAlive.gameObject().activeSelf()) << "alive and ahead: it stays";
  EXPECT_FALSE(behindAlive.gameObject().activeSelf());
  EXPECT_FALSE(aheadDead.gameObject().activeSelf()) << "dead: hidden even ahead of the car";
}

TEST_F(ZombieTest, NothingIsHiddenOutsidePlay) {
  PlayStanding();
  game::Zombie& zombie = AddZombie({0.0f, 0.0f, 15.0f});
  Frames(1);
  game::GameManager::gameState = GameState::GameOver;
  zombie.transform().SetPosition({0.0f, 0.0f, -40.0f});
  Frames(1);
  EXPECT_TRUE(zombie.gameObject().activeSelf());
}

TEST_F(ZombieTest, RunningAZombieDownPaysOnceAndCostsSpeed) {
  StartPlaying();
  game::Zombie& zombie = AddZombie({0.0f, 0.0f, 6.0f});
  // Ends on the frame of the hit, so the speed is read before it can change further.
  for (int i = 0; i < 60 && !zombie.isDead; ++i) Frames(1);
  ASSERT_TRUE(zombie.isDead);
  EXPECT_FLOAT_EQ(manager->CarSpeed, 15.0f - game::GameManager::ArmorZombie);
  EXPECT_TRUE(car->skidMarks[0]->emitting);
  EXPECT_FALSE(Listed(zombie));
  EXPECT_EQ(zombie.ragdoll->state(), engine::RagdollState::kDead);
  const auto bursts = engine.scene().FindObjectsOfType<engine::ParticleSystem>();
  EXPECT_TRUE(std::any_of(bursts.begin(), bursts.end(),
                          [](auto* b) { return b->gameObject().name() == "BloodParticle"; }));
  EXPECT_EQ(Count<game::Coin>(), 1u);
  LetCoinsLand();
  EXPECT_EQ(manager->InGameCoin, game::Coin::kValue);
  EXPECT_EQ(Count<game::Coin>(), 1u) << "touching it again does nothing";
}

TEST_F(ZombieTest, ClingingZombiesIgnoreTheCar) {
  PlayStanding();
  game::Zombie& zombie = AddZombie({0.0f, 0.0f, -6.0f});
  Frames(1);
  zombie.MoveToCar(*car->zombieTargets[0]);
  Frames(60);
  EXPECT_FALSE(zombie.isDead);
  EXPECT_EQ(Count<game::Coin>(), 0u);
  EXPECT_EQ(zombie.ragdoll->mode(), engine::RagdollMode::kKinematic);
  EXPECT_FLOAT_EQ(zombie.ragdoll->mappingWeight, 1.0f);
}

TEST_F(ZombieTest, TheCarryTakesOneSecondAndEndsWithOneBite) {
  constexpr float kFrame = 1.0f / 32.0f;  // exact in binary: the carry's steps land on known times
  PlayStanding();
  game::Zombie& zombie = AddZombie({3.0f, 0.0f, -6.0f});
  game::GameManager::gameState = GameState::GameOver;
  // The zombie gets a frame to start before MoveToCar, and p0 is taken after that frame so that it
  // is the carry's true start.
  Frames(1, kFrame);
  engine::GameObject& point = *car->zombieTargets[0];
  const glm::vec3 p0 = zombie.transform().position();
  zombie.MoveToCar(point);
  Frames(31, kFrame);  // the last carried step, at 31/32 s
  EXPECT_FALSE(zombie.anim->IsInState("Bite"));
  // After 31 steps of 1/32 s the carry has covered 31/32 of the way: of 3.2 units, 0.1 is left.
  const glm::vec3 expected = p0 + (point.transform().position() - p0) * (31.0f / 32.0f);
  EXPECT_NEAR(glm::distance(zombie.transform().position(), expected), 0.0f, 1e-4f);
  // The 32nd step reaches one second: it starts the bite and moves nothing, so the last 1/32 of
  // the way stays open.
  Frames(1, kFrame);
  EXPECT_TRUE(zombie.anim->IsInState("Bite"));
  EXPECT_FALSE(zombie.anim->GetBool("Bite")) << "fired once, and consumed by the bite";
  EXPECT_NEAR(glm::distance(zombie.transform().position(), expected), 0.0f, 1e-4f)
      << "no snap onto the point";
}

class CatcherTest : public ZombieTest {
 protected:
  /// The car is caught: isSlow is set, its next frame tick sends the pack.
  void Catch() {
    game::GameManager::gameState = GameState::GameOver;
    car->isSlow = true;
    Frames(1);
  }
};

TEST_F(CatcherTest, TenNewZombiesAppearBehindAndTheFirstSixTakeTheNearestFreePoints) {
  PlayStanding();
  std::vector<glm::vec3> points;
  // Copied before the catch, because sending the pack empties zombieTargets.
  for (const auto& target : car->zombieTargets) points.push_back(target->transform().position());
  ASSERT_EQ(points.size(), 6u);
  Catch();

  ASSERT_EQ(car->nearestZombies.size(), 10u);
  EXPECT_TRUE(car->zombieTargets.empty());
  EXPECT_TRUE(level->zombies.empty()) << "the copies join no level list";
  // The greedy choice, replayed: each of the first six takes the free point nearest to it.
  std::vector<glm::vec3> free = points;
  std::vector<glm::vec3> chosen;
  for (size_t i = 0; i < car->nearestZombies.size(); ++i) {
    game::Zombie& zombie = *car->nearestZombies[i];
    const glm::vec3 p = zombie.transform().position();
    EXPECT_FLOAT_EQ(p.z, CarPosition().z - 14.0f) << i;
    EXPECT_FLOAT_EQ(p.y, 0.0f) << i;
    EXPECT_LE(std::abs(p.x), 4.0f) << i;
    EXPECT_EQ(zombie.isBite, i < 6) << i;
    if (i >= 6) continue;
    auto nearest = std::min_element(free.begin(), free.end(), [p](glm::vec3 a, glm::vec3 b) {
      return glm::distance(a, p) < glm::distance(b, p);
    });
    // Taken points leave the free list, so the order of nearestZombies decides who chooses first.
    // The point is copied before erase makes the iterator invalid.
    chosen.push_back(*nearest);
    free.erase(nearest);
  }
  Frames(60);
  for (size_t i = 0; i < 6; ++i) {
    const glm::vec3 p = car->nearestZombies[i]->transform().position();
    EXPECT_LT(glm::distance(p, chosen[i]), 0.6f) << "zombie " << i << " went to its point";
    EXPECT_TRUE(car->nearestZombies[i]->anim->IsInState("Bite")) << i;
  }
  // Six points for ten zombies: the last four stay 14 units behind, where they appeared.
  for (size_t i = 6; i < 10; ++i)
    EXPECT_FLOAT_EQ(car->nearestZombies[i]->transform().position().z, CarPosition().z - 14.0f)
        << "no point left";
}

TEST_F(CatcherTest, NearbyListedZombiesJoinAndASecondCatchCreatesNone) {
  PlayStanding();
  game::Zombie& near = AddZombie({2.0f, 0.0f, 5.0f}, false);
  game::Zombie& far = AddZombie({2.0f, 0.0f, 30.0f}, false);
  // One is about 5.4 from the car and the other about 30.1; the first joins the pack and takes a
  // point, the second gets none.
  levels->zombies = {&near, &far};
  Catch();
  ASSERT_EQ(car->nearestZombies.size(), 10u);
  EXPECT_EQ(car->nearestZombies[0].get(), &near);
  EXPECT_TRUE(near.isBite);
  EXPECT_FALSE(far.isBite);

  const size_t zombies = Count<game::Zombie>();
  // The pack already has its ten, so no copies are made, but the nearby listed zombie joins again.
  // The list can hold one zombie twice: here at 0 and at 10.
  Catch();
  EXPECT_EQ(car->nearestZombies.size(), 11u) << "the near one is added again";
  EXPECT_EQ(car->nearestZombies[10].get(), &near);
  EXPECT_EQ(Count<game::Zombie>(), zombies) << "no new copies";
}

TEST_F(CatcherTest, WithoutTemplatesThePackStaysShort) {
  PlayStanding();
  // Without a template there is nothing to copy, and no listed zombie is near, so no point is
  // taken.
  levels->zombieTemplates.clear();
  Catch();
  EXPECT_TRUE(car->nearestZombies.empty());
  EXPECT_EQ(car->zombieTargets.size(), 6u);
}

}  // namespace
