// Everything drawable in the scene, and the visibility step that tests it against the cameras.
// A backend walks the lists below to draw a frame; they hold only enabled, active components.
#pragma once

#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/frustum.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_list.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {

class RenderWorld : public EngineSystem {
 public:
  explicit RenderWorld(Engine& engine);
  ~RenderWorld() override;

  /// After LateUpdate: trails and particle systems advance by the frame's time.
  void StepEffects() override;
  /// Step 7: tests the world bounds of each renderer whose object hears of visibility against
  /// every enabled camera's view. A change of a renderer's visibility calls OnBecameVisible /
  /// OnBecameInvisible on the components of its object, including the first test after the
  /// renderer is enabled that finds it in view. The calls stop when a callback deactivates or
  /// destroys the object. No camera: nothing is visible. Every renderer is tested first; the
  /// calls follow in the order the renderers were enabled. The other renderers are not tested
  /// here: they answer isVisible() when asked, against the last step's views.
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

  /// The light and fog the backend draws with; what a scene sets stays until it is set again.
  Environment& environment() { return environment_; }
  const Environment& environment() const { return environment_; }

 private:
  friend class Renderer;

  /// In view of this step's cameras: inside the box around all their views and inside one.
  bool InView(const Bounds& box) const;
  /// A renderer's object now hears of visibility: test it in every step from now on.
  void Listen(Renderer& renderer);
  /// For a renderer not tested in the steps: in view of the last step's cameras, once a step has
  /// run since it was enabled.
  bool VisibleWhenAsked(const Renderer& renderer) const;
  void Notify(Renderer& renderer, bool visible);

  Engine& engine_;
  Environment environment_;
  RenderList<Renderer> renderers_;
  RenderList<Camera> cameras_;
  RenderList<TrailRenderer> trails_;
  RenderList<ParticleSystem> particleSystems_;
  std::vector<Renderer*> listening_;   // the renderers whose object hears of visibility
  std::vector<Frustum> frusta_;        // this step's camera volumes
  Bounds views_;                       // the box around them
  std::vector<Component*> listeners_;  // the components being notified
  struct Change {
    Renderer* renderer;
    bool visible;
  };
  std::vector<Change> changes_;
  uint64_t step_ = 0;
};

}  // namespace engine
