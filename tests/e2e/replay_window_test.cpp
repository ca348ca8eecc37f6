// Replays of window runs on a display (xvfb-run): a run played with the window's own mouse, at
// uneven frame times, replays identically headless; and a replay plays in the window to its end.
// Skipped without a DISPLAY.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <cstdlib>
#include <string>

#include "app/replay/replay_player.h"
#include "app/replay/replay_recorder.h"
#include "app/replay/window_replay.h"
#include "app/run/headless_run.h"
#include "backend/sdl/window.h"
#include "content/Scenes.h"
#include "content/UiLayout.h"
#include "engine/core/engine.h"
#include "engine/math/random.h"
#include "engine/platform/data_folder.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/rect_transform.h"
#include "game/core/GameManager.h"
#include "support/replay_support.h"
#include "support/temp_folder.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

/// A mouse event as SDL queues it, at a point of the window (top-left origin).
void PushMouse(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = event.button.windowID;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = SDL_BUTTON_LMASK;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
  }
  SDL_PushEvent(&event);
}

class ReplayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"";
    engine::DataFolder::SetOverride(folder.Path());
  }
  void TearDown() override { engine::DataFolder::ResetForTests(); }

  test::TempFolder folder;
};

}  // namespace

TEST_F(ReplayWindowTest, ARunWithTheWindowsMouseAtUnevenFrameTimesReplaysIdenticallyHeadless) {
  const auto file = folder.Path() / "window.hhr";
  uint64_t frames = 0;
  {
    engine::Preferences prefs;
    test::RecordingEngine run(prefs, file, "window", 5);
    engine::Engine& engine = run.engine;
    app::ReplayRecorder& recorder = run.recorder;
    backend::Window window(engine);
    backend::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    ASSERT_TRUE(window.Open(options, &error)) << error;
    engine.RemoveSystem(&window.renderer());  // the input is what counts here, not the pictures
    engine::Random::Seed(5);
    engine.input().SetSource(&recorder.Wrap(window.input()));
    engine.scenes().LoadScene(content::kLoadingSceneIndex);

    // Frame times as a real clock gives them: never quite the same twice.
    const float uneven[] = {1.0f / 60.0f, 1.0f / 47.0f, 1.0f / 75.0f, 1.0f / 58.0f, 1.0f / 31.0f};
    int pressedAt = -1;
    for (int frame = 0; frame < 1500; ++frame) {
      const float dt = uneven[frame % 5];
      engine::GameObject* play = engine.scene().Find(content::kPlayButtonName);
      if (pressedAt < 0 && game::GameManager::IsStart() && play) {
        // Press play where the window shows it (the engine's screen is twice the window's size).
        const glm::vec2 centre = play->GetComponent<engine::RectTransform>()->screenRect().center();
        const glm::vec2 scale =
            glm::vec2(kWidth, kHeight) / glm::vec2(engine.screen().width, engine.screen().height);
        const int x = static_cast<int>(centre.x * scale.x);
        const int y = kHeight - 1 - static_cast<int>(centre.y * scale.y);
        PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        PushMouse(SDL_MOUSEBUTTONUP, x, y);
        pressedAt = frame;
      }
      // Then drags to and fro across the road while it drives.
      if (game::GameManager::IsPlaying() && frame % 90 == 0) PushMouse(SDL_MOUSEBUTTONDOWN, kWidth / 2, 600);
      if (game::GameManager::IsPlaying() && frame % 90 > 0 && frame % 90 < 60)
        PushMouse(SDL_MOUSEMOTION, kWidth / 2 + ((frame / 90) % 2 ? 3 : -3) * (frame % 90), 600);
      if (frame % 90 == 60) PushMouse(SDL_MOUSEBUTTONUP, kWidth / 2, 600);
      window.PumpEvents();
      window.input().SetFrameTime(dt);
      engine.Frame(dt);
    }
    ASSERT_GE(pressedAt, 0) << "the play control never showed";
    EXPECT_NE(game::GameManager::gameState, game::GameState::Start)
        << "the click on play did not start the level";
    recorder.Finish();
    EXPECT_EQ(recorder.error(), "");
    frames = recorder.frames();
    engine.input().SetSource(nullptr);
    window.Close();
  }

  std::string error;
  const auto replay = app::ReadReplayFile(file, &error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->header.mode, "window");
  ASSERT_EQ(replay->frames.size(), frames);
  EXPECT_NE(replay->frames[1].dt, replay->frames[2].dt) << "the uneven frame times are kept";
  const app::PlaybackVerdict verdict = test::PlayBack(*replay);
  EXPECT_TRUE(verdict.hasEnd);
  EXPECT_TRUE(verdict.identical()) << verdict.Describe();
  EXPECT_NE(verdict.summary.state, "Start");
}

TEST_F(ReplayWindowTest, AReplayPlaysInTheWindowToItsEndAndMatches) {
  const auto file = folder.Path() / "short.hhr";
  engine::Preferences prefs;
  test::RecordBotRun(prefs, file, 0.5f);  // half a second of loading screen at 1x in the window
  std::string error;
  const auto replay = app::ReadReplayFile(file, &error);
  ASSERT_TRUE(replay) << error;

  test::FreshStart();
  const auto store = app::ReplayPlayer::RecordedStore(*replay);
  engine::Engine engine;
  engine.SetPrefs(store.get());
  content::RegisterScenes(engine);
  app::ReplayPlayer player(engine, *replay);
  app::WindowReplayOptions options;
  options.closeAtEnd = true;
  ASSERT_TRUE(app::ReplayInWindow(engine, player, options));
  EXPECT_TRUE(player.finished());
  const app::PlaybackVerdict verdict = app::Judge(engine, *replay, player);
  EXPECT_TRUE(verdict.identical()) << verdict.Describe();
}

#endif
