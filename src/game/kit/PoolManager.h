// A component base that keeps a queue of inactive copies of a template for reuse.
// Templates are engine prefabs (build functions); a copy is scene().Instantiate(template).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/math/random.h"

namespace game {

/// T is the component type that each template's root object carries.
template <class T>
class PoolManager : public engine::Component {
 public:
  /// Pooled copies, each with its object inactive, oldest first.
  std::deque<engine::Handle<T>> objects;
  /// The templates copies are made from; one is picked at random for every new copy.
  std::vector<engine::Prefab> objectTemplates;

  /// Adds poolSize hidden copies, each at its template's own placement and without a parent.
  void StartPool(int poolSize) {
    for (int i = 0; i < poolSize; ++i) {
      T* copy = CopyRandomTemplate();
      if (!copy) return;
      objects.push_back(copy);
      copy->gameObject().SetActive(false);
    }
  }

  /// The oldest pooled copy, shown and placed at pos with rotation rot; when the pool is empty,
  /// a fresh copy at pos that keeps its template's rotation. nullptr when there is no template.
  T* Get(glm::vec3 pos, glm::quat rot) {
    // Copies destroyed by someone else while pooled are dropped.
    while (!objects.empty() && !Usable(objects.front())) objects.pop_front();
    if (objects.empty()) return CreateNewObject(pos);
    T* object = objects.front().get();
    objects.pop_front();
    object->gameObject().SetActive(true);
    object->transform().SetPositionAndRotation(pos, rot);
    return object;
  }

  /// Takes a copy back and hides it; it is not checked for coming from this pool.
  void ReturnPool(T* o) {
    if (!o) return;
    objects.push_back(o);
    o->gameObject().SetActive(false);
  }

 private:
  static bool Usable(const engine::Handle<T>& handle) {
    return handle.alive() && !handle->gameObject().destroyed();
  }

  T* CreateNewObject(glm::vec3 pos) {
    T* copy = CopyRandomTemplate();
    if (copy) copy->transform().SetPosition(pos);
    return copy;
  }

  T* CopyRandomTemplate() {
    if (objectTemplates.empty()) {
      engine::Log().error("pool '{}' has no object template to copy", gameObject().name());
      return nullptr;
    }
    const int index = engine::Random::Range(0, static_cast<int>(objectTemplates.size()));
    if (!objectTemplates[index]) {
      engine::Log().error("pool '{}': template {} is empty", gameObject().name(), index);
      return nullptr;
    }
    engine::GameObject& copy = scene().Instantiate(objectTemplates[index]);
    T* component = copy.GetComponent<T>();
    if (!component)
      engine::Log().error("pool '{}': template '{}' has no pooled component", gameObject().name(),
                          objectTemplates[index].name());
    return component;
  }
};

}  // namespace game
