// One frame's drawing: cameras in depth order, the UI, the overlay, the resolve.
#include "backend/gl/frame_renderer.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/core/game_object.h"
#include "engine/locale/translate.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"

namespace backend {

namespace {

/// CPU time of the calling thread: unlike the wall clock, it leaves out the time the thread
/// waits or is preempted (the machine may be busy with other work). Where there is no such clock
/// (a browser), the wall clock.
double ThreadCpuMs() {
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

constexpr float kOverlayTextShare = 0.022f;  // of the screen height
// Along the top edge: a line and its thin backing fit in the 50 of 1920 canvas units above the
// screens' top row of controls.
constexpr float kEdgeTextShare = 0.016f;
constexpr float kEdgeMargin = 0.2f;
constexpr glm::vec4 kOverlayColor{1.0f, 1.0f, 0.4f, 1.0f};
constexpr glm::vec4 kOverlayBacking{0.0f, 0.0f, 0.0f, 0.55f};
}  // namespace

FrameRenderer::FrameRenderer(engine::Engine& engine) : engine_(engine), uiList_(sprites_, font_) {
  cameras_.reserve(8);
  overlay_.reserve(128);
  font_.SetBudget(&budget_);
  sprites_.SetBudget(&budget_);
  uiList_.SetBudget(&budget_);
}

FrameRenderer::~FrameRenderer() {
  if (pending_ && gl.DeleteSync) gl.DeleteSync(pending_);
}

bool FrameRenderer::Init(GlslDialect dialect, std::string* error) {
  Start(dialect);
  return Finish(error);
}

void FrameRenderer::Start(GlslDialect dialect) {
  for (auto& step : StartSteps(dialect)) step();
}

std::vector<std::function<void()>> FrameRenderer::StartSteps(GlslDialect dialect) {
  return {
      [this] {
        std::string fontError;
        if (!font_.Load(FontAtlas::DefaultPath(FontFace::kRegular), FontAtlas::DefaultPath(FontFace::kBold),
                        &fontError))
          engine::Log().error("{}; labels will not show (install fonts-dejavu-core)", fontError);
      },
      [this, dialect] { sceneRenderer_.Start(dialect); },
      [this, dialect] { uiRenderer_.Start(dialect, font_); },
  };
}

bool FrameRenderer::Finish(std::string* error) {
  const bool scene = sceneRenderer_.Finish(error);
  const bool ui = uiRenderer_.Finish(scene ? error : nullptr);
  ready_ = scene && ui;
  warmedUp_ = false;
  return ready_;
}

bool FrameRenderer::SetTargetSize(int width, int height, int samples, std::string* error) {
  return target_.Resize(width, height, samples, error);
}

UiDrawList::OverlayLine FrameRenderer::OverlayLineFor(OverlayPlace place, glm::vec2 screen) {
  UiDrawList::OverlayLine line;
  if (place == OverlayPlace::kTopEdge) {
    line.size = screen.y * kEdgeTextShare;
    line.margin = kEdgeMargin;
    line.anchor = {screen.x * 0.5f, screen.y - line.size * kEdgeMargin};
    line.centred = true;
    return line;
  }
  line.size = screen.y * kOverlayTextShare;
  line.anchor = {line.size * 0.5f, screen.y - line.size * line.margin};
  return line;
}

bool FrameRenderer::SetPacedTarget(const Letterbox& box, int drawableHeight, std::string* error) {
  if (paced_ && box == pacedBox_ && drawableHeight == pacedDrawableHeight_) return true;
  if (pending_) gl.DeleteSync(pending_);  // a picture of the old size
  pending_ = nullptr;
  paced_ = false;
  if (!target_.Resize(box.width, box.height, 0, error)) return false;
  paced_ = true;
  pacedBox_ = box;
  pacedDrawableHeight_ = drawableHeight;
  return true;
}

bool FrameRenderer::Present() {
  if (!pending_) return false;
  GLint status = GL_UNSIGNALED;
  gl.GetSynciv(pending_, GL_SYNC_STATUS, 1, nullptr, &status);
  if (status != GL_SIGNALED) return false;
  gl.DeleteSync(pending_);
  pending_ = nullptr;
  target_.CopyIntoWindow(pacedBox_, pacedDrawableHeight_);
  ++picturesShown_;
  return true;
}

void FrameRenderer::FollowLanguage() {
  const std::string& language = engine::locale::Language();
  if (language == fontLanguage_) return;
  fontLanguage_ = language;
  std::string error;
  if (!font_.SetFallback(FontAtlas::FallbackPath(language, FontFace::kRegular),
                         FontAtlas::FallbackPath(language, FontFace::kBold), &error))
    engine::Log().error("{}; the {} characters DejaVu lacks will show as '?'", error, language);
}

void FrameRenderer::Render() {
  if (paced_ && pending_) return;  // the GPU is still on the last picture
  counters_ = {};
  FollowLanguage();
  const engine::Screen screen = engine_.screen();
  if (!ready_ || screen.width <= 0 || screen.height <= 0) return;
  const double start = ThreadCpuMs();
  engine::RenderWorld& world = engine_.render();

  // The UI's list first: a picture waits until every glyph and sprite it shows is at hand.
  budget_.Start(loadBudgetMs_);
  const long misses = budget_.misses();
  const int atlasGeneration = sprites_.generation();
  uiList_.Build(engine_.scene());
  // A sprite that made the atlas grow moved the ones already in this frame's list.
  if (sprites_.generation() != atlasGeneration) uiList_.Build(engine_.scene());
  if (!overlay_.empty())
    uiList_.AddOverlayText(overlay_, OverlayLineFor(overlayPlace_, glm::vec2(screen.width, screen.height)),
                           kOverlayColor, kOverlayBacking);
  const bool missed = budget_.misses() != misses;
  budget_.Start(0.0);  // lookups outside a frame's list are not held back
  if (missed) return;

  cameras_.clear();
  for (engine::Camera* camera : world.cameras())
    if (camera->isActiveAndEnabled() && !camera->gameObject().destroyed()) cameras_.push_back(camera);
  std::sort(cameras_.begin(), cameras_.end(), [](const engine::Camera* a, const engine::Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->creationOrder() < b->creationOrder();
  });

  const engine::Environment& environment = world.environment();
  const Lighting lighting{environment.towardLight, environment.lightColor, environment.ambient,
                          environment.fogStart, environment.fogEnd};
  target_.BindAndClear(cameras_.empty() ? glm::vec4(0, 0, 0, 1) : cameras_.front()->backgroundColor);
  if (!warmedUp_) {
    sceneRenderer_.WarmUp();  // on the first picture, the loading screen, not in play
    warmedUp_ = true;
  }
  for (size_t i = 0; i < cameras_.size(); ++i) {
    if (i > 0) gl.Clear(GL_DEPTH_BUFFER_BIT);
    sceneList_.Build(world, *cameras_[i], target_.height());
    const glm::vec3 fog =
        environment.fogFromBackground ? glm::vec3(cameras_[i]->backgroundColor) : environment.fogColor;
    const DrawCounts drawn = sceneRenderer_.Draw(sceneList_, lighting, fog);
    counters_.drawCalls += drawn.drawCalls;
    counters_.triangles += drawn.triangles;
    counters_.vertices += drawn.vertices;
    counters_.instances += sceneList_.instances().size();
    counters_.billboards += sceneList_.billboards().size();
  }
  counters_.cameras = static_cast<int>(cameras_.size());

  counters_.uiVertices = uiList_.vertices().size();
  counters_.triangles += counters_.uiVertices / 3;
  counters_.vertices += counters_.uiVertices;
  counters_.drawCalls += uiRenderer_.Draw(uiList_, sprites_, font_, glm::vec2(screen.width, screen.height));
  target_.Resolve();
  if (paced_) {
    pending_ = gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    gl.Flush();  // the GPU starts on it now, not when the window is next shown
    ++picturesDrawn_;
  }
  counters_.submitMs = static_cast<float>(ThreadCpuMs() - start);
  if (reportedGlError_ || --framesToErrorCheck_ > 0) return;
  framesToErrorCheck_ = errorCheckPeriod_;
  if (const GLenum error = gl.GetError(); error != GL_NO_ERROR) {
    engine::Log().error("GL error 0x{:04X} while drawing frame {}", error, engine_.time().frameCount());
    reportedGlError_ = true;  // once: a broken driver would otherwise flood the log
  }
}

}  // namespace backend
