// The chest room: the shuffled best prize, keys, the prizes and their credit, the extra keys, and
// leaving, on a small room built here in the game scene (which has the wallet).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/platform/audio.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/core/PanelManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/SpreadCollectable.h"
#include "game/economy/UICoin.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/ChestUI.h"
#include "game/ui/Prize.h"
#include "support/game_fixture.h"

using game::ChestPanel;
using game::ChestUI;
using game::CoinManager;
using game::GameManager;
using game::GameState;

namespace {

constexpr int kBestCoins = 500;

// Builds a prize in code: a root with its Prize, an amount label and a coin spreader. The
// arguments are captured by value because the builder runs later, when the prefab is instantiated,
// and by then this call has returned.
engine::Prefab PrizeOf(ChestUI::PrizeType type, int minRange, int maxRange) {
  return engine::Prefab("Prize", [=](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& root = scene.CreateObject("Prize");
    auto& prize = root.AddComponent<game::Prize>();
    prize.type = type;
    prize.minRange = minRange;
    prize.maxRange = maxRange;
    // A best prize pays this fixed amount. A normal one gets its coin from a draw between minRange
    // and maxRange, so nothing is set for it here.
    if (type == ChestUI::PrizeType::Best) prize.coin = kBestCoins;
    prize.coinText = &scene.CreateObject("Amount", &root.transform()).AddComponent<engine::Text>();
    engine::GameObject& spawner = scene.CreateObject("Spread", &root.transform());
    auto& spread = spawner.AddComponent<game::SpreadCollectable>();
    spread.spawnCount = 2;
    spread.spawnObject = engine::Prefab("SpreadCoin", [](engine::Scene& s) -> engine::GameObject& {
      engine::GameObject& coin = s.CreateObject("SpreadCoin");
      coin.AddComponent<game::UICoin>();
      return coin;
    });
    prize.spreadCollectable = &spread;
    return root;
  });
}

class ChestTest : public test::GameFixture {
 protected:
  // The wallet keeps static state, so it is reset before the scene loads. The 700 coins are stored
  // before LoadGame too, so that the game scene starts with them.
  ChestTest() {
    CoinManager::ResetForTests();
    prefs.SetInt("Coin", 700);
    LoadGame();
    Frames(1);
  }
  // Resets the wallet again so that the next test does not inherit this one's coins.
  ~ChestTest() override { CoinManager::ResetForTests(); }

  /// A room of `count` chests and three keys; it sets itself up in the next frame.
  ChestPanel& Room(int count, int bestPrizeCount = 1, int minRange = 10, int maxRange = 20) {
    engine::Scene& scene = engine.scene();
    engine::GameObject& root = scene.CreateObject("Room");
    auto& room = root.AddComponent<ChestPanel>();
    room.bestPrizeCount = bestPrizeCount;
    for (int i = 0; i < count; ++i) {
      engine::GameObject& object = scene.CreateObject("Chest", &root.transform());
      object.AddComponent<engine::Button>();
      auto& animator = object.AddComponent<engine::Animator>();
      // The tests read this parameter back from the animators of the keys, so it has to be
      // declared on each animator the room drives.
      animator.AddParameter("state", engine::AnimatorParameterType::Int);
      auto& chest = object.AddComponent<ChestUI>();
      chest.animator = &animator;
      chest.chest = &scene.CreateObject("Closed", &object.transform());
      chest.container = &scene.CreateObject("Prize", &object.transform());
      chest.prizes = {{ChestUI::PrizeType::Normal, PrizeOf(ChestUI::PrizeType::Normal, minRange, maxRange)},
                      {ChestUI::PrizeType::Best, PrizeOf(ChestUI::PrizeType::Best, 0, 0)}};
      // The position in this list is the index that ChooseChest, positions() and the helpers below
      // use.
      room.chests.push_back(&chest);
    }
    engine::GameObject& keys = scene.CreateObject("Keys", &root.transform());
    keys.AddComponent<engine::CanvasGroup>();
    for (int k = 0; k < 3; ++k) {
      engine::GameObject& key = scene.CreateObject("Key", &keys.transform());
      key.AddComponent<engine::Animator>().AddParameter("state", engine::AnimatorParameterType::Int);
      // This must stay the key's first child: a test reads its scale through GetChild(0).
      scene.CreateObject("Picture", &key.transform());
      room.keys.push_back(&key);
    }
    room.keysContainer = &keys;
    room.additionalKeyButton = &scene.CreateObject("ExtraKeys", &root.transform());
    room.noThanksButton = &scene.CreateObject("NoThanks", &root.transform());
    room.additionalKeyButton->SetActive(false);
    room.noThanksButton->SetActive(false);
    room.spreadTarget = &scene.CreateObject("CoinIcon", &root.transform());
    room.coinText = &scene.CreateObject("CoinText", &root.transform()).AddComponent<engine::Text>();
    // Leaving is only counted here, so no reload takes the scene away during a test. The counter
    // belongs to the fixture and runs on across all rooms built in one test.
    room.onLeave = [this] { ++leaves; };
    Frames(1);
    return room;
  }
  /// Seconds of frames.
  void Wait(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  bool Interactable(const ChestPanel& room, int i) {
    return room.chests[i]->GetComponent<engine::Button>()->interactable();
  }
  float KeysAlpha(const ChestPanel& room) {
    return room.keysContainer->GetComponent<engine::CanvasGroup>()->alpha();
  }
  int Tally() { return Manager().coinManager->LevelCoin(); }
  // Valid only once the chest has been opened and its prize created. For a normal prize the amount
  // is the one drawn.
  int PrizeCoin(const ChestPanel& room, int i) {
    return room.chests[i]->prize()->GetComponent<game::Prize>()->coin;
  }

  int leaves = 0;
};

TEST_F(ChestTest, OneBestPrizeAmongSixIsPlacedUniformly) {
  // 600 rooms of six chests give an expected 100 best prizes for each place.
  constexpr int kSetUps = 600;
  int counts[6] = {};
  for (int n = 0; n < kSetUps; ++n) {
    ChestPanel& room = Room(6);
    int best = 0;
    for (int i = 0; i < 6; ++i)
      if (room.positions()[i] == 1) {
        ++counts[i];
        ++best;
      }
    ASSERT_EQ(best, 1) << "exactly one best prize";
    // Each room is removed before the next is built, otherwise hundreds of them would pile up in
    // the scene.
    engine.scene().Destroy(room.gameObject());
  }
  double chiSquare = 0.0;
  for (int count : counts) {
    const double expected = kSetUps / 6.0;
    // A place chosen 120 times instead of 100 adds 20 * 20 / 100 = 4 to the sum.
    chiSquare += (count - expected) * (count - expected) / expected;
  }
  // Five degrees of freedom: above 20.5 happens by chance once in a thousand.
  EXPECT_LT(chiSquare, 20.5) << counts[0] << " " << counts[1] << " " << counts[2] << " " << counts[3] << " "
                             << counts[4] << " " << counts[5];
  for (int count : counts) EXPECT_GT(count, 0);
}

TEST_F(ChestTest, TheBestPrizeCountGivesNoneOrAll) {
  // The last case asks for 9 best prizes among 4 chests: the count has to stop at 4, and the
  // placing has to end.
  const struct { int bestPrizeCount, best; } cases[] = {{0, 0}, {4, 4}, {9, 4}};
  for (auto c : cases) {
    ChestPanel& room = Room(4, c.bestPrizeCount);
    int best = 0;
    // A best prize is marked by 1 and any other by 0, so the sum of the positions is the number of
    // best prizes.
    for (int position : room.positions()) best += position;
    EXPECT_EQ(best, c.best) << c.bestPrizeCount;
  }
}

TEST_F(ChestTest, AChestShowsItsPrizeAfterASecondAndCreditsItAt2Point9WithoutTouchingTheTotal) {
  // With no best prizes every chest draws from 10 up to, but not including, 20, so the range
  // checks below hold whichever chest is opened.
  ChestPanel& room = Room(4, 0, 10, 20);
  room.ChooseChest(2);
  EXPECT_EQ(room.keyCount(), 2);
  EXPECT_TRUE(room.chests[2]->IsOpenned());
  EXPECT_EQ(room.keys[2]->GetComponent<engine::Animator>()->GetInteger("state"), 1)
      << "the last key goes first";
  Frames(1);
  EXPECT_FALSE(Interactable(room, 0)) << "the next frame every chest is locked";
  Wait(0.55);
  EXPECT_TRUE(Interactable(room, 0)) << "and after 0.5 s open to taps again";
  Wait(0.5);
  EXPECT_FALSE(room.chests[2]->chest->activeSelf());
  ASSERT_TRUE(room.chests[2]->prize()->activeSelf());
  Frames(1);
  const int coin = PrizeCoin(room, 2);
  EXPECT_GE(coin, 10);
  EXPECT_LT(coin, 20);
  EXPECT_EQ(engine.scene().FindObjectsOfType<game::UICoin>().size(), 3u) << "its coins burst";
  EXPECT_EQ(Tally(), 0);
  // The waits now add up to 3 seconds plus two frames since the tap, just past the credit at 2.9.
  // At the check above only about 1.05 seconds had passed, so the tally was still 0.
  Wait(1.95);
  EXPECT_EQ(Tally(), coin) << "credited to the level's tally";
  EXPECT_EQ(prefs.GetInt("Coin"), 700) << "not to the stored total";
  EXPECT_EQ(room.coinText->text(), "700") << "the label shows the stored total";

  const int keys = room.keyCount();
  room.ChooseChest(2);
  EXPECT_EQ(room.keyCount(), keys) << "an open chest spends no key";
}

TEST_F(ChestTest, ANormalPrizeDrawsBelowItsMaximumAndABestPrizePaysItsTemplate) {
  std::vector<int> drawn;
  // A range of 10 to 12 can give only 10 or 11. If both are equally likely, the chance that 40
  // draws miss one of them is about two in a trillion.
  for (int n = 0; n < 40; ++n) {
    ChestPanel& room = Room(1, 0, 10, 12);
    room.ChooseChest(0);
    Wait(1.1);
    drawn.push_back(PrizeCoin(room, 0));
    engine.scene().Destroy(room.gameObject());
    Frames(1);
  }
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), 10), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), 11), drawn.end());
  EXPECT_EQ(std::find(drawn.begin(), drawn.end(), 12), drawn.end()) << "the maximum is never drawn";

  // One chest and one best prize leave no choice of place, so this chest surely holds the best
  // prize.
  ChestPanel& room = Room(1, 1);
  // Counted before the tap, because coins from the earlier rooms may still be in the scene; only a
  // change in the number matters.
  const size_t coins = engine.scene().FindObjectsOfType<game::UICoin>().size();
  room.ChooseChest(0);
  Wait(1.1);
  EXPECT_EQ(PrizeCoin(room, 0), kBestCoins);
  EXPECT_EQ(engine.scene().FindObjectsOfType<game::UICoin>().size(), coins) << "a best prize spawns no coins";
}

TEST_F(ChestTest, TheLastKeyWithChestsLeftFadesTheKeysAndOffersBothButtons) {
  // Five chests against three keys, so two are still closed when the last key is spent.
  ChestPanel& room = Room(5);
  for (int i = 0; i < 3; ++i) {
    room.ChooseChest(i);
    Wait(0.6);
  }
  // The third tap was 0.6 s ago: the keys faded out over 0.5 s, the buttons wait for 1 s.
  EXPECT_FLOAT_EQ(KeysAlpha(room), 0.0f);
  EXPECT_TRUE(room.keysContainer->activeSelf());
  EXPECT_FALSE(room.noThanksButton->activeSelf());
  EXPECT_FALSE(Interactable(room, 4));
  // Now 1.05 seconds after the third tap, just past the moment when the keys are hidden and the
  // buttons appear.
  Wait(0.45);
  EXPECT_FALSE(room.keysContainer->activeSelf());
  EXPECT_TRUE(room.additionalKeyButton->activeSelf());
  EXPECT_TRUE(room.noThanksButton->activeSelf());
  EXPECT_FALSE(Interactable(room, 4)) << "the chests stay locked";
  // The keys are reset while they are hidden, so they come back whole when the extra ones are
  // granted.
  for (auto& key : room.keys) {
    EXPECT_EQ(key->GetComponent<engine::Animator>()->GetInteger("state"), 0);
    EXPECT_EQ(key->transform().GetChild(0).localScale(), glm::vec3(1.0f));
  }

  room.AdditionalKeys();
  EXPECT_EQ(room.keyCount(), 3);
  Frames(1);
  EXPECT_TRUE(room.keysContainer->activeSelf());
  EXPECT_FALSE(room.additionalKeyButton->activeSelf());
  EXPECT_FALSE(room.noThanksButton->activeSelf());
  EXPECT_TRUE(Interactable(room, 4)) << "tappable from the next frame";
  // About halfway through the 0.5 second fade. The wide limits prove that it is under way without
  // fixing the shape of its curve.
  Wait(0.25);
  EXPECT_GT(KeysAlpha(room), 0.2f);
  EXPECT_LT(KeysAlpha(room), 0.8f);
  Wait(0.3);
  EXPECT_FLOAT_EQ(KeysAlpha(room), 1.0f);

  // Two more chests; one stays closed with a key left, then the extra keys are not offered again.
  room.ChooseChest(3);
  Wait(0.6);
  room.ChooseChest(4);
  Wait(0.6);
  EXPECT_EQ(room.keyCount(), 1);
  EXPECT_EQ(leaves, 0);
  // A second call has to be ignored: granting again would raise the count from 1.
  room.AdditionalKeys();
  EXPECT_EQ(room.keyCount(), 1) << "three more keys once per visit";
}

TEST_F(ChestTest, OnceTheExtraKeysAreUsedTheOnlyButtonSaysContinue) {
  // Seven chests outlast both sets of three keys. One stays closed at the end, so the room waits
  // for the button instead of leaving by itself.
  ChestPanel& room = Room(7);
  auto& words = room.noThanksButton->AddComponent<engine::Text>();
  words.SetText("<b>NO THANKS</b>");
  room.leaveLabels.push_back(&words);
  // Opens three chests from `first` on. The final wait brings the time since the last tap to 1.1
  // seconds, past the 1 second after which the buttons appear.
  auto useKeys = [&](int first) {
    for (int i = first; i < first + 3; ++i) {
      room.ChooseChest(i);
      Wait(0.6);
    }
    Wait(0.5);
  };
  useKeys(0);
  ASSERT_TRUE(room.additionalKeyButton->activeSelf());
  EXPECT_EQ(words.text(), "<b>NO THANKS</b>") << "beside the offer of keys";
  room.AdditionalKeys();
  Frames(1);
  useKeys(3);
  EXPECT_FALSE(room.additionalKeyButton->activeSelf());
  ASSERT_TRUE(room.noThanksButton->activeSelf());
  EXPECT_EQ(words.text(), "<b>CONTINUE</b>");
}

TEST_F(ChestTest, TheLastKeyOnTheLastChestLeavesOnlyOnceItsPrizeIsCredited) {
  // As many chests as keys, so the third tap spends the last key and opens the last chest at once.
  ChestPanel& room = Room(3, 0);
  for (int i = 0; i < 3; ++i) {
    room.ChooseChest(i);
    // No wait after the last tap, so the time measured below starts in the same frame as that tap.
    if (i < 2) Wait(0.6);
  }
  const double lastTap = engine.time().time();
  while (leaves == 0 && engine.time().time() - lastTap < 5.0) Frames(1);
  ASSERT_EQ(leaves, 1);
  // The small allowance covers rounding in the summed frame times. The loop above gives up after 5
  // seconds, so a room that never leaves fails the test instead of hanging it.
  EXPECT_GE(engine.time().time() - lastTap, 2.9 - 1e-6) << "not at 2.5 s, before the last credit";
  int shown = 0;
  for (int i = 0; i < 3; ++i) shown += PrizeCoin(room, i);
  EXPECT_EQ(Tally(), shown) << "every prize the player saw is in the tally";
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs.GetInt("Key", -1), 0);
}

TEST_F(ChestTest, NoThanksLeavesAtTheNextFrameOrOnceThePrizeShownIsCredited) {
  ChestPanel& idle = Room(3);
  idle.NoThanks();
  EXPECT_EQ(leaves, 0);
  Frames(1);
  EXPECT_EQ(leaves, 1) << "nothing pending: the next frame";
  EXPECT_EQ(prefs.GetInt("Key", -1), 0);
  idle.NoThanks();
  Frames(2);
  EXPECT_EQ(leaves, 1) << "leaves once";

  // A second room in the same test: the counter already stands at 1, so this one has to bring it
  // to 2.
  ChestPanel& room = Room(3, 0);
  room.ChooseChest(0);
  Wait(1.2);  // the prize shows
  room.NoThanks();
  // 2.2 seconds since the tap, still before the credit at 2.9; the next wait brings it to 3.0.
  Wait(1.0);
  EXPECT_EQ(leaves, 1) << "waits for the credit";
  Wait(0.8);
  EXPECT_EQ(leaves, 2);
  EXPECT_EQ(Tally(), PrizeCoin(room, 0));
}

TEST_F(ChestTest, WithoutAKeyATapInTheFrameBeforeTheLockSpendsNothing) {
  ChestPanel& room = Room(5);
  room.ChooseChest(0);
  Wait(0.6);
  room.ChooseChest(1);
  Wait(0.6);
  room.ChooseChest(2);
  // Called in the same frame as the third tap, while the buttons still accept taps. ChooseChest
  // itself has to refuse when no key is left, or the count would fall below 0.
  room.ChooseChest(3);  // the buttons lock only at the next frame
  EXPECT_EQ(room.keyCount(), 0);
  EXPECT_FALSE(room.chests[3]->IsOpenned());
}

TEST_F(ChestTest, ARoomWithoutChestsDoesNotHang) {
  // One best prize is still asked for by default, but there is no chest to hold it, so the search
  // for a place must end without one.
  ChestPanel& room = Room(0);
  Frames(10);
  EXPECT_TRUE(room.positions().empty());
  room.NoThanks();
  Frames(1);
  EXPECT_EQ(leaves, 1);
}

TEST_F(ChestTest, TheRealRoomWithoutALeaveActionAsksForAReload) {
  auto& room = *Manager().panelManager->chestPanel->GetComponent<ChestPanel>();
  // Takes away the leave action, so that NoThanks has to fall back on asking the game for a
  // reload.
  room.onLeave = nullptr;
  Manager().panelManager->chestPanel->SetActive(true);
  Frames(2);
  EXPECT_EQ(room.chests.size(), 9u);
  // Read before NoThanks, so the comparison counts just the load caused by leaving.
  const int loads = engine.scenes().loadCount();
  room.NoThanks();
  Frames(2);
  EXPECT_EQ(GameManager::gameState, GameState::Replay);
  EXPECT_EQ(engine.scenes().loadCount(), loads + 1);
}

}  // namespace

TEST_F(ChestTest, AChestCreaksOpenAndItsPrizeRingsWhenItShows) {
  // The recorder is in place before the room exists, so no sound is missed. SetCurrent takes it
  // over and returns the current audio; the cast gives access to Count and throws if that is not
  // the recorder.
  auto& audio = dynamic_cast<engine::RecordingAudio&>(
      engine::Audio::SetCurrent(std::make_unique<engine::RecordingAudio>()));
  ChestPanel& room = Room(4, 0, 10, 20);
  room.ChooseChest(1);
  EXPECT_EQ(audio.Count("chest_open"), 1);
  EXPECT_EQ(audio.Count("prize"), 0);
  Wait(1.05);
  ASSERT_TRUE(room.chests[1]->prize()->activeSelf());
  EXPECT_EQ(audio.Count("prize"), 1) << "with the prize";
  // The chest is already open, so this tap must play nothing; the count would be 2 if the sound
  // came before the check for an open chest.
  room.ChooseChest(1);
  EXPECT_EQ(audio.Count("chest_open"), 1) << "an open chest stays quiet";
}
