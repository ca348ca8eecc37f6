// SDL events to the engine's input: pointer, first finger, keys, the arrow-key finger and controllers.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include "backend/sdl/sdl_input.h"
#include "engine/core/engine.h"

namespace {

using engine::Key;

// A 540 x 960 window showing a 1080 x 1920 screen, so window pixels double.
class SdlInputTest : public ::testing::Test {
 protected:
  // Window and screen are both 9 to 16, so the fitted picture has no bars and positions scale by 2
  // without an offset. The engine reads this source on each Frame().
  SdlInputTest() {
    source.SetMapping(backend::FitAspect(540, 960, 1080, 1920), {540, 960}, {1080, 1920});
    engine.input().SetSource(&source);
  }

  // Motion and button events use different members of the SDL_Event union, hence the two branches.
  // Like the other helpers, it hands the event straight to the source, without SDL's queue.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    source.HandleEvent(e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    source.HandleEvent(e);
  }
  void KeyEvent(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    source.HandleEvent(e);
  }
  void ControllerButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    source.HandleEvent(e);
  }
  void Axis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    source.HandleEvent(e);
  }
  // The frame time goes in before the engine's frame, because the virtual finger moves by speed
  // times this time. Tests that compute a step use the default of 0.1 s.
  void Frame(float dt = 0.1f) {
    source.SetFrameTime(dt);
    engine.Frame(dt);
  }
  const engine::Input& in() { return engine.input(); }

  engine::Engine engine;
  backend::SdlInputSource source;
};

TEST_F(SdlInputTest, MouseDragIsThePointerInScreenPixels) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 900);
  Frame();
  EXPECT_TRUE(in().GetMouseButtonDown());
  EXPECT_TRUE(in().GetMouseButton());
  EXPECT_NEAR(in().mousePosition().x, 201.0f, 1e-3f);  // pixel centres: (100.5, 900.5) doubled
  // SDL counts y from the top and the engine from the bottom: 900.5 doubled is 1801 down, which is
  // 119 up.
  EXPECT_NEAR(in().mousePosition().y, 1920.0f - 1801.0f, 1e-3f);
  Mouse(SDL_MOUSEMOTION, 300, 480);
  Frame();
  EXPECT_FALSE(in().GetMouseButtonDown());
  EXPECT_TRUE(in().GetMouseButton());
  EXPECT_NEAR(in().mousePosition().x, 601.0f, 1e-3f);
  Mouse(SDL_MOUSEBUTTONUP, 300, 480);
  Frame();
  EXPECT_TRUE(in().GetMouseButtonUp());
  EXPECT_FALSE(in().GetMouseButton());
}

// Both events arrive before one frame. That frame must report the press and the release together,
// with the button no longer held, and the next must report neither.
TEST_F(SdlInputTest, ATapShorterThanAFrameIsNotLost) {
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  Mouse(SDL_MOUSEBUTTONUP, 270, 480);
  Frame();
  EXPECT_TRUE(in().GetMouseButtonDown());
  EXPECT_TRUE(in().GetMouseButtonUp());
  EXPECT_FALSE(in().GetMouseButton());
  Frame();
  EXPECT_FALSE(in().GetMouseButtonDown());
  EXPECT_FALSE(in().GetMouseButtonUp());
}

// Finger 7 lands first and owns the pointer until it lifts. At 0.25 of 1080 it is at x 270. Finger
// 8 and the mouse copy, which would be at x 1001, must not move it.
TEST_F(SdlInputTest, OnlyTheFirstFingerSteersAndTouchMiceAreIgnored) {
  Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);                   // second finger: ignored
  Mouse(SDL_MOUSEBUTTONDOWN, 500, 10, SDL_TOUCH_MOUSEID);  // SDL's copy of the touch: ignored
  Frame();
  EXPECT_TRUE(in().GetMouseButtonDown());
  EXPECT_NEAR(in().mousePosition().x, 270.0f, 1e-3f);
  EXPECT_NEAR(in().mousePosition().y, 960.0f, 1e-3f);
  Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
  Finger(SDL_FINGERUP, 8, 0.1f, 0.1f);
  Frame();
  EXPECT_TRUE(in().GetMouseButton());
  EXPECT_NEAR(in().mousePosition().x, 270.0f, 1e-3f);
  Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
  Finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  Frame();
  EXPECT_TRUE(in().GetMouseButtonUp());
  EXPECT_NEAR(in().mousePosition().x, 540.0f, 1e-3f);
  // A quarter down from the top of 1920 is 1440 from the bottom. The last position still counts in
  // the frame that reports the release.
  EXPECT_NEAR(in().mousePosition().y, 1440.0f, 1e-3f);
}

TEST_F(SdlInputTest, KeysGoDownOnceAndRepeatsDoNotCount) {
  KeyEvent(SDLK_r, true);
  KeyEvent(SDLK_ESCAPE, true);
  KeyEvent(SDLK_ESCAPE, false);
  Frame();
  EXPECT_TRUE(in().GetKeyDown(Key::R));
  EXPECT_TRUE(in().GetKey(Key::R));
  EXPECT_TRUE(in().GetKeyDown(Key::Escape));  // pressed and let go within the frame
  EXPECT_FALSE(in().GetKey(Key::Escape));
  KeyEvent(SDLK_r, true, true);
  Frame();
  EXPECT_FALSE(in().GetKeyDown(Key::R));
  EXPECT_TRUE(in().GetKey(Key::R));
}

TEST_F(SdlInputTest, TheNumberKeysOneToFourOnBothRowsAndThePad) {
  const struct {
    SDL_Keycode row, pad;
    Key key;
  } cases[] = {{SDLK_1, SDLK_KP_1, Key::Digit1},
               {SDLK_2, SDLK_KP_2, Key::Digit2},
               {SDLK_3, SDLK_KP_3, Key::Digit3},
               {SDLK_4, SDLK_KP_4, Key::Digit4}};
  for (auto [row, pad, key] : cases)
    for (SDL_Keycode code : {row, pad}) {
      KeyEvent(code, true);
      Frame();
      EXPECT_TRUE(in().GetKeyDown(key)) << code;
      KeyEvent(code, false);
      Frame();
      EXPECT_FALSE(in().GetKey(key)) << code;
    }
  KeyEvent(SDLK_5, true);
  Frame();
  for (auto [row, pad, key] : cases) EXPECT_FALSE(in().GetKeyDown(key)) << "5 is none of them";
}

TEST_F(SdlInputTest, LettersDigitsAndControlKeysMapOntoTheEngineKeys) {
  const struct {
    SDL_Keycode sdl;
    Key key;
  } cases[] = {
      {SDLK_a, Key::A},
      {SDLK_r, Key::R},
      {SDLK_z, Key::Z},
      {SDLK_0, Key::Digit0},
      {SDLK_9, Key::Digit9},
      {SDLK_KP_0, Key::Digit0},
      {SDLK_KP_9, Key::Digit9},
      {SDLK_UP, Key::Up},
      {SDLK_TAB, Key::Tab},
      {SDLK_BACKSPACE, Key::Back},
      {SDLK_KP_ENTER, Key::Enter},
      {SDLK_SPACE, Key::Space},
  };
  for (auto [sdl, key] : cases) {
    KeyEvent(sdl, true);
    Frame();
    EXPECT_TRUE(in().GetKeyDown(key)) << SDL_GetKeyName(sdl);
    KeyEvent(sdl, false);
    Frame();
    EXPECT_FALSE(in().GetKey(key)) << SDL_GetKeyName(sdl);
  }
  KeyEvent(SDLK_F1, true);  // not an engine key: nothing goes down
  Frame();
  // Goes through the whole Key enum up to its end marker, so a stray mapping to another key would
  // show.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) EXPECT_FALSE(in().GetKey(static_cast<Key>(k)));
}

TEST_F(SdlInputTest, ArrowKeysDragAVirtualFingerFromTheCentre) {
  // One frame's travel in screen pixels: speed in screen widths per second, times 1080, times 0.1
  // s.
  const float step = backend::SdlInputSource::kVirtualFingerSpeed * 1080.0f * 0.1f;
  KeyEvent(SDLK_RIGHT, true);
  // The first frame only puts the finger down at the centre. It starts to move in the next one, so
  // the game sees the press before the drag.
  Frame();
  EXPECT_TRUE(in().GetMouseButtonDown());
  EXPECT_NEAR(in().mousePosition().x, 540.0f, 1e-3f);
  EXPECT_NEAR(in().mousePosition().y, 960.0f, 1e-3f);
  Frame();
  EXPECT_NEAR(in().mousePosition().x, 540.0f + step, 1e-3f);
  // Both events fall in one frame, so there is never a frame without an arrow held. The finger
  // moves one step left, from 540 + step back to 540, instead of lifting and starting anew.
  KeyEvent(SDLK_LEFT, true);  // rolling over to the other arrow keeps the finger down
  KeyEvent(SDLK_RIGHT, false);
  Frame();
  EXPECT_TRUE(in().GetMouseButton());
  EXPECT_FALSE(in().GetMouseButtonDown());
  EXPECT_NEAR(in().mousePosition().x, 540.0f, 1e-3f);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(in().mousePosition().x, 0.0f, 1e-3f);  // stops at the edge
  KeyEvent(SDLK_LEFT, false);
  Frame();
  EXPECT_TRUE(in().GetMouseButtonUp());
  EXPECT_FALSE(in().GetMouseButton());
  KeyEvent(SDLK_RIGHT, true);  // a new press starts from the centre again
  Frame();
  EXPECT_TRUE(in().GetMouseButtonDown());
  EXPECT_NEAR(in().mousePosition().x, 540.0f, 1e-3f);
}

// A mouse button and a key are held when focus goes, and no release event is sent for either.
// LoseFocus() alone has to let go of both, and the flag lasts a single frame.
TEST_F(SdlInputTest, LosingFocusLetsGoOfEverythingAndTellsTheGameOnce) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  KeyEvent(SDLK_LEFT, true);
  Frame();
  EXPECT_FALSE(in().focusLost());
  source.LoseFocus();
  Frame();
  EXPECT_TRUE(in().focusLost());
  EXPECT_TRUE(in().GetMouseButtonUp());
  EXPECT_FALSE(in().GetMouseButton());
  EXPECT_FALSE(in().GetKey(Key::Left));
  Frame();
  EXPECT_FALSE(in().focusLost());
}

TEST_F(SdlInputTest, ControllerButtonsAreThePadsKeys) {
  const struct {
    Uint8 button;
    Key key;
  } cases[] = {{SDL_CONTROLLER_BUTTON_A, Key::PadA},
               {SDL_CONTROLLER_BUTTON_B, Key::PadB},
               {SDL_CONTROLLER_BUTTON_X, Key::PadX},
               {SDL_CONTROLLER_BUTTON_Y, Key::PadY},
               {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::PadLeftShoulder},
               {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::PadRightShoulder},
               {SDL_CONTROLLER_BUTTON_BACK, Key::PadBack},
               {SDL_CONTROLLER_BUTTON_START, Key::PadStart},
               {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::PadUp},
               {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::PadDown}};
  for (auto [button, key] : cases) {
    ControllerButton(button, true);
    Frame();
    EXPECT_TRUE(in().GetKeyDown(key)) << int(button);
    ControllerButton(button, false);
    Frame();
    EXPECT_FALSE(in().GetKey(key)) << int(button);
    // Up and down on the pad are in this table, and they must not put the virtual finger down.
    EXPECT_FALSE(in().GetMouseButton()) << "only left and right steer";
  }
}

TEST_F(SdlInputTest, TheStickAndTheDpadDragTheVirtualFinger) {
  const float fullStep = backend::SdlInputSource::kVirtualFingerSpeed * 1080.0f * 0.1f;
  // 5000 / 32767 is about 0.15, below the dead zone of 0.25.
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 5000);  // inside the dead zone
  Frame();
  EXPECT_FALSE(in().GetMouseButton());
  Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  Frame();
  EXPECT_TRUE(in().GetMouseButtonDown());
  EXPECT_TRUE(in().pointerVirtual());
  EXPECT_NEAR(in().mousePosition().x, 540.0f, 1e-3f);
  Frame();
  EXPECT_NEAR(in().mousePosition().x, 540.0f - fullStep, 1e-3f);
  // Half-way past the dead zone goes at half the speed.
  Axis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(32767 * (0.25f + 0.75f * 0.5f)));
  Frame();
  // The stick is at 0.625 of its range, and (0.625 - 0.25) / 0.75 = 0.5. From a full step left of
  // the centre it comes back half a step. The cast drops a fraction, hence the looser tolerance.
  EXPECT_NEAR(in().mousePosition().x, 540.0f - 0.5f * fullStep, 1e-2f);
  Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Frame();
  EXPECT_TRUE(in().GetMouseButtonUp());
  ControllerButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Frame();
  // The first frame sets a new finger down at the centre, and this second one moves it.
  Frame();
  EXPECT_NEAR(in().mousePosition().x, 540.0f + fullStep, 1e-3f);
  ControllerButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  Frame();
  EXPECT_FALSE(in().GetMouseButton());
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  Frame();
  EXPECT_FALSE(in().pointerVirtual()) << "the mouse is a real pointer";
}

TEST(SdlControllerTest, ControllersComeAndGoWhileTheGamePlays) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  engine::Engine engine;
  backend::SdlInputSource source;
  source.SetMapping(backend::FitAspect(540, 960, 1080, 1920), {540, 960}, {1080, 1920});
  engine.input().SetSource(&source);
  // Does what a game loop would: collects SDL's events, hands each one to the source, then sets
  // the time and runs a frame.
  auto pump = [&] {
    SDL_PumpEvents();
    for (SDL_Event e; SDL_PollEvent(&e);) source.HandleEvent(e);
    source.SetFrameTime(0.1f);
    engine.Frame(0.1f);
  };
  pump();
  // Real controllers may be plugged in and were picked up by the first pump, so the test compares
  // against this count and not against zero.
  const size_t before = source.controllerCount();

  // Describes a software joystick with as many axes and buttons as SDL's controller enums, so that
  // those enum values can serve as its indices below.
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  pump();
  EXPECT_EQ(source.controllerCount(), before + 1);

  // The test needs its own handle to set the virtual state. The update then turns that state into
  // events, which the next pump delivers.
  SDL_Joystick* stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickUpdate();
  pump();
  EXPECT_TRUE(engine.input().GetKeyDown(Key::PadA));
  EXPECT_TRUE(engine.input().GetMouseButton());
  EXPECT_TRUE(engine.input().pointerVirtual());
  // Gives back the test's own handle before the device is detached.
  SDL_JoystickClose(stick);

  SDL_JoystickDetachVirtual(device);
  pump();
  pump();
  EXPECT_EQ(source.controllerCount(), before);
  EXPECT_FALSE(engine.input().GetMouseButton()) << "unplugged while pushed: the finger lifts";
  // The source must close its controllers while the SDL subsystem that owns them is still running.
  source.CloseControllers();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace

#else
TEST(SdlInputTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
