// The window's replay loop: the viewer's keys set the pace, the recorded frames play at it, and
// the picture is drawn once per shown frame whatever the speed.
#include "app/replay/window_replay.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>

#include "app/replay/replay_pace.h"
#include "app/replay/replay_player.h"
#include "app/run/game_audio.h"
#include "app/run/window_play.h"
#include "content/LevelLibrary.h"
#include "engine/core/engine.h"

#if HORDE_HAS_WINDOW
#include "backend/sdl/window.h"
#endif

namespace app {

#if HORDE_HAS_WINDOW

namespace {

// The replay's line along the top edge shows this long after the start or a key, and all the
// while paused or ended.
constexpr std::chrono::seconds kCornerTime{2};

std::string Corner(const ReplayPlayer& player, const ReplayPace& pace) {
  const char* what = player.finished() ? "END" : pace.paused() ? "PAUSED" : "REPLAY";
  const std::string speed =
      player.finished() || pace.paused() ? std::string() : fmt::format(" {}", pace.SpeedText());
  return fmt::format("{}{}  {:.1f} / {:.1f} s", what, speed, player.playedSeconds(), player.totalSeconds());
}

}  // namespace

bool ReplayInWindow(engine::Engine& engine, ReplayPlayer& player, const WindowReplayOptions& options) {
  using Clock = std::chrono::steady_clock;
  backend::WindowOptions windowOptions;
  ParseSize(options.size, windowOptions.width, windowOptions.height);
  windowOptions.title = "Horde Highway replay";
  backend::Window window(engine);
  std::string error;
  if (!window.Open(windowOptions, &error)) {
    std::fprintf(stderr, "horde-highway: cannot open the window: %s\n", error.c_str());
    return false;
  }
  // Drawn once per shown frame below, not in every recorded frame that plays.
  engine.RemoveSystem(&window.renderer());
  // The game's sounds as in play; they draw from a generator of their own, so the game plays the same.
  GameAudio audio(false);
  std::printf(
      "replaying in a window: Space pauses, Right plays one frame while paused, 1 / 2 / 3 / 4 play at "
      "0.5x / 1x / 2x / 4x, Escape quits\n");
  player.Begin();

  ReplayPace pace;
  Clock::time_point cornerUntil = Clock::now() + kCornerTime;
  backend::RunWindowFrames(window, [&](float dt) {
    engine::InputState keys;
    window.input().Sample(0, keys);
    const Clock::time_point now = Clock::now();
    if (pace.TakeKeys(keys)) cornerUntil = now + kCornerTime;
    pace.Advance(dt);
    while (!player.finished() && pace.NextFrameDue(player.nextDuration())) player.Step();
    if (!content::LevelLibrary::error().empty()) return false;
    if (player.finished() && options.closeAtEnd) return false;
    const bool corner = pace.paused() || player.finished() || now < cornerUntil;
    window.renderer().SetOverlayText(corner ? Corner(player, pace) : "",
                                     backend::FrameRenderer::OverlayPlace::kTopEdge);
    window.renderer().Render();
    return true;
  });
  engine.input().SetSource(nullptr);
  window.Close();
  return true;
}

#else

bool ReplayInWindow(engine::Engine&, ReplayPlayer&, const WindowReplayOptions&) {
  std::fprintf(stderr, "horde-highway: this build has no window (configure with -DHORDE_HEADLESS=OFF)\n");
  return false;
}

#endif

}  // namespace app
