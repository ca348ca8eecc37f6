// Draws the engine's frame into the offscreen target: every enabled camera's view in depth
// order, then the UI and the stats corner. The window adds it to the engine as a system, so it
// runs at the frame's drawing step.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/gl/font_atlas.h"
#include "backend/gl/gl_program.h"
#include "backend/gl/load_budget.h"
#include "backend/gl/render_target.h"
#include "backend/gl/scene_draw_list.h"
#include "backend/gl/scene_renderer.h"
#include "backend/gl/sprite_atlas.h"
#include "backend/gl/ui_draw_list.h"
#include "backend/gl/ui_renderer.h"
#include "engine/core/engine.h"

namespace backend {

/// What the last drawn frame cost in GL terms, and the CPU time it took to hand it to GL.
struct RenderCounters {
  int drawCalls = 0;
  int cameras = 0;
  size_t instances = 0;
  size_t billboards = 0;
  size_t uiVertices = 0;
  /// Over every draw call, the UI's included; vertices as the vertex stage runs them.
  size_t triangles = 0;
  size_t vertices = 0;
  /// CPU time of the calling thread in Render: gathering the views and issuing the GL calls (on a
  /// software rasteriser this includes its vertex work; the pixels come later, at the swap).
  float submitMs = 0.0f;
};

class FrameRenderer : public engine::EngineSystem {
 public:
  explicit FrameRenderer(engine::Engine& engine);
  ~FrameRenderer() override;
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  /// Needs a current context: builds the shaders, meshes and atlases.
  bool Init(GlslDialect dialect, std::string* error);
  /// Init in two halves, for a driver in another process (WebGL), so that neither waits for it:
  /// Start hands the shaders to the driver and makes the rest; Finish, once StartDone(), asks
  /// how the shaders built. The renderer draws once Finish has succeeded.
  void Start(GlslDialect dialect);
  /// Start in pieces, for a caller that spreads them over frames: the fonts, the scene's shaders
  /// and meshes, the UI's shaders and textures, in this order.
  std::vector<std::function<void()>> StartSteps(GlslDialect dialect);
  bool StartDone() const { return sceneRenderer_.ProgramsDone() && uiRenderer_.ProgramsDone(); }
  bool Finish(std::string* error);
  bool ready() const { return ready_; }
  /// Size of the picture in pixels (the letterboxed canvas) and its multisampling, offscreen.
  bool SetTargetSize(int width, int height, int samples, std::string* error);
  /// Draws straight into the window inside `box` instead (see RenderTarget::UseWindow).
  void SetTargetWindow(const Letterbox& box, int drawableHeight) { target_.UseWindow(box, drawableHeight); }
  /// Draws offscreen and lets a picture into the window (inside `box`) only once the GPU has
  /// finished it: Render() draws a new picture only after the last one went in, and Present()
  /// puts it in when done. Nothing then waits for the GPU, and each picture shows a frame later.
  /// For WebGL: a page composited in software reads the canvas back in every frame in which it
  /// changed, and that read waits for every command sent before it.
  bool SetPacedTarget(const Letterbox& box, int drawableHeight, std::string* error);
  /// With a paced target: puts the last picture into the window if the GPU has finished it; true
  /// when it did. Call it where the window is about to be shown, before the next Render().
  bool Present();
  /// With a paced target: pictures drawn, and pictures put into the window, since the start.
  int picturesDrawn() const { return picturesDrawn_; }
  int picturesShown() const { return picturesShown_; }

  /// Step 8 of the frame.
  void Draw() override { Render(); }
  /// Draws the scene as it is now.
  void Render();

  /// Lets each frame spend about `milliseconds` baking glyphs and loading sprites (none or less:
  /// no limit, the default); a picture that needs more waits for a later frame, and the last one
  /// stays shown meanwhile.
  void SetLoadBudget(double milliseconds) { loadBudgetMs_ = milliseconds; }

  /// Asks GL for an error after every `frames`-th frame (1, the default: after each). Where the
  /// question is a round trip to another process (WebGL), asking rarely keeps the frame short.
  void CheckErrorsEvery(int frames) { errorCheckPeriod_ = std::max(frames, 1); }

  /// Where the overlay line goes: the top-left corner (several lines of figures), or centred
  /// along the top edge, small enough to stay above the screens' top row (a replay's state).
  enum class OverlayPlace : uint8_t { kTopLeft, kTopEdge };
  /// A line drawn over everything (empty: none).
  void SetOverlayText(std::string_view text, OverlayPlace place = OverlayPlace::kTopLeft) {
    overlay_.assign(text);
    overlayPlace_ = place;
  }
  /// How the overlay goes on a screen of `screen` pixels.
  static UiDrawList::OverlayLine OverlayLineFor(OverlayPlace place, glm::vec2 screen);

  SceneDrawList::Settings& sceneSettings() { return sceneList_.settings; }
  const RenderCounters& counters() const { return counters_; }
  const RenderTarget& target() const { return target_; }

 private:
  /// Gives the font the second face the language in use needs (Japanese, Chinese).
  void FollowLanguage();

  engine::Engine& engine_;
  FontAtlas font_;
  std::string fontLanguage_ = "en";
  SpriteAtlas sprites_;
  SceneDrawList sceneList_;
  UiDrawList uiList_;
  SceneRenderer sceneRenderer_;
  UiRenderer uiRenderer_;
  RenderTarget target_;
  std::vector<engine::Camera*> cameras_;
  std::string overlay_;
  OverlayPlace overlayPlace_ = OverlayPlace::kTopLeft;
  RenderCounters counters_;
  LoadBudget budget_;
  double loadBudgetMs_ = 0.0;
  bool ready_ = false;
  bool warmedUp_ = false;  // the scene's ways of drawing tried once (SceneRenderer::WarmUp)
  bool paced_ = false;
  Letterbox pacedBox_;
  int pacedDrawableHeight_ = 0;
  GLsync pending_ = nullptr;  // the fence after the picture not yet in the window
  int picturesDrawn_ = 0, picturesShown_ = 0;
  bool reportedGlError_ = false;
  int errorCheckPeriod_ = 1;
  int framesToErrorCheck_ = 0;
};

}  // namespace backend
