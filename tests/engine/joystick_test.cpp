// The on-screen stick: only a press on its base grabs it, the knob's travel and the rim, the dead
// zone, and letting go.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"

namespace {

// Plays scripted presses against an on-screen stick and reads back its direction, its knob and
// whether it is held. The helpers queue an input and then run one frame, because the stick reacts
// to input during a frame. A press must start on the round base to take hold; from then on the
// stick follows it until it is released or the stick is disabled. Readings are fractions of the
// knob's travel, so an offset of 40 pixels out of 80 reads 0.5.
constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::vec2 kCentre{540.0f, 960.0f};  // the middle of the default 1080 x 1920 screen
constexpr float kTravel = 80.0f;              // a base of radius 100 with a knob of 0.4

class JoystickTest : public ::testing::Test {
 protected:
  JoystickTest() {
    engine.input().SetSource(&input);
    engine::GameObject& canvas = engine::CreateCanvas(engine.scene(), "Canvas");
    engine::GameObject& pad = engine::CreateUiObject(engine.scene(), "Stick", &canvas.transform());
    // A square of 200 gives a round base of radius 100 about the centre.
    pad.GetComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 200.0f});
    stick = &pad.AddComponent<engine::Joystick>();
    stick->SetKnobSize(0.4f);
    engine.Frame(kFrame);
  }
  void Press(glm::vec2 at) {
    input.Press(at);
    engine.Frame(kFrame);
  }
  void MoveTo(glm::vec2 at) {
    input.MoveTo(at);
    engine.Frame(kFrame);
  }
  void Release() {
    input.Release();
    engine.Frame(kFrame);
  }

  // Declared before the engine, which holds a pointer to it, so that it is destroyed after the
  // engine.
  engine::ScriptedInput input;
  engine::Engine engine;
  engine::Joystick* stick = nullptr;
};

TEST_F(JoystickTest, ThePushAsAFractionOfTheKnobsTravelIsTheReading) {
  EXPECT_NEAR(stick->travel(), kTravel, 1e-4f);
  stick->SetDeadZone(0.0f);
  // Inside the rim the reading is offset / 80, so (16, 72) gives (0.2, 0.9). Beyond it the
  // direction is kept and the length becomes 1: (-240, 320) has length 400 and gives (-0.6, 0.8).
  // Limiting the axes separately would wrongly give (-1, 1).
  const struct {
    glm::vec2 offset;  // pixels from the centre
    glm::vec2 reading;
  } cases[] = {
      {{40, 0}, {0.5f, 0.0f}},      {{0, -80}, {0.0f, -1.0f}},
      {{16, 72}, {0.2f, 0.9f}},     {{300, 0}, {1.0f, 0.0f}},  // beyond the rim: the knob stops there
      {{-240, 320}, {-0.6f, 0.8f}},
  };
  Press(kCentre);
  for (auto [offset, reading] : cases) {
    MoveTo(kCentre + offset);
    EXPECT_NEAR(stick->Horizontal(), reading.x, 1e-5f) << offset.x << "," << offset.y;
    EXPECT_NEAR(stick->Vertical(), reading.y, 1e-5f) << offset.x << "," << offset.y;
    EXPECT_LE(glm::length(stick->knobOffset()), 1.0f + 1e-6f);
  }
  EXPECT_TRUE(stick->held());
}

TEST_F(JoystickTest, TheDeadZoneReadsNothingAndTheReadingGrowsFromItsEdge) {
  stick->SetDeadZone(0.1f);
  const struct {
    float push;  // fraction of the travel, to the right
    float reading;
  } cases[] = {{0.05f, 0.0f}, {0.1f, 0.0f}, {0.55f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
  // The range beyond the dead zone is stretched to start from 0: (0.55 - 0.1) / (1 - 0.1) = 0.5.
  // This avoids a jump at the edge and still reaches 1 at the rim.
  Press(kCentre);
  for (auto [push, reading] : cases) {
    MoveTo(kCentre + glm::vec2(push * kTravel, 0.0f));
    EXPECT_NEAR(stick->Horizontal(), reading, 1e-5f) << push;
    EXPECT_NEAR(stick->knobOffset().x, std::min(push, 1.0f), 1e-5f) << "the knob shows the push itself";
  }
}

TEST_F(JoystickTest, OnlyAPressOnTheBaseGrabsTheStickAndItFollowsThatPressAnywhere) {
  // The point is about 134 pixels from the centre, beyond the radius of 100, though both offsets
  // are within the square's half size. Sliding onto the base afterwards does not grab the stick
  // either.
  Press(kCentre + glm::vec2(95.0f, 95.0f));  // inside the rectangle, outside the round base
  MoveTo(kCentre + glm::vec2(40.0f, 0.0f));
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
  Release();

  Press(kCentre + glm::vec2(0.0f, 60.0f));
  EXPECT_TRUE(stick->held());
  MoveTo({1000.0f, 960.0f});  // far outside the base, still held
  EXPECT_GT(stick->Horizontal(), 0.99f);
}

TEST_F(JoystickTest, LettingGoOrDisablingPutsTheKnobBack) {
  Press(kCentre);
  MoveTo(kCentre + glm::vec2(0.0f, 60.0f));
  // Makes sure there is a reading to lose. The push is 60 / 80 = 0.75, and the loose bound leaves
  // room for the default dead zone.
  ASSERT_GT(stick->Vertical(), 0.5f);
  Release();
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
  EXPECT_EQ(stick->knobOffset(), glm::vec2(0.0f));

  Press(kCentre);
  MoveTo(kCentre + glm::vec2(60.0f, 0.0f));
  // The press is still down while the stick is disabled and enabled again, so the move that
  // follows belongs to the old press and must not take hold.
  stick->SetEnabled(false);
  EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
  stick->SetEnabled(true);
  MoveTo(kCentre + glm::vec2(70.0f, 0.0f));
  EXPECT_FALSE(stick->held()) << "a new press is needed";
}

TEST_F(JoystickTest, ATapInOneFrameLeavesNoReading) {
  // Press and release are both queued before the single frame, so the stick meets them together
  // and must end up released.
  input.Press(kCentre + glm::vec2(50.0f, 0.0f));
  input.Release();
  engine.Frame(kFrame);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
}

}  // namespace
