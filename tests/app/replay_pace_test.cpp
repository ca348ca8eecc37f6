// The pace of a replay in the window: recorded frames play at their own durations times the speed,
// a pause stops them and Right steps one, and a slow machine does not pile up frames to catch up.
#include <gtest/gtest.h>

#include "app/replay/replay_pace.h"

namespace {

engine::InputState Press(engine::Key key) {
  engine::InputState keys;
  keys.keysPressed[static_cast<size_t>(key)] = true;
  return keys;
}

/// Recorded frames of `dt` played over `shown` shown frames of `realDt` each.
int FramesPlayed(app::ReplayPace& pace, float dt, int shown, double realDt) {
  int played = 0;
  for (int i = 0; i < shown; ++i) {
    pace.Advance(realDt);
    while (pace.NextFrameDue(dt)) ++played;
  }
  return played;
}

}  // namespace

TEST(ReplayPaceTest, EachSpeedPlaysItsShareOfTheRecordedFrames) {
  const struct {
    engine::Key key;
    int played;  // of 60 Hz recorded frames, over 120 shown 60 Hz frames
    const char* text;
  } cases[] = {
      {engine::Key::Digit1, 60, "0.5x"},
      {engine::Key::Digit2, 120, "1x"},
      {engine::Key::Digit3, 240, "2x"},
      {engine::Key::Digit4, 480, "4x"},
  };
  for (const auto& c : cases) {
    app::ReplayPace pace;
    pace.TakeKeys(Press(c.key));
    EXPECT_EQ(pace.SpeedText(), c.text);
    EXPECT_NEAR(FramesPlayed(pace, 1.0f / 60.0f, 120, 1.0 / 60.0), c.played, 1) << c.text;
  }
}

TEST(ReplayPaceTest, RecordedFramesAsLongAsTheShownOnesPlayOneEach) {
  app::ReplayPace pace;
  for (int i = 0; i < 300; ++i) {
    // A shown frame a little shorter or longer each time, as a real clock gives them.
    pace.Advance(1.0 / 60.0 + (i % 2 ? 1e-5 : -1e-5));
    int played = 0;
    while (pace.NextFrameDue(1.0f / 60.0f)) ++played;
    ASSERT_EQ(played, 1) << "shown frame " << i;
  }
}

TEST(ReplayPaceTest, APauseStopsThePlayAndRightStepsOneFrame) {
  app::ReplayPace pace;
  pace.TakeKeys(Press(engine::Key::Space));
  EXPECT_TRUE(pace.paused());
  EXPECT_EQ(FramesPlayed(pace, 1.0f / 60.0f, 30, 1.0 / 60.0), 0);
  pace.TakeKeys(Press(engine::Key::Right));
  EXPECT_EQ(FramesPlayed(pace, 1.0f / 60.0f, 30, 1.0 / 60.0), 1);
  pace.TakeKeys(Press(engine::Key::Space));
  EXPECT_FALSE(pace.paused());
  EXPECT_NEAR(FramesPlayed(pace, 1.0f / 60.0f, 30, 1.0 / 60.0), 30, 1);
  pace.TakeKeys(Press(engine::Key::Right));
  EXPECT_NEAR(FramesPlayed(pace, 1.0f / 60.0f, 30, 1.0 / 60.0), 30, 1) << "Right steps only while paused";
}

TEST(ReplayPaceTest, ASlowMachineDropsBehindInsteadOfPilingUpFrames) {
  app::ReplayPace pace;
  pace.TakeKeys(Press(engine::Key::Digit4));
  // A two-second stall plays at most a quarter second of recording at 4x, not eight seconds.
  EXPECT_LE(FramesPlayed(pace, 1.0f / 60.0f, 1, 2.0), 61);
}

TEST(ReplayPaceTest, AFrameRecordedWithoutDurationStillTakesAShownFrame) {
  app::ReplayPace pace;
  EXPECT_NEAR(FramesPlayed(pace, 0.0f, 60, 1.0 / 60.0), 60, 1);
}

TEST(ReplayPaceTest, OnlyTheControlKeysAreTaken) {
  app::ReplayPace pace;
  EXPECT_FALSE(pace.TakeKeys(Press(engine::Key::R)));
  EXPECT_FALSE(pace.TakeKeys(Press(engine::Key::Right))) << "Right steps only while paused";
  EXPECT_TRUE(pace.TakeKeys(Press(engine::Key::Digit3)));
  EXPECT_TRUE(pace.TakeKeys(Press(engine::Key::Space)));
  EXPECT_TRUE(pace.TakeKeys(Press(engine::Key::Right)));
  EXPECT_FALSE(pace.TakeKeys(engine::InputState{}));
}
