// Everything drawable in the scene, and the visibility step that tests it against the cameras.
// A backend walks the lists below to draw a frame; they hold only enabled, active components.
#pragma once

#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_list.h"
#include "engine/render/renderer.h"
#include "engine/render/sleep_grid.h"
#include "engine/render/trail_renderer.h"

namespace engine {

class RenderWorld : public EngineSystem {
 public:
  explicit RenderWorld(Engine& engine);
  ~RenderWorld() override;

  /// Step 7: advances trails and particle systems by the frame's time, then tests each
  /// renderer's world bounds against every enabled camera's view. A change of a renderer's
  /// visibility calls OnBecameVisible / OnBecameInvisible on the components of its object,
  /// including the first test after the renderer is enabled that finds it in view. The calls
  /// stop when a callback deactivates or destroys the object. No camera: nothing is visible.
  /// Every renderer is tested first; the calls follow in the order the renderers were enabled.
  /// Renderers that have not moved for half a second are only tested near a camera's view.
  /// Renderers on objects that hear nothing of visibility are not tested here at all: they
  /// answer isVisible() when asked.
  void Visibility() override;

  // Registration, done by the components as they are enabled and disabled.
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(Camera& camera) { cameras_.Add(camera, *this); }
  void Remove(Camera& camera) { cameras_.Remove(camera); }
  void Add(TrailRenderer& trail) { trails_.Add(trail, *this); }
  void Remove(TrailRenderer& trail) { trails_.Remove(trail); }
  void Add(ParticleSystem& system) { particleSystems_.Add(system, *this); }
  void Remove(ParticleSystem& system) { particleSystems_.Remove(system); }

  // What there is to draw, in the order it was enabled. Valid until the next change.
  std::span<Renderer* const> renderers() { return renderers_.items(); }
  std::span<Camera* const> cameras() { return cameras_.items(); }
  std::span<TrailRenderer* const> trails() { return trails_.items(); }
  std::span<ParticleSystem* const> particleSystems() { return particleSystems_.items(); }

  /// The first enabled camera, in creation order, on an active object tagged "MainCamera".
  Camera* mainCamera();

 private:
  friend class Renderer;

  /// Frames a renderer's transform must keep its version before the renderer sleeps.
  static constexpr uint16_t kStillFramesToSleep = 30;

  void StepEffects();
  void TestVisibility();
  bool InView(const Bounds& box) const;
  /// Tests one renderer and notes a change of its visibility for the notifications.
  void Check(Renderer& renderer);
  void Sleep(Renderer& renderer, const Bounds& box);
  void Wake(Renderer& renderer);
  void WakeMoved();
  /// A renderer's object now hears of visibility: test it in every step from now on.
  void Listen(Renderer& renderer);
  /// For a renderer not tested in the steps: in view of the last step's cameras, once a step has
  /// run since it was enabled.
  bool VisibleWhenAsked(const Renderer& renderer) const;
  void SetShownAsleep(Renderer& renderer, bool shown);
  void Notify(Renderer& renderer, bool visible);

  Engine& engine_;
  RenderList<Renderer> renderers_;
  RenderList<Camera> cameras_;
  RenderList<TrailRenderer> trails_;
  RenderList<ParticleSystem> particleSystems_;
  /// A view volume's six planes laid out for the box test: the same test as Frustum::Intersects,
  /// without early exits, so that the compiler can do the planes side by side.
  struct PlaneSet {
    // Component by component; planes 6 and 7 never reject.
    alignas(16) float nx[8], ny[8], nz[8], d[8], ax[8], ay[8], az[8];
    explicit PlaneSet(const Frustum& frustum);
    bool Intersects(const Bounds& box) const;
  };
  std::vector<PlaneSet> frusta_;       // this frame's camera volumes
  Bounds views_;                       // the box around them
  std::vector<Component*> listeners_;  // the components being notified
  // Renderers that moved lately are tested every frame; still ones sleep in the grid and are
  // tested only near a view, or while they are visible.
  std::vector<Renderer*> awake_;
  SleepGrid sleeping_;
  std::vector<Renderer*> shownAsleep_;
  struct Change {
    Renderer* renderer;
    bool visible;
  };
  std::vector<Change> changes_;
  std::vector<Transform*> moved_;
  uint64_t step_ = 0;
};

}  // namespace engine
