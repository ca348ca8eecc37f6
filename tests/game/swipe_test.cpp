// Swipe detection: the threshold, the direction of each swipe, continuous and release-only
// detection, swipes slow or ending off the screen, the notification and the logger.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/log/log.h"
#include "game/controllers/SwipeDetector.h"
#include "game/controllers/SwipeLogger.h"

namespace {

using game::SwipeData;
using game::SwipeDetector;
using game::SwipeDirection;

// Feeds scripted pointer input to a swipe detector frame by frame and checks the swipes it raises.
// A test adds a detector to the scene, then each Swipe call presses, moves in equal steps and
// releases, with a frame after each change. The listeners belong to the SwipeDetector class, not
// to an object, so the fixture's listener hears whichever detector the scene holds, and the class
// is reset before and after each test.
constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::vec2 kStart{500.0f, 800.0f};

class SwipeTest : public ::testing::Test {
 protected:
  SwipeTest() {
    SwipeDetector::ResetForTests();
    engine.input().SetSource(&input);
    SwipeDetector::OnSwipe.AddListener([this](SwipeData swipe) { swipes.push_back(swipe); });
  }
  ~SwipeTest() override { SwipeDetector::ResetForTests(); }

  void Detector(bool onlyAfterRelease = false) {
    engine.scene().CreateObject("Swipes").AddComponent<SwipeDetector>(onlyAfterRelease, 20.0f);
  }
  /// Presses at `from`, moves by `by` in `steps` equal frames, releases in the frame after.
  void Swipe(glm::vec2 from, glm::vec2 by, int steps = 1) {
    // The press gets a frame of its own, so the detector knows the starting point before the
    // pointer moves.
    input.Press(from);
    engine.Frame(kFrame);
    for (int i = 1; i <= steps; ++i) {
      // Each position is computed from the start rather than added up, so rounding does not build
      // up and the last step has a factor of exactly 1, landing on from + by.
      input.MoveTo(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
      engine.Frame(kFrame);
    }
    // The pointer stays at its last position for this frame, in which release-only detection
    // reports.
    input.Release();
    engine.Frame(kFrame);
  }

  // Declared before the engine, so it is destroyed after it and the engine's source pointer stays
  // valid for the engine's whole life.
  engine::ScriptedInput input;
  engine::Engine engine;
  std::vector<SwipeData> swipes;
};

TEST_F(SwipeTest, EachDirectionNeedsMoreThanTwentyPixelsOnItsAxis) {
  Detector();
  // The limit is strict: 20 pixels give nothing, 21 give a swipe. It applies per axis, so (19, 19)
  // gives none although it is about 27 pixels long. On a tie such as (25, 25) the horizontal axis
  // wins.
  const struct {
    glm::vec2 by;
    int count;
    SwipeDirection direction;
  } cases[] = {
      {{0, 0}, 0, SwipeDirection::Up},       {{20, 0}, 0, SwipeDirection::Right},
      {{0, -20}, 0, SwipeDirection::Down},   {{21, 0}, 1, SwipeDirection::Right},
      {{-21, 5}, 1, SwipeDirection::Left},   {{3, 21}, 1, SwipeDirection::Up},
      {{0, -40}, 1, SwipeDirection::Down},   {{25, 25}, 1, SwipeDirection::Right},
      {{-25, -25}, 1, SwipeDirection::Left}, {{-25, 25}, 1, SwipeDirection::Left},
      {{19, 19}, 0, SwipeDirection::Up},
  };
  // One detector serves all rows, so a press must restart the measurement. Otherwise the jump from
  // 21 pixels right back to kStart would count as a swipe to the left.
  for (auto [by, count, direction] : cases) {
    swipes.clear();
    Swipe(kStart, by);
    ASSERT_EQ(static_cast<int>(swipes.size()), count) << by.x << "," << by.y;
    if (count == 1) {
      EXPECT_EQ(swipes[0].Direction, direction) << by.x << "," << by.y;
    }
  }
}

TEST_F(SwipeTest, AnUpwardSwipeStartsWhereThePointerIsAndEndsWhereItWasMeasuredFrom) {
  Detector();
  Swipe(kStart, {0.0f, 100.0f});
  ASSERT_EQ(swipes.size(), 1u);
  EXPECT_EQ(swipes[0].Direction, SwipeDirection::Up);
  // StartPosition holds the pointer's newest position and EndPosition the older point, the reverse
  // of the order in time.
  EXPECT_EQ(swipes[0].StartPosition, kStart + glm::vec2(0.0f, 100.0f));
  EXPECT_EQ(swipes[0].EndPosition, kStart);
}

TEST_F(SwipeTest, AContinuousDragSwipesEveryTwentyOnePixelsAndMeasuresOnFromThere) {
  Detector();
  Swipe(kStart, {70.0f, 0.0f}, 10);  // 7 pixels a frame
  ASSERT_EQ(swipes.size(), 3u) << "at 21, 42 and 63 pixels; the last 7 at the release give none";
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(swipes[i].Direction, SwipeDirection::Right);
    // Exact comparison works because adding the offset to 500 rounds away the tiny float error of
    // i / 10 times 70.
    EXPECT_EQ(swipes[i].StartPosition, kStart + glm::vec2(21.0f * static_cast<float>(i + 1), 0.0f)) << i;
    EXPECT_EQ(swipes[i].EndPosition, kStart + glm::vec2(21.0f * static_cast<float>(i), 0.0f)) << i;
  }
}

TEST_F(SwipeTest, AfterReleaseOnlyAPressGivesOneSwipeFromThePressToTheRelease) {
  Detector(true);
  Swipe(kStart, {300.0f, 40.0f}, 30);
  ASSERT_EQ(swipes.size(), 1u);
  EXPECT_EQ(swipes[0].Direction, SwipeDirection::Right);
  EXPECT_EQ(swipes[0].EndPosition, kStart);
  EXPECT_EQ(swipes[0].StartPosition, kStart + glm::vec2(300.0f, 40.0f));
  swipes.clear();
  Swipe(kStart, {0.0f, 15.0f}, 5);
  EXPECT_TRUE(swipes.empty()) << "too short";
}

TEST_F(SwipeTest, ASlowSwipeCountsAsMuchAsAFastOne) {
  // Swipes have no time limit: three seconds for 100 pixels is a swipe too.
  for (bool onlyAfterRelease : {false, true}) {
    // Removes the detector of the first pass, which would otherwise report alongside the second
    // one.
    engine.scene().UnloadAll();
    swipes.clear();
    Detector(onlyAfterRelease);
    // Each frame moves about 0.56 pixels, so a swipe needs about 37 frames. Four swipes use up
    // about 82 pixels, and the rest is too short for a fifth.
    Swipe(kStart, {0.0f, -100.0f}, 180);
    ASSERT_FALSE(swipes.empty()) << onlyAfterRelease;
    for (const SwipeData& swipe : swipes) EXPECT_EQ(swipe.Direction, SwipeDirection::Down);
    EXPECT_EQ(swipes.size(), onlyAfterRelease ? 1u : 4u) << "continuous: every 21 of the 100 pixels";
  }
}

TEST_F(SwipeTest, ASwipeThatEndsOffTheScreenIsReportedWhereThePointerWent) {
  Detector(true);
  Swipe({60.0f, 800.0f}, {-100.0f, 10.0f}, 4);  // released 40 pixels left of the screen
  ASSERT_EQ(swipes.size(), 1u);
  EXPECT_EQ(swipes[0].Direction, SwipeDirection::Left);
  EXPECT_EQ(swipes[0].StartPosition, glm::vec2(-40.0f, 810.0f));
  EXPECT_EQ(swipes[0].EndPosition, glm::vec2(60.0f, 800.0f));
}

TEST_F(SwipeTest, AListenerAddedTwiceHearsEachSwipeTwice) {
  Detector();
  int heard = 0;
  auto listener = [&heard](SwipeData) { ++heard; };
  SwipeDetector::OnSwipe.AddListener(listener);
  SwipeDetector::OnSwipe.AddListener(listener);
  Swipe(kStart, {50.0f, 0.0f});
  // One 50 pixel step is one swipe, so the count of 2 comes from the two registrations alone.
  EXPECT_EQ(heard, 2);
}

TEST_F(SwipeTest, TheLoggerNamesEachSwipeUntilItIsDisabled) {
  Detector();
  engine::GameObject& logs = engine.scene().CreateObject("Logger");
  auto& logger = logs.AddComponent<game::SwipeLogger>();
  engine::LogCapture capture;
  Swipe(kStart, {0.0f, 50.0f});
  Swipe(kStart, {-50.0f, 0.0f});
  EXPECT_EQ(capture.Lines(),
            (std::vector<std::string>{"Swipe in Direction: Up", "Swipe in Direction: Left"}));
  logger.SetEnabled(false);
  logger.SetEnabled(true);  // enabling again does not listen again
  Swipe(kStart, {50.0f, 0.0f});
  // The count stays at 2 although the fixture's own listener receives the third swipe.
  EXPECT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(swipes.size(), 3u) << "the detector still swipes";
}

}  // namespace
