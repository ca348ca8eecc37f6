// Coins: the counted total and its save, overlapping counts, the wallet, flying and spread coins.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/Coin.h"
#include "game/economy/CoinManager.h"
#include "game/economy/SpreadCollectable.h"
#include "game/economy/UICoin.h"
#include "game/util/A.h"
#include "support/game_fixture.h"

using game::CoinManager;
using game::GameManager;
namespace A = game::A;

namespace {

// The tests compare three figures: the total shown in GameManager::Coin, the goal in CoinGoal that
// the running counts lead to, and the total in the store. They differ while a count runs and must
// agree once it has ended.
class CoinsTest : public test::GameFixture {
 protected:
  CoinsTest() { CoinManager::ResetForTests(); }
  ~CoinsTest() override { CoinManager::ResetForTests(); }

  /// The game scene with `coins` in the store.
  void LoadWith(int coins) {
    prefs.SetInt("Coin", coins);
    LoadGame();
    Frames(1);
  }
  std::string Label() { return Manager().CoinText->text(); }
  int Stored() { return prefs.GetInt("Coin", -1); }
  /// Frames until no count runs; fails the test past `limit`.
  void FinishCounts(int limit = 60) {
    // The goal already includes every amount asked for, so the shown total reaches it only when
    // the last overlapping count is done.
    for (int i = 0; i < limit && Manager().CoinGoal() != GameManager::Coin; ++i) Frames(1);
    Frames(2);  // the step that saves
  }
};

TEST_F(CoinsTest, TheCountTruncatesAndSavesOneFrameAfterShowingTheTotal) {
  LoadWith(100);
  engine.Frame(0.11f);  // the count's first step uses this frame's duration: factor 0.55
  Manager().UpdateCoin(10);
  // The factor is 0.11 / 0.2 = 0.55, so the first step gives 100 + 5.5 = 105.5, cut to 105. The
  // step is taken inside UpdateCoin, before another frame runs.
  EXPECT_EQ(Label(), A::AbbreviateNumber(105.0f));
  // The level's own count takes the whole amount at once and does not follow the steps on the
  // label.
  EXPECT_EQ(Manager().InGameCoin, 10);

  int shown = GameManager::Coin;
  int frames = 0;
  while (GameManager::Coin != 110 && frames++ < 30) {
    Frames(1);
    EXPECT_GE(GameManager::Coin, shown) << "the count only goes up";
    shown = GameManager::Coin;
    EXPECT_EQ(Label(), A::AbbreviateNumber(static_cast<float>(shown)));
  }
  ASSERT_EQ(GameManager::Coin, 110);
  EXPECT_EQ(Stored(), 100) << "not saved in the frame that first shows the total";
  Frames(1);
  EXPECT_EQ(Stored(), 110);
}

TEST_F(CoinsTest, CountsReachTheirTotalUpOrDown) {
  const struct {
    int start, amount, total, inGame;
    float frame;
  } cases[] = {
      {1000, -300, 700, 0, kFrame},  // a purchase
      {0, 10, 10, 10, kFrame},
      {50, 10, 60, 10, 0.3f},  // a frame longer than the count: shown at once, saved a step later
  };
  for (auto c : cases) {
    LoadWith(c.start);
    // Sets the frame duration that the first step of the count will use.
    engine.Frame(c.frame);
    Manager().UpdateCoin(c.amount);
    // 0.3 s is more than the 0.2 s a count lasts, so the first step already lands on the total and
    // the next one saves it.
    if (c.frame > 0.2f) {
      EXPECT_EQ(GameManager::Coin, c.total) << c.amount;
      engine.Frame(c.frame);
      EXPECT_EQ(Stored(), c.total);
    }
    FinishCounts();
    EXPECT_EQ(GameManager::Coin, c.total) << c.start << " + " << c.amount;
    EXPECT_EQ(Stored(), c.total);
    // Only gains go into InGameCoin; the purchase of 300 leaves it at 0.
    EXPECT_EQ(Manager().InGameCoin, c.inGame);
  }
}

TEST_F(CoinsTest, ThirtyCoinsInOneFrameAddExactlyThreeHundred) {
  LoadWith(100);
  // A component, so that all thirty calls fall inside one Update, as when many coins land in the
  // same frame; the flag stops it from firing again in later frames.
  struct Burst : engine::Component {
    void Update() override {
      if (fired) return;
      fired = true;
      for (int i = 0; i < 30; ++i) GameManager::Instance().UpdateCoin(10);
    }
    bool fired = false;
  };
  engine.scene().CreateObject("burst").AddComponent<Burst>();
  Frames(1);
  // 100 + 30 times 10. Each call has to build on the goal and not on the shown total, which has
  // hardly moved yet; otherwise later coins would replace earlier ones.
  EXPECT_EQ(Manager().CoinGoal(), 400);
  FinishCounts();
  EXPECT_EQ(GameManager::Coin, 400);
  EXPECT_EQ(Stored(), 400);
  EXPECT_EQ(Manager().InGameCoin, 300);
  EXPECT_EQ(Label(), A::AbbreviateNumber(400.0f));
}

TEST_F(CoinsTest, APurchaseDuringACountIsChargedOnce) {
  LoadWith(1000);
  Manager().UpdateCoin(10);
  Frames(3);
  Manager().UpdateCoin(-300);
  Frames(2);
  Manager().UpdateCoin(10);
  Manager().UpdateCoin(-300);  // two purchases within 0.2 s
  int lowest = GameManager::Coin;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    // Follows the shown and the stored total together, since a double charge could appear for a
    // frame in either and be put right later.
    lowest = std::min(lowest, std::min(GameManager::Coin, Stored()));
  }
  // 1000 + 10 - 300 + 10 - 300. The two gains alone make up the 20 of InGameCoin.
  EXPECT_EQ(GameManager::Coin, 420);
  EXPECT_EQ(Stored(), 420);
  EXPECT_GE(lowest, 420) << "never charged twice, not even for a frame";
  EXPECT_EQ(Manager().InGameCoin, 20);
}

TEST_F(CoinsTest, TotalsStopAtTheEndsOfTheRangeInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  const struct {
    int start, amount, total;
  } cases[] = {{kMax, 10, kMax}, {kMax - 5, 10, kMax}, {kMin, -10, kMin}, {kMax, -10, kMax - 10}};
  for (auto c : cases) {
    LoadWith(c.start);
    Manager().UpdateCoin(c.amount);
    // Every step of the count shows a value between the two totals.
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      // Numbers this large do not fit a float exactly: 2147483637 becomes 2147483648, which is
      // beyond int. Steps worked out in floats could therefore leave the range even when both
      // totals are inside it.
      EXPECT_GE(GameManager::Coin, std::min(c.start, c.total));
      EXPECT_LE(GameManager::Coin, std::max(c.start, c.total));
    }
    EXPECT_EQ(GameManager::Coin, c.total) << c.start << " + " << c.amount;
    EXPECT_EQ(Stored(), c.total);
  }
  LoadWith(0);
  // Set close to the maximum by hand, because this counter has a limit of its own, apart from the
  // total's.
  Manager().InGameCoin = kMax - 5;
  Manager().UpdateCoin(10);
  EXPECT_EQ(Manager().InGameCoin, kMax);

  prefs.SetInt("Coin", kMax - 5);
  // A second wallet with its own tally, beside the one on the game manager; both work on the same
  // stored total.
  auto& wallet = engine.scene().CreateObject("wallet").AddComponent<CoinManager>();
  wallet.UpdateCoin(kMax, true, true);
  // Tally and store are both at the maximum after the first call, so these ten must change
  // neither.
  wallet.UpdateCoin(10, true, true);
  EXPECT_EQ(wallet.LevelCoin(), kMax);
  EXPECT_EQ(wallet.GetTotalCoin(), kMax);
}

TEST_F(CoinsTest, AReloadDuringACountKeepsTheAmount) {
  LoadWith(200);
  Manager().UpdateCoin(10);
  Manager().UpdateCoin(-50);
  Frames(2);
  LoadGame();
  // 200 + 10 - 50: the gain and the purchase were both unfinished when the scene was replaced, and
  // both must survive.
  EXPECT_EQ(Stored(), 160);
  EXPECT_EQ(GameManager::Coin, 160);
}

TEST_F(CoinsTest, TheWalletBooksAndAlwaysAnnounces) {
  LoadWith(200);
  EXPECT_EQ(Manager().coinManager, Manager().GetComponent<CoinManager>());
  int raised = 0;
  // The listener refers to a local of this test, so the event must not be raised once the test has
  // returned.
  CoinManager::UpdateCoinText.AddListener([&raised] { ++raised; });
  // The increase flag adds the coins to the level's tally and the save flag adds them to the
  // store, each without the other. Zero coins with neither flag change nothing but are still
  // announced.
  const struct {
    int coin;
    bool increase, save;
    int levelCoin, stored;
  } cases[] = {{50, true, false, 50, 200}, {50, false, true, 0, 250}, {0, false, false, 0, 200}};
  for (auto c : cases) {
    // The second case leaves 250 in the store, so every case starts again from 200, with a new
    // wallet whose tally is empty.
    prefs.SetInt("Coin", 200);
    auto& wallet = engine.scene().CreateObject("wallet").AddComponent<CoinManager>();
    raised = 0;
    wallet.UpdateCoin(c.coin, c.increase, c.save);
    EXPECT_EQ(wallet.LevelCoin(), c.levelCoin) << c.coin << c.increase << c.save;
    EXPECT_EQ(wallet.GetTotalCoin(), c.stored);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(GameManager::Coin, 200) << "the wallet leaves the game manager's copy alone";
  }
  prefs.DeleteKey("Coin");
  EXPECT_EQ(Manager().coinManager->GetTotalCoin(), 0);
  EXPECT_EQ(Manager().coinManager->Multiplier(), 1);
}

class FlyingCoinsTest : public CoinsTest {
 protected:
  engine::Camera& MainCamera() {
    // Uses the scene's camera if there is one, so that the coins and the test work with the same
    // view; otherwise it adds one with the main camera tag.
    if (engine::Camera* camera = engine::Camera::main(engine)) return *camera;
    engine::GameObject& object = engine.scene().CreateObject("Camera");
    object.SetTag(engine::Camera::kMainCameraTag);
    return object.AddComponent<engine::Camera>();
  }
};

TEST_F(FlyingCoinsTest, SpawnedCoinsSitAtTheScreenPositionOnTheCanvas) {
  engine.screen() = {540, 960};  // half the reference size: canvas units are two pixels each
  LoadWith(0);
  engine::Camera& camera = MainCamera();
  const struct {
    glm::vec3 viewport;
    glm::vec2 canvas;
  } cases[] = {{{0.5f, 0.5f, 10.0f}, {0.0f, 0.0f}}, {{0.0f, 0.0f, 10.0f}, {-540.0f, -960.0f}}};
  for (auto c : cases) {
    Manager().SpawnCoin(camera.ViewportToWorldPoint(c.viewport));
    std::vector<game::Coin*> coins = engine.scene().FindObjectsOfType<game::Coin>();
    ASSERT_FALSE(coins.empty());
    // The coin of the first case is still there in the second, so the last one found is taken as
    // the new one.
    engine::GameObject& coin = coins.back()->gameObject();
    EXPECT_EQ(coin.transform().parent(), &Manager().GUI->transform());
    const glm::vec2 at = coin.GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(at.x, c.canvas.x, 0.01f);
    EXPECT_NEAR(at.y, c.canvas.y, 0.01f);
    EXPECT_EQ(coin.transform().localPosition().z, 0.0f);
    EXPECT_EQ(coin.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(coin.transform().localRotation(), glm::quat(1, 0, 0, 0));
  }
}

TEST_F(FlyingCoinsTest, AWorldCoinLandsWhereTheCounterWasAndAddsTenOnce) {
  for (int count : {1, 30}) {
    LoadWith(100);
    engine::Camera& camera = MainCamera();
    for (int i = 0; i < count; ++i) Manager().SpawnCoin(camera.ViewportToWorldPoint({0.3f, 0.4f, 10.0f}));
    engine::Transform& counter = Manager().coinTarget->transform();
    const glm::vec3 target = counter.position();
    Frames(1);  // the coins start and read the counter
    // The counter moves after the coins have read it. They must still land at the old place, which
    // shows that the target is read once and not followed.
    counter.SetPosition(target + glm::vec3(-300.0f, -200.0f, 0.0f));
    Frames(18);  // 0.3 s of flight
    // Another half second, enough for the 0.2-s counts that start at landing to finish and be
    // saved.
    Frames(30);
    // True includes inactive objects: a coin that has landed switches itself off and would not be
    // found otherwise.
    std::vector<game::Coin*> flying = engine.scene().FindObjectsOfType<game::Coin>(true);
    ASSERT_EQ(flying.size(), static_cast<size_t>(count));
    for (game::Coin* coin : flying) {
      EXPECT_FALSE(coin->gameObject().activeSelf());
      const glm::vec3 end = coin->transform().position();
      EXPECT_NEAR(end.x, target.x, 1e-3f);
      EXPECT_NEAR(end.y, target.y, 1e-3f);
    }
    EXPECT_EQ(GameManager::Coin, 100 + 10 * count) << count;
    EXPECT_EQ(Stored(), 100 + 10 * count);
    EXPECT_EQ(Manager().InGameCoin, 10 * count);
  }
}

}  // namespace

namespace {

// Runs on a bare engine without the game scene. Random is reset for each test, so the draws do not
// depend on which tests ran before.
class SpreadTest : public ::testing::Test {
 protected:
  SpreadTest() { engine::Random::ResetForTests(); }

  // A rangeX of 1 draws x offsets of -1 or 0, because the upper end is left out.
  game::SpreadCollectable& Spawner(int spawnCount, int rangeX) {
    engine::GameObject& target = engine.scene().CreateObject("Target");
    target.transform().SetPosition({500.0f, 1700.0f, 0.0f});
    engine::GameObject& object = engine.scene().CreateObject("Spawner");
    object.transform().SetPosition({540.0f, 900.0f, 0.0f});
    auto& spawner = object.AddComponent<game::SpreadCollectable>();
    spawner.spawnObject = engine::Prefab("SpreadCoin", [](engine::Scene& scene) -> engine::GameObject& {
      engine::GameObject& coin = scene.CreateObject("SpreadCoin");
      coin.AddComponent<game::UICoin>();
      return coin;
    });
    spawner.targetObject = &target;
    spawner.spawnCount = spawnCount;
    spawner.spreadRangeX = rangeX;
    spawner.spreadRangeY = 40;
    return spawner;
  }
  std::vector<game::UICoin*> Coins() { return engine.scene().FindObjectsOfType<game::UICoin>(); }

  engine::Engine engine;
};

TEST_F(SpreadTest, ASpreadHasSpawnCountPlusOneCoinsAndDrawnRates) {
  const struct {
    int spawnCount;
    size_t coins;
  } cases[] = {{0, 1}, {4, 5}, {-1, 0}};
  for (auto c : cases) {
    game::SpreadCollectable& spawner = Spawner(c.spawnCount, 10);
    // No frame has run since the component was added, so the rates are drawn by then. The upper
    // end of each draw is left out here as well.
    EXPECT_TRUE(spawner.speed == 8 || spawner.speed == 9) << spawner.speed;
    EXPECT_TRUE(spawner.spreadSpeed == 2 || spawner.spreadSpeed == 3) << spawner.spreadSpeed;
    // The difference counts only what this call spawned; for a spawnCount of -1 that must be
    // nothing.
    const size_t before = Coins().size();
    spawner.Spawn();
    EXPECT_EQ(Coins().size() - before, c.coins) << c.spawnCount;
    for (game::UICoin* coin : Coins()) {
      EXPECT_EQ(coin->transform().parent(), &spawner.transform());
      EXPECT_EQ(coin->transform().position(), spawner.transform().position());
    }
    engine.scene().Destroy(spawner.gameObject());
    // Lets the destruction take effect. Coins left over would have another spawner as parent and
    // fail the checks of the next case.
    engine.Frame(1.0f / 60.0f);
  }
}

TEST_F(SpreadTest, CoinsScatterWithinRangeThenHomeIntoTheTargetAndGoAt2Point5Seconds) {
  game::SpreadCollectable& spawner = Spawner(19, 1);
  spawner.Spawn();
  engine.Frame(1.0f / 60.0f);  // the coins start
  const double started = engine.time().time();
  // Handles rather than pointers, because the coins are destroyed during the test and alive() must
  // still be able to answer then.
  std::vector<engine::Handle<game::UICoin>> coins;
  for (game::UICoin* coin : Coins()) {
    coins.emplace_back(coin);
    EXPECT_GE(coin->delay(), 0.8f);
    EXPECT_LE(coin->delay(), 1.0f);
  }
  ASSERT_EQ(coins.size(), 20u);
  // Long frames scatter each coin onto its point: x offsets of -1 or 0 only.
  for (int i = 0; i < 2; ++i) engine.Frame(0.3f);
  for (auto& coin : coins) {
    // Two frames of 0.3 s are 0.6 s, less than the shortest delay of 0.8 s, so no coin has set off
    // for the target yet.
    ASSERT_TRUE(coin->spreading());
    const float x = coin->transform().localPosition().x;
    EXPECT_TRUE(std::abs(x + 1.0f) < 0.2f || std::abs(x) < 0.2f) << x;
  }
  while (coins.front()->spreading()) engine.Frame(1.0f / 60.0f);
  // The slower of the two rates, 8, needs 1/8 s, so a third of a second covers the whole way
  // whichever was drawn.
  engine.Frame(1.0f / 3.0f);  // longer than 1/speed: home in one step
  EXPECT_EQ(coins.front()->transform().parent(), &spawner.targetObject->transform());
  // On arrival the coin is a child of the target, so a local position of zero means that it sits
  // exactly on it.
  EXPECT_EQ(coins.front()->transform().localPosition(), glm::vec3(0.0f));

  while (engine.time().time() + 1.0 / 60.0 < started + game::UICoin::kLifetime) engine.Frame(1.0f / 60.0f);
  // The loop above stops just short of the lifetime, so every coin must still exist here.
  for (auto& coin : coins) EXPECT_TRUE(coin.alive());
  engine.Frame(1.0f / 60.0f);
  // A second frame, so that rounding in the summed time cannot leave the end of the lifetime just
  // out of reach.
  engine.Frame(1.0f / 60.0f);
  for (auto& coin : coins) EXPECT_FALSE(coin.alive());
}

}  // namespace
