// The controller demo in a window (xvfb-run): the number keys and the tabs switch scenes, and a
// mouse drag on the on-screen stick moves its knob and steers the cube. Skipped without a DISPLAY.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <cstdlib>
#include <string>
#include <vector>

#include "app/demo/controller_demo.h"
#include "backend/sdl/window.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/controllers/ControllerJoystickSmooth.h"
#include "game/core/GameManager.h"

namespace {

// A fixed step for both the input and the engine, so the test's timing doesn't depend on how fast
// the machine draws.
constexpr float kFrame = 1.0f / 60.0f;
// Mouse scales both axes by the width alone, so this size must keep the proportions of the game's
// screen.
constexpr int kWidth = 540, kHeight = 960;

// Runs the demo scenes in a hidden window and feeds it through SDL's event queue: Key and Mouse
// push events, and Frames lets the window read them and the engine act on them.
class DemoWindowTest : public ::testing::Test {
 protected:
  // Work that can skip or fail is done here and not in a constructor, so that a skip or a failed
  // ASSERT keeps the test body from running.
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
      GTEST_SKIP() << "no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"";
    game::GameManager::ResetForTests();
    engine.SetPrefs(&prefs);
    app::demo::RegisterDemoScenes(engine);
    backend::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    ASSERT_TRUE(window.Open(options, &error)) << error;
    engine.scenes().LoadScene(0);
    Frames(2);
  }
  // Also runs after a skip or a failed Open, hence the check before closing.
  void TearDown() override {
    if (window.isOpen()) window.Close();
    game::GameManager::ResetForTests();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // Events are pumped before the engine's frame, so that an event pushed just before is seen
      // in that same frame.
      window.PumpEvents();
      window.input().SetFrameTime(kFrame);
      engine.Frame(kFrame);
    }
  }
  // Press and release are both queued before the next frame, so the key has to register even when
  // both arrive in one pump.
  void Key(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.type = type;
      event.key.keysym.sym = key;
      SDL_PushEvent(&event);
    }
    Frames(2);
  }
  /// A mouse event at a point of the game's screen (pixels from the bottom-left), which the window
  /// shows at its own size.
  void Mouse(Uint32 type, glm::vec2 at) {
    SDL_Event event{};
    event.type = type;
    // From game pixels to window pixels, then y is flipped because SDL counts from the top. On a
    // screen 1080 wide, (300, 400) becomes (150, 200), and y ends as 960 - 1 - 200 = 759.
    const glm::vec2 pixel = at * static_cast<float>(kWidth) / static_cast<float>(engine.screen().width);
    const int x = static_cast<int>(pixel.x), y = kHeight - 1 - static_cast<int>(pixel.y);
    // SDL_Event is a union, so the position has to go into the member that belongs to the event's
    // type.
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    SDL_PushEvent(&event);
    // One frame per event, so a press, a move and a release reach the game as separate steps.
    Frames(1);
  }
  glm::vec2 CentreOf(const char* name) {
    engine::GameObject* object = engine.scene().Find(name);
    EXPECT_NE(object, nullptr) << name;
    // A missing object fails the test but yields the origin, so no null pointer is followed.
    return object ? object->GetComponent<engine::RectTransform>()->screenRect().center() : glm::vec2(0.0f);
  }

  // Destroyed in reverse order: the window goes before the engine it refers to, and the engine
  // before its store.
  engine::Preferences prefs;
  engine::Engine engine;
  backend::Window window{engine};
};

TEST_F(DemoWindowTest, NumberKeysAndTabsSwitchScenesAndTheMouseSteersWithTheStick) {
  EXPECT_EQ(engine.scenes().activeIndex(), 0);
  Key(SDLK_3);
  ASSERT_EQ(engine.scenes().activeIndex(), 2) << "the key 3 opens the third demo";

  auto* stick = engine.scene().FindObjectOfType<engine::Joystick>();
  auto* controller = engine.scene().FindObjectOfType<game::ControllerJoystickSmooth>();
  ASSERT_TRUE(stick && controller);
  const glm::vec2 centre = CentreOf("Joystick");
  Mouse(SDL_MOUSEBUTTONDOWN, centre);
  // A drag of exactly the stick's travel to the right is full deflection, so Horizontal() should
  // come out close to 1.
  Mouse(SDL_MOUSEMOTION, centre + glm::vec2(stick->travel(), 0.0f));
  EXPECT_TRUE(stick->held());
  EXPECT_GT(stick->Horizontal(), 0.95f);
  EXPECT_GT(glm::length(stick->knobOffset()), 0.95f) << "the knob went with the mouse";
  // Sixty frames are one second of driving with the stick held over.
  Frames(60);
  EXPECT_GT(controller->transform().position().x, 1.0f) << "the cube drove right";
  Mouse(SDL_MOUSEBUTTONUP, centre + glm::vec2(stick->travel(), 0.0f));
  EXPECT_EQ(stick->knobOffset(), glm::vec2(0.0f));

  const glm::vec2 tab = CentreOf("Tab4");
  Mouse(SDL_MOUSEBUTTONDOWN, tab);
  Mouse(SDL_MOUSEBUTTONUP, tab);
  Frames(1);
  EXPECT_EQ(engine.scenes().activeIndex(), 3) << "a click on the fourth tab";
  Key(SDLK_KP_1);
  EXPECT_EQ(engine.scenes().activeIndex(), 0);
}

}  // namespace

#else

// Keeps the test's name in builds without a window, where it is reported as skipped.
TEST(DemoWindowTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}

#endif
