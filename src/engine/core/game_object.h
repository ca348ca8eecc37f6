// A named, tagged node of the scene with a transform and a list of components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating runs Awake (first time) and OnEnable on the subtree at once; deactivating
  /// runs OnDisable, stops the subtree's sequences and drops its contacts.
  void SetActive(bool active);

  /// Marked by Scene::Destroy; freed at the end of the frame.
  bool destroyed() const { return destroyed_; }
  /// A component that hears of contacts was added to it (the mark stays after it goes).
  bool hearsContacts() const { return hearsContacts_; }
  /// Kept when another scene is loaded.
  bool survivesLoad() const { return survivesLoad_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), CallbacksOf<T>());
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* found = ComponentCast<T>(c.get()); found && !c->destroyed_) return found;
    return nullptr;
  }

  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* found = ComponentCast<T>(c.get()); found && !c->destroyed_) out.push_back(found);
  }

  /// Calls visit(T&) for each component that GetComponents would list, without making the list.
  template <class T, class Visit>
  void ForEachComponent(Visit visit) const {
    for (const auto& c : components_)
      if (auto* found = ComponentCast<T>(c.get()); found && !c->destroyed_) visit(*found);
  }

  /// Depth first, this object included; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (Transform* child : transform_.children())
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;

  void Attach(std::unique_ptr<Component> component, uint8_t callbacks);
  void OnParentChanged();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren(out, includeInactive);
  }

  Scene& scene_;
  Transform transform_;  // ahead of the names: it is read far more often
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool survivesLoad_ = false;
  bool underConstruction_ = false;
  bool hearsContacts_ = false;
  uint32_t sequenceOwners_ = 0;
  size_t sceneIndex_ = 0;  // where the scene keeps it
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine
