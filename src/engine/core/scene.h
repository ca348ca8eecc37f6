// The scene: owns every game object, walks the per-frame callbacks and runs the lifecycle.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"

namespace engine {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }

  /// A new active root object. Inside a build its components wake when the build ends.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  /// Copies a template. Awake and OnEnable of the whole copy run when it is complete.
  GameObject& Instantiate(const Prefab& prefab);
  GameObject& Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                          Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, Transform* parent);

  /// Builds objects with their wake-up calls held back until the outermost build ends.
  void BeginBuild();
  void EndBuild();

  /// Destroys at the end of this frame (with `delay`, at the end of the frame that reaches it).
  void Destroy(GameObject& object, float delay = 0.0f);
  void Destroy(Component& component);
  /// Keeps a root object (and its subtree) when another scene is loaded.
  void SurviveLoad(GameObject& object);

  // Queries over live objects, in creation order.
  GameObject* Find(std::string_view name) const;  // active objects only
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (!object || object->destroyed_ || (!includeInactive && !object->activeInHierarchy_)) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& object : objects_)
      if (object && !object->destroyed_ && (includeInactive || object->activeInHierarchy_))
        object->GetComponents(out);
    return out;
  }
  /// The same into `out` (cleared first), reusing its memory.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    for (const auto& object : objects_)
      if (object && !object->destroyed_ && (includeInactive || object->activeInHierarchy_))
        object->GetComponents(out);
  }
  size_t ObjectCount() const { return objects_.size() - holes_; }

  // The frame steps, called by the engine in order.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  /// Frees what was destroyed; returns true when something was freed.
  bool EndFrame(double now);
  /// Destroys every object that does not survive a load (OnDisable, OnDestroy, sequences stopped).
  /// Delayed destroys of the survivors stay due.
  void UnloadAll();

 private:
  friend class GameObject;
  friend class Component;

  enum List { kStartList = 0, kUpdateList, kFixedList, kLateList, kListCount };

  void Attach(GameObject& object, std::unique_ptr<Component> component, uint8_t callbacks);
  void SetActive(GameObject& object, bool active);
  void RefreshHierarchy(GameObject& object, bool parentActive);
  void Wake(GameObject& object);
  void Sleep(GameObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void AddToList(List list, Component& component);
  void RemoveFromList(List list, Component& component);
  void CompactLists();
  /// Puts the start list in creation order.
  void SortStarts();
  void MarkDestroyed(GameObject& object);
  void FreeObject(GameObject& object);
  template <class Call>
  void Walk(List list, Call call);

  Engine& engine_;
  void CompactObjects();

  // In creation order. A freed object leaves a hole (null) until enough holes have gathered
  // to close them in one pass: freeing a few objects does not walk them all.
  std::vector<std::unique_ptr<GameObject>> objects_;
  size_t holes_ = 0;
  std::vector<Component*> lists_[kListCount];
  bool listDirty_[kListCount] = {};
  std::vector<Handle<GameObject>> pendingDestroy_;
  struct TimedDestroy {
    Handle<GameObject> object;
    double at;
  };
  std::vector<TimedDestroy> timedDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::vector<GameObject*> underConstruction_;
  int buildDepth_ = 0;
  uint32_t nextCreationOrder_ = 0;
};

/// Destroys through the object's own scene.
inline void Destroy(GameObject& object, float delay = 0.0f) {
  object.scene().Destroy(object, delay);
}

}  // namespace engine
