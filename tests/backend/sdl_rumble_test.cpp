// Game-controller rumble: one pattern per preset, no support without a controller, and a virtual
// controller that records the rumbles it is asked for.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <set>
#include <tuple>
#include <vector>

#include "backend/sdl/sdl_rumble.h"

namespace {

using backend::SdlRumbleHaptics;
using engine::HapticPreset;

// Checks the rumble table and the path from a haptic preset to a controller's motors. The first
// test reads the pattern of each preset listed here and needs no device. The second attaches a
// virtual joystick whose Rumble callback appends to a global vector, so the strengths that reach
// the driver can be compared with the table. That vector is shared state and has to be emptied
// before the Play that is measured.
constexpr HapticPreset kPresets[] = {HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                     HapticPreset::HeavyImpact, HapticPreset::Failure, HapticPreset::Success};

TEST(SdlRumbleTest, EachPresetHasItsOwnRumble) {
  std::set<std::tuple<float, float, uint32_t>> seen;
  for (HapticPreset preset : kPresets) {
    const auto rumble = SdlRumbleHaptics::RumbleOf(preset);
    EXPECT_GE(rumble.low, 0.0f);
    EXPECT_LE(rumble.low, 1.0f);
    EXPECT_GE(rumble.high, 0.0f);
    EXPECT_LE(rumble.high, 1.0f);
    EXPECT_GT(rumble.milliseconds, 0u);
    EXPECT_LE(rumble.milliseconds, 500u) << "a tap, not a buzz";
    // The set keeps one copy of equal tuples, so two presets with the same strengths and duration
    // would leave fewer than five entries.
    seen.insert({rumble.low, rumble.high, rumble.milliseconds});
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_GT(SdlRumbleHaptics::RumbleOf(HapticPreset::HeavyImpact).low,
            SdlRumbleHaptics::RumbleOf(HapticPreset::LightImpact).low);
}

struct Rumble {
  Uint16 low, high;
};
std::vector<Rumble> rumbles;

// Returning 0 tells SDL that the rumble was accepted.
int RecordRumble(void*, Uint16 low, Uint16 high) {
  rumbles.push_back({low, high});
  return 0;
}

TEST(SdlRumbleTest, AVirtualControllerRumblesAndWithoutOneNothingIsSupported) {
  SdlRumbleHaptics haptics;
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
    GTEST_SKIP() << "no game-controller subsystem: " << SDL_GetError();
  ASSERT_EQ(SDL_NumJoysticks(), 0) << "a test machine has no real controller";
  EXPECT_FALSE(haptics.Supported());
  haptics.Play(HapticPreset::HeavyImpact);  // nothing to rumble, nothing breaks

  // Zeroed first, so the callbacks the test does not set stay null.
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  desc.Rumble = RecordRumble;
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  EXPECT_TRUE(haptics.Supported());
  rumbles.clear();
  haptics.Play(HapticPreset::HeavyImpact);
  ASSERT_EQ(rumbles.size(), 1u);
  const auto heavy = SdlRumbleHaptics::RumbleOf(HapticPreset::HeavyImpact);
  // A strength of 0..1 maps onto the 16-bit motor range: 0.5 gives 32767.5, and the tolerance of 1
  // accepts it rounded up or down.
  EXPECT_NEAR(rumbles[0].low, heavy.low * 65535.0f, 1.0f);
  EXPECT_NEAR(rumbles[0].high, heavy.high * 65535.0f, 1.0f);

  SDL_JoystickDetachVirtual(device);
  EXPECT_FALSE(haptics.Supported()) << "unplugged";
}

}  // namespace

#else
TEST(SdlRumbleTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
