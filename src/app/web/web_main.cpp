// The game in a browser page: the store in localStorage, the canvas's WebGL2, touch, mouse, keys
// and gamepads, Web Audio and vibration, and one engine frame per animation frame.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <vector>

#include "app/run/app_context.h"
#include "app/run/horde_road.h"
#include "app/run/session_end.h"
#include "app/web/page_state.h"
#include "backend/gl/frame_stats.h"
#include "backend/web/web_audio.h"
#include "backend/web/web_canvas.h"
#include "backend/web/web_haptics.h"
#include "backend/web/web_input.h"
#include "backend/web/web_storage.h"
#include "backend/web/web_wishes.h"
#include "content/Scenes.h"
#include "engine/core/engine.h"
#include "engine/locale/language_choice.h"
#include "engine/log/log.h"
#include "engine/platform/audio.h"
#include "engine/platform/program_name.h"
#include "engine/prefs/preferences.h"
#include "game/core/Calendar.h"
#include "game/core/PrefsCatalog.h"
#include "game/core/Settings.h"
#include "game/presentation/GameSounds.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kSoundFolder = "sounds/";  // beside the page
constexpr float kHordeRoadSeconds = 40.0f;       // long enough a road for a measurement's drive

// clang-format off
EM_JS(void, horde_page_failed, (const char* reason), {
  if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(reason));
});
// ?horde=N: the game plays a horde road with about N zombies in view (measure.mjs --horde), 0 without.
EM_JS(int, horde_page_horde_road, (), {
  const n = Number(new URLSearchParams(location.search).get("horde"));
  return Number.isInteger(n) && n > 0 && n <= 5000 ? n : 0;
});
// The home screen's first picture is in the canvas: the page shows the canvas and its loading
// card goes. Until then the canvas is hidden, so the browser does not copy its pictures.
EM_JS(void, horde_page_shown, (), {
  if (Module.onGameShown) Module.onGameShown();
});
// How far the game's own loading has come, 0..1, for the page's loading card.
EM_JS(void, horde_page_progress, (float share), {
  if (Module.onGameProgress) Module.onGameProgress(share);
});
// At each animation frame the last picture goes into the canvas (once the GPU has it); the next
// frame runs in a task of its own right after the page is painted, so that the GPU draws it while
// the page waits for the next animation frame, and the paint never waits for the GPU.
EM_JS(void, horde_start_frames, (), {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => _horde_frame();
  const animationFrame = () => {
    _horde_present();
    channel.port2.postMessage(null);
    requestAnimationFrame(animationFrame);
  };
  requestAnimationFrame(animationFrame);
});
// clang-format on

/// Everything the page's game holds; made once and kept for the page's life.
struct Page {
  engine::Preferences prefs{LocalStorageOrMemory()};
  engine::Engine engine;
  backend::WebCanvas canvas{engine, kCanvas};
  std::unique_ptr<backend::WebInputSource> input;
  backend::WebAudio* audio = nullptr;  // owned by engine::Audio
  backend::FrameStats work;
  double lastFrame = 0.0;
  std::string state;
  // The start, a step a frame: the canvas, then its shaders, then the first scene.
  enum class Start { kCanvas, kShaders, kSound, kRunning, kFailed } start = Start::kCanvas;
  int firstGamePicture = 0;  // the number of the first picture drawn in the game scene
  bool shown = false;        // the canvas, once that picture is in it
  float progress = -1.0f;    // of the game's loading, as the page last heard it

  static std::unique_ptr<engine::PrefsBackend> LocalStorageOrMemory() {
    if (backend::LocalStorage::Available()) return std::make_unique<backend::WebPrefsBackend>();
    engine::Log().error("preferences: this browser keeps no local storage here; progress is not saved");
    return std::make_unique<engine::MemoryPrefsBackend>(engine::PrefEntries{}, true);
  }
};

Page* page = nullptr;

}  // namespace

/// At the page's animation frame: the last picture into the canvas, when the GPU has finished it.
extern "C" EMSCRIPTEN_KEEPALIVE void horde_present() {
  if (!page->canvas.Present() || page->shown) return;
  if (page->firstGamePicture > 0 && page->canvas.picturesShown() >= page->firstGamePicture) {
    page->shown = true;
    horde_page_shown();
  }
}

namespace {

void Fail(const std::string& error) {
  engine::Log().error("cannot draw: {}", error);
  horde_page_failed(error.c_str());
  page->start = Page::Start::kFailed;
}

void OpenSound() {
  std::string error;
  auto audio = std::make_unique<backend::WebAudio>();
  std::vector<std::string> sounds;
  for (const game::SoundInfo& sound : game::AllSounds()) sounds.emplace_back(sound.name);
  if (audio->Open(sounds, kSoundFolder, &error)) {
    page->audio = audio.get();
    engine::Audio::SetCurrent(std::move(audio));
  } else {
    engine::Log().warn("playing without sound: {}", error);
  }
}

/// One step of the start: none of them holds the page up long (making the context and handing
/// the shaders over, asking how they built once the GPU is done, the sound, the first scene).
void StartStep() {
  std::string error;
  switch (page->start) {
    case Page::Start::kCanvas:
      if (!page->canvas.Open(&error)) return Fail(error);
      page->start = Page::Start::kShaders;
      return;
    case Page::Start::kShaders:
      switch (page->canvas.Prepare(&error)) {
        case backend::WebCanvas::State::kStarting:
          return;
        case backend::WebCanvas::State::kFailed:
          return Fail(error);
        case backend::WebCanvas::State::kReady:
          page->start = Page::Start::kSound;
          return;
      }
      return;
    case Page::Start::kSound:
      OpenSound();
      page->engine.scenes().LoadScene(content::kLoadingSceneIndex);
      page->start = Page::Start::kRunning;
      return;
    case Page::Start::kRunning:
    case Page::Start::kFailed:
      return;
  }
}

}  // namespace

/// One engine frame, after the page has been painted.
extern "C" EMSCRIPTEN_KEEPALIVE void horde_frame() {
  if (page->start != Page::Start::kRunning) return StartStep();
  const double now = emscripten_get_now();
  const float dt =
      page->lastFrame > 0.0 ? static_cast<float>((now - page->lastFrame) / 1000.0) : engine::kFrame60Hz;
  page->lastFrame = now;
  page->canvas.UpdateLayout();
  page->input->PollGamepads();
  page->input->SetFrameTime(dt);
  const bool inGame = page->engine.scenes().activeIndex() == content::kGameSceneIndex;
  const int drawn = page->canvas.picturesDrawn();
  page->engine.Frame(dt);
  if (inGame && page->firstGamePicture == 0 && page->canvas.picturesDrawn() > drawn)
    page->firstGamePicture = page->canvas.picturesDrawn();
  if (const float progress = page->engine.scenes().backgroundProgress();
      !page->shown && progress >= 0.0f && progress != page->progress) {
    page->progress = progress;
    horde_page_progress(progress / 0.9f);  // 0.9: loaded, waiting to be shown
  }
  if (page->audio) page->audio->Pump(dt);
  page->work.Add(static_cast<float>(emscripten_get_now() - now));
}

namespace {

const char* OnUnload(int, const void*, void*) {
  // A coin count or a pay-out under way is stored with the scene's teardown.
  app::EndSession(page->engine);
  return nullptr;  // no question to the player
}

}  // namespace

/// The page's state as JSON (see PageStateJson); valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* horde_page_state() {
  if (!page) return "{}";
  page->state = app::PageStateJson(page->engine, page->canvas.pageBox(), page->work,
                                   {page->canvas.picturesDrawn(), page->canvas.picturesShown()});
  return page->state.c_str();
}

int main() {
  engine::ProgramName::Set(app::kProgramName);  // names the packed install's folder
  page = new Page;
  engine::Engine& engine = page->engine;
  game::ReplaceInvalidValues(page->prefs);
  engine.SetPrefs(&page->prefs);
  page->input = std::make_unique<backend::WebInputSource>(
      kCanvas, [] { return page->canvas.pageBox(); },
      glm::ivec2(engine.screen().width, engine.screen().height));
  page->input->SteerBy(&engine.input());
  engine.input().SetSource(page->input.get());
  engine::Haptics::SetCurrent(std::make_unique<backend::WebVibrationHaptics>());
  emscripten_set_beforeunload_callback(nullptr, &OnUnload);
  // The browser's languages and its wish for calm: the game's choices until the player makes one.
  engine::locale::SetSystemLanguages(backend::BrowserLanguages());
  game::settings::SetSystemReducedMotion(backend::BrowserPrefersReducedMotion());
  content::RegisterScenes(engine);
  if (const int horde = horde_page_horde_road(); horde > 0)
    app::PlayHordeRoad(engine, app::HordeLevel(app::HordeRoadInView(horde, kHordeRoadSeconds, 1)));
  // The daily chest follows the device's calendar.
  game::Calendar::SetClock(game::Calendar::LocalDate);
  // The canvas, the sound and the first scene come in the first frames; the page keeps the
  // program running.
  horde_start_frames();
  return 0;
}
