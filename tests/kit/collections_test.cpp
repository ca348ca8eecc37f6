// List helpers and the object pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "game/kit/Extensions.h"
#include "game/kit/PoolManager.h"

namespace ext = game::Extensions;
using engine::Random;

namespace {

// Random keeps its seed and draw counter in static state, so a reset on both sides of each test
// stops one test's seed from reaching the next, even when a test returns early from a failed
// ASSERT.
class RandomFixture : public testing::Test {
 protected:
  void SetUp() override { Random::ResetForTests(); }
  void TearDown() override { Random::ResetForTests(); }
};

TEST(Extensions, RemoveAndGetTakesTheElementOut) {
  const struct {
    int index;
    char taken;
    std::string left;
  } cases[] = {{0, 'a', "bc"}, {1, 'b', "ac"}, {2, 'c', "ab"}};
  for (const auto& [index, taken, left] : cases) {
    // The call removes an element, so each case needs a fresh list; reusing one would shift the
    // indices of the later cases.
    std::vector<char> list{'a', 'b', 'c'};
    EXPECT_EQ(ext::RemoveAndGet(list, index), taken);
    EXPECT_EQ(std::string(list.begin(), list.end()), left);
  }
  // A deque of strings shows that the helper is not tied to vector or to trivially copyable
  // elements.
  std::deque<std::string> names{"x", "y"};
  EXPECT_EQ(ext::RemoveAndGet(names, 1), "y");
  EXPECT_EQ(names, std::deque<std::string>{"x"});
}

TEST(Extensions, RemoveAndGetOutsideTheListThrowsAndKeepsIt) {
  std::vector<int> list{1, 2, 3};
  // Index 3 is the first one past a list of three, and -1 must be refused as negative rather than
  // wrapped to a huge unsigned value.
  for (int index : {3, -1, 100}) {
    EXPECT_THROW(ext::RemoveAndGet(list, index), std::out_of_range) << index;
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  }
  // The lock was released: the same list can be used again at once.
  EXPECT_EQ(ext::RemoveAndGet(list, 0), 1);
}

// Four threads take 8000 numbered elements from the front of one list. If two calls got the same
// element or one was lost, the merged and sorted results would no longer run 0 to 7999 without a
// gap.
TEST(Extensions, ThreadsSharingAListNeverTakeTheSameElement) {
  constexpr int kThreads = 4;
  constexpr int kEach = 2000;
  std::vector<int> list(kThreads * kEach);
  for (int i = 0; i < static_cast<int>(list.size()); ++i) list[i] = i;
  std::vector<std::vector<int>> taken(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Each thread appends only to its own taken[t], and the outer vector is sized before the
      // threads start, so the source list is the only data they contend for.
      for (int k = 0; k < kEach; ++k) taken[t].push_back(ext::RemoveAndGet(list, 0));
    });
  for (std::thread& thread : threads) thread.join();
  std::vector<int> all;
  for (const auto& part : taken) all.insert(all.end(), part.begin(), part.end());
  std::sort(all.begin(), all.end());
  EXPECT_TRUE(list.empty());
  // This must be an ASSERT: the loop below indexes up to 7999 and would read past the end of a
  // shorter result.
  ASSERT_EQ(all.size(), static_cast<size_t>(kThreads * kEach));
  for (int i = 0; i < kThreads * kEach; ++i) ASSERT_EQ(all[i], i);
}

TEST_F(RandomFixture, RemoveAndGetRandomDrawsOneIndex) {
  std::vector<int> list{10, 20, 30, 40};
  Random::Seed(5);
  // The draw is made once by hand to learn the index, then the seed is set again so that the
  // helper draws the same one. Index 2, for example, must yield 10 * (2 + 1) = 30.
  const int index = Random::Range(0, 4);
  Random::Seed(5);
  // Read after the second Seed, so the difference counts only the helper's own draw.
  const uint64_t before = Random::Draws();
  EXPECT_EQ(ext::RemoveAndGetRandom(list), 10 * (index + 1));
  EXPECT_EQ(Random::Draws(), before + 1);
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(std::count(list.begin(), list.end(), 10 * (index + 1)), 0);

  std::vector<int> empty;
  EXPECT_THROW(ext::RemoveAndGetRandom(empty), std::out_of_range);
}

// The last element has nothing left to swap with, so n elements cost n - 1 draws: five take four,
// while zero or one take none.
TEST_F(RandomFixture, ShuffleDrawsOneNumberPerElementButTheLast) {
  const struct {
    int size;
    uint64_t draws;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {5, 4}, {10, 9}};
  for (auto [size, draws] : cases) {
    std::vector<int> list(size);
    for (int i = 0; i < size; ++i) list[i] = i;
    const uint64_t before = Random::Draws();
    ext::Shuffle(list);
    EXPECT_EQ(Random::Draws() - before, draws) << size;
    // Sorting a copy back to 0..size-1 shows that the shuffle only reorders and neither drops nor
    // repeats an element.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < size; ++i) EXPECT_EQ(sorted[i], i);
  }
}

TEST_F(RandomFixture, ShuffleSwapsWithAnIndexFromTheRest) {
  Random::Seed(9);
  std::vector<int> expected{0, 1, 2, 3, 4, 5};
  // Replays the expected algorithm: position i swaps with an index from i up to, but not
  // including, 6. Drawing from the whole list instead would give another order for the same seed.
  for (int i = 0; i + 1 < 6; ++i) std::swap(expected[i], expected[Random::Range(i, 6)]);
  Random::Seed(9);
  std::vector<int> list{0, 1, 2, 3, 4, 5};
  ext::Shuffle(list);
  EXPECT_EQ(list, expected);

  Random::Seed(2);
  // Two elements need a single draw from 0 or 1: a 1 swaps them, a 0 swaps the first with itself.
  const bool swapped = Random::Range(0, 2) == 1;
  Random::Seed(2);
  std::vector<char> pair{'a', 'b'};
  ext::Shuffle(pair);
  EXPECT_EQ(pair, swapped ? (std::vector<char>{'b', 'a'}) : (std::vector<char>{'a', 'b'}));
}

// ---- The pool ----

struct Pooled : engine::Component {
  // Records which template built the copy, so a test can compare it with the replayed random
  // picks.
  int templateIndex = 0;
};

class CoinPool : public game::PoolManager<Pooled> {};

class PoolTest : public RandomFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  // Differs from the rotations the tests pass to Get, so a check can tell which of the two was
  // applied.
  const glm::quat templateRotation = engine::math::Euler({0, 30, 0});

  void SetUp() override {
    // This override hides the base SetUp, so the random reset has to be called by hand; TearDown
    // is inherited.
    RandomFixture::SetUp();
    pool = &engine.scene().CreateObject("pool").AddComponent<CoinPool>();
    for (int i = 0; i < 2; ++i)
      pool->objectTemplates.emplace_back(
          "coin" + std::to_string(i), [ this, i ](engine::Scene & scene) -> auto& {
            // The index i is captured by value because the factory runs long after the loop has
            // ended.
            engine::GameObject& object = scene.CreateObject("coin" + std::to_string(i));
            object.AddComponent<Pooled>().templateIndex = i;
            object.transform().SetPositionAndRotation({0, 5, 0}, templateRotation);
            return object;
          });
  }

  engine::Engine engine;
  CoinPool* pool = nullptr;
};

// A quaternion and its negation describe the same rotation, so the absolute dot product is
// compared with 1 instead of the components.
void ExpectRotation(glm::quat actual, glm::quat expected) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

TEST_F(PoolTest, AnEmptyPoolCreatesAFreshCopyThatIsReusedAfterItsReturn) {
  const glm::quat turned = engine::math::Euler({0, 90, 0});
  Pooled* fresh = pool->Get({1, 2, 3}, turned);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->gameObject().activeSelf());
  EXPECT_EQ(fresh->transform().position(), glm::vec3(1, 2, 3));
  ExpectRotation(fresh->transform().rotation(), templateRotation);  // rot plays no part here
  EXPECT_TRUE(pool->objects.empty());

  pool->ReturnPool(fresh);
  EXPECT_FALSE(fresh->gameObject().activeSelf());
  ASSERT_EQ(pool->objects.size(), 1u);

  const size_t objectCount = engine.scene().ObjectCount();
  Pooled* reused = pool->Get({4, 5, 6}, turned);
  EXPECT_EQ(reused, fresh);
  // An unchanged object count proves that the second Get took the returned copy and created
  // nothing.
  EXPECT_EQ(engine.scene().ObjectCount(), objectCount);
  EXPECT_TRUE(reused->gameObject().activeSelf());
  EXPECT_EQ(reused->transform().position(), glm::vec3(4, 5, 6));
  ExpectRotation(reused->transform().rotation(), turned);
  EXPECT_TRUE(pool->objects.empty());
}

TEST_F(PoolTest, StartPoolFillsTheQueueWithHiddenCopiesOfRandomTemplates) {
  Random::Seed(21);
  std::vector<int> picks;
  // Two templates are registered, so each pick is a draw from 0 or 1, made in the order in which
  // StartPool is expected to make them.
  for (int i = 0; i < 3; ++i) picks.push_back(Random::Range(0, 2));
  Random::Seed(21);
  const uint64_t before = Random::Draws();
  pool->StartPool(3);
  EXPECT_EQ(Random::Draws() - before, 3u);
  ASSERT_EQ(pool->objects.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    Pooled* copy = pool->objects[i].get();
    EXPECT_EQ(copy->templateIndex, picks[i]);
    EXPECT_FALSE(copy->gameObject().activeSelf());
    EXPECT_EQ(copy->transform().position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(copy->transform().parent(), nullptr);
  }
  // Handed out oldest first.
  Pooled* first = pool->objects.front().get();
  EXPECT_EQ(pool->Get({}, glm::quat(1, 0, 0, 0)), first);

  // Zero and negative counts add nothing: three copies less the one handed out leaves two.
  pool->StartPool(0);
  pool->StartPool(-2);
  EXPECT_EQ(pool->objects.size(), 2u);
}

TEST_F(PoolTest, CopiesDestroyedWhilePooledAreSkipped) {
  pool->StartPool(2);
  Pooled* survivor = pool->objects.back().get();
  engine.scene().Destroy(pool->objects.front()->gameObject());
  // A frame runs between Destroy and Get, so the queue still holds an entry for the dead copy's
  // place when the pool is asked.
  engine.Frame(kFrame);
  EXPECT_EQ(pool->Get({}, glm::quat(1, 0, 0, 0)), survivor);
}

TEST_F(PoolTest, WithoutTemplatesGetLogsAndGivesNothing) {
  pool->objectTemplates.clear();
  engine::LogCapture log;
  EXPECT_EQ(pool->Get({}, glm::quat(1, 0, 0, 0)), nullptr);
  pool->StartPool(3);
  EXPECT_TRUE(pool->objects.empty());
  // One error for Get and one for StartPool(3), which therefore reports the lack of templates once
  // and not per requested copy.
  EXPECT_EQ(log.Count(spdlog::level::err), 2);
}

}  // namespace
