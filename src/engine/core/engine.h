// The engine: owns the clock, input, sequences, the scene and its systems, and runs one frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/scene/scene_registry.h"
#include "engine/time/sequence_runner.h"
#include "engine/time/time.h"

namespace engine {

class Canvas;
class EventSystem;
class Preferences;
class PhysicsWorld;
class RenderWorld;

/// Pixel size of the screen the game draws to.
struct Screen {
  int width = 1080;
  int height = 1920;
};

/// A service that the frame loop calls at fixed points (physics, visibility, drawing).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Step 3, after FixedUpdate: move bodies, find contacts, report them.
  virtual void FixedStep() {}
  /// After LateUpdate, before visibility: effects advance by the frame's time.
  virtual void StepEffects() {}
  /// Step 7, after LateUpdate.
  virtual void Visibility() {}
  /// Step 8: the backend draws.
  virtual void Draw() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine most recently created and still alive (class-level code reaches it here).
  static Engine& Current();
  static bool HasCurrent();

  /// Runs one frame of `realDelta` seconds, in the documented order.
  void Frame(float realDelta);

  /// Pauses or resumes the game from the next frame on. A paused frame has a deltaTime of 0:
  /// time stands still, no fixed step and no timed sequence runs, and only the components that
  /// run while paused (Component::SetRunsWhilePaused) get Start, Update and LateUpdate. Input,
  /// visibility, drawing and the end of the frame go on as usual.
  void SetPaused(bool paused) { pauseRequested_ = paused; }
  /// True while the current frame is paused.
  bool paused() const { return paused_; }

  /// Asks the window loop to end after this frame (the game's own way to quit).
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// The live objects of this engine, which handles check.
  ObjectTable& objects() { return objects_; }
  /// The enabled canvases on active objects, in the order they were enabled.
  std::vector<Canvas*>& canvases() { return canvases_; }
  /// The enabled event systems on active objects, in the order they were enabled.
  std::vector<EventSystem*>& eventSystems() { return eventSystems_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Scene& scene() { return *scene_; }
  SequenceRunner& sequences() { return sequences_; }
  SceneRegistry& scenes() { return scenes_; }
  Screen& screen() { return screen_; }
  PhysicsWorld& physics() { return *physics_; }
  RenderWorld& render() { return *render_; }
  /// The preferences store; a memory store unless one was given.
  Preferences& prefs();
  void SetPrefs(Preferences* prefs) { prefs_ = prefs; }

  /// Systems are called in the order they were added; the engine does not own them.
  void AddSystem(EngineSystem* system) { systems_.push_back(system); }
  void RemoveSystem(EngineSystem* system);

 private:
  ObjectTable objects_;  // first in, last out: it outlives every object
  Time time_;
  Input input_;
  SequenceRunner sequences_;
  std::unique_ptr<Scene> scene_;
  SceneRegistry scenes_;
  Screen screen_;
  std::vector<EngineSystem*> systems_;
  std::vector<Canvas*> canvases_;
  std::vector<EventSystem*> eventSystems_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<RenderWorld> render_;
  Preferences* prefs_ = nullptr;
  std::unique_ptr<Preferences> ownPrefs_;
  Engine* previous_ = nullptr;
  bool paused_ = false;
  bool pauseRequested_ = false;
  bool quitRequested_ = false;
};

}  // namespace engine
