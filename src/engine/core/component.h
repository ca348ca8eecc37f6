// Base of every behaviour attached to a game object, with the lifecycle callbacks the engine calls.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/time/sequence.h"
#include "engine/time/sequence_runner.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Input;
class Scene;
class Time;
class Transform;
struct Collision;

/// Which callbacks a component class overrides: the scene walks only those per frame, the render
/// world tests only the renderers whose object hears of visibility, and the physics step reports
/// contacts only to objects that hear of them.
enum CallbackBits : uint8_t {
  kCallsUpdate = 1 << 0,
  kCallsFixedUpdate = 1 << 1,
  kCallsLateUpdate = 1 << 2,
  kCallsVisibility = 1 << 3,
  kCallsContacts = 1 << 4,
};

/// The engine classes that each frame looks for among many components (the UI's on every element,
/// the skinned mesh among the renderers): each has a bit, set by its constructor and kept by its
/// subclasses, so that finding one takes no dynamic_cast.
enum KindBits : uint16_t {
  kKindGraphic = 1 << 0,
  kKindImage = 1 << 1,
  kKindText = 1 << 2,
  kKindJoystick = 1 << 3,
  kKindRectTransform = 1 << 4,
  kKindCanvasGroup = 1 << 5,
  kKindButton = 1 << 6,
  kKindSkinnedMeshRenderer = 1 << 7,
  kKindCanvas = 1 << 8,
};

/// The bit of class T (specialised beside the class), or 0: found with a dynamic_cast.
template <class T>
inline constexpr uint16_t kKindOf = 0;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return *transform_; }
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;
  Input& input() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }
  /// Gets Start, Update and LateUpdate while the engine is paused too (menus, the pause itself).
  bool runsWhilePaused() const { return runsWhilePaused_; }
  void SetRunsWhilePaused(bool runs) { runsWhilePaused_ = runs; }
  /// Overrides OnBecameVisible or OnBecameInvisible.
  bool hearsVisibility() const { return (callbacks_ & kCallsVisibility) != 0; }
  /// Overrides one of the contact callbacks.
  bool hearsContacts() const { return (callbacks_ & kCallsContacts) != 0; }
  /// Is (or derives from) every class of `bits` (KindBits).
  bool hasKind(uint16_t bits) const { return (kinds_ & bits) == bits; }
  /// Components are numbered as they are created, across the scene.
  uint32_t creationOrder() const { return creationOrder_; }

  template <class T>
  T* GetComponent() const;

  /// Starts a sequence owned by this component; it runs at once up to its first wait.
  /// Ignored (returns 0) when the object is not active.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  // Lifecycle, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contacts, called by the physics step on both objects' components.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // Visibility, called on every component of a renderer's object.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

 protected:
  void AddKind(uint16_t bits) { kinds_ |= bits; }

 private:
  friend class GameObject;
  friend class Scene;

  /// Another component of this object that hears of visibility has just been added.
  virtual void VisibilityListenerAdded() {}

  GameObject* owner_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's, kept here for the many calls per frame
  uint8_t callbacks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool runsWhilePaused_ = false;
  uint16_t kinds_ = 0;
  uint32_t creationOrder_ = 0;              // Start runs in this order
  int32_t listSlot_[4] = {-1, -1, -1, -1};  // start, update, fixed, late
};

/// `component` as a T, or nullptr: by its kind bit when T has one, else by a dynamic_cast.
template <class T, class C>
T* ComponentCast(C* component) {
  if constexpr (kKindOf<std::remove_const_t<T>> != 0)
    return component && component->hasKind(kKindOf<std::remove_const_t<T>>) ? static_cast<T*>(component)
                                                                            : nullptr;
  else
    return dynamic_cast<T*>(component);
}

/// The callbacks that class T overrides, found at compile time.
template <class T>
constexpr uint8_t CallbacksOf() {
  uint8_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kCallsUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kCallsFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kCallsLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()> ||
                !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>)
    bits |= kCallsVisibility;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)> ||
                !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)> ||
                !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>)
    bits |= kCallsContacts;
  return bits;
}

}  // namespace engine
