// Scene: object ownership, the lifecycle rules and the per-frame walks.
#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/engine.h"

namespace engine {

Scene::Scene(Engine& engine) : engine_(engine) {
  // Room for 1024 entries in each list spares the early regrowth. A longer list may still
  // reallocate, even during a walk, because Walk goes by index and holds no iterator.
  for (auto& list : lists_) list.reserve(1024);
}

Scene::~Scene() {
  // Free children before parents without running callbacks: the engine is going away.
  for (auto& object : objects_)
    if (object) object->transform_.children_.clear();
  // Object's destructor takes its id out of the object table, so the engine's table has to be
  // alive still at this point.
  objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  // The index lets EndFrame empty this object's place in objects_ without a search. CompactObjects
  // has to rewrite it whenever it moves an entry.
  object.sceneIndex_ = objects_.size() - 1;
  if (buildDepth_ > 0) {
    object.underConstruction_ = true;
    underConstruction_.push_back(&object);
  }
  if (parent) object.transform_.SetParent(parent, false);
  return object;
}

void Scene::BeginBuild() {
  ++buildDepth_;
}

// Builds nest: a template that instantiates another raises the depth to 2, and the inner EndBuild
// only brings it back to 1. The wake-ups run when the depth reaches 0.
void Scene::EndBuild() {
  assert(buildDepth_ > 0);
  if (--buildDepth_ > 0) return;
  std::vector<GameObject*> built;
  // The list is taken out first because an Awake below may instantiate again, and that build must
  // start with an empty list of its own.
  built.swap(underConstruction_);
  // Every flag is cleared before the first Wake. Otherwise an Awake that activates or extends a
  // later object of the same copy would find it still under construction and its callbacks would
  // be held back.
  for (GameObject* object : built) object->underConstruction_ = false;
  for (GameObject* object : built)
    if (!object->destroyed_ && object->activeInHierarchy_) Wake(*object);
}

GameObject& Scene::Instantiate(const Prefab& prefab) {
  BeginBuild();
  GameObject& root = prefab.Build(*this);
  EndBuild();
  return root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                               Transform* parent) {
  BeginBuild();
  GameObject& root = prefab.Build(*this);
  // The parent comes before the placement: position and rotation are in world space and are
  // converted through the parent. Parenting afterwards with keepWorld false would reinterpret the
  // local values and move the copy. Both happen before EndBuild, so Awake sees the final
  // placement.
  if (parent) root.transform_.SetParent(parent, false);
  root.transform_.SetPositionAndRotation(position, rotation);
  EndBuild();
  return root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
  BeginBuild();
  GameObject& root = prefab.Build(*this);
  // With keepWorld false the root keeps the local placement its builder gave it, now relative to
  // the parent.
  if (parent) root.transform_.SetParent(parent, false);
  EndBuild();
  return root;
}

void Scene::Attach(GameObject& object, std::unique_ptr<Component> component, uint8_t callbacks) {
  Component& c = *component;
  c.Register(engine_.objects());
  c.owner_ = &object;
  c.transform_ = &object.transform_;
  c.callbacks_ = callbacks;
  c.creationOrder_ = nextCreationOrder_++;
  object.components_.push_back(std::move(component));
  if (c.hearsContacts()) object.hearsContacts_ = true;
  if (c.hearsVisibility())
    for (const auto& other : object.components_)
      if (other.get() != &c) other->VisibilityListenerAdded();
  // For an object under construction or inactive, Awake is left to a later Wake, from EndBuild or
  // RefreshHierarchy.
  if (object.underConstruction_ || !object.activeInHierarchy_ || object.destroyed_) return;
  // Set before the call, so that a Wake reached from inside Awake does not call Awake a second
  // time.
  c.awoken_ = true;
  c.Awake();
  // Everything is checked again because Awake may have disabled or destroyed the component,
  // deactivated its object, or already caused it to be enabled.
  if (c.enabled_ && object.activeInHierarchy_ && !c.live_ && !c.destroyed_) EnableComponent(c);
}

void Scene::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  Transform* parent = object.transform_.parent();
  RefreshHierarchy(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void Scene::RefreshHierarchy(GameObject& object, bool parentActive) {
  const bool active = object.activeSelf_ && parentActive;
  // An unchanged state ends the walk here, subtree included. Switching on a child of an inactive
  // parent records activeSelf_ and wakes nothing until the parent becomes active.
  if (active == object.activeInHierarchy_) return;
  object.activeInHierarchy_ = active;
  if (!object.underConstruction_ && !object.destroyed_) {
    if (active)
      Wake(object);
    else
      Sleep(object);
  }
  // Callbacks may re-parent; walk a copy of the child list.
  std::vector<Transform*> children = object.transform_.children();
  // A callback may have moved a child elsewhere or switched this object again, so both the parent
  // and the active state are read anew for each child.
  for (Transform* child : children)
    if (child->parent() == &object.transform_)
      RefreshHierarchy(child->gameObject(), object.activeInHierarchy_);
}

void Scene::Wake(GameObject& object) {
  // Goes by index because Awake and OnEnable may add components and so reallocate the vector.
  // Attach has already woken and enabled such additions, and the flags make this loop pass over
  // them.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.enabled_ && object.activeInHierarchy_ && !c.live_ && !c.destroyed_) EnableComponent(c);
    // A callback switched the object off: Sleep has already disabled what was live, and components
    // not yet awoken wait for the next activation.
    if (!object.activeInHierarchy_) return;
  }
}

void Scene::Sleep(GameObject& object) {
  if (object.sequenceOwners_ > 0)
    for (const auto& c : object.components_) engine_.sequences().StopAll(c.get());
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.live_) DisableComponent(c);
  }
}

// A component that has not started joins only the start list, so it gets no update before its
// Start. live_ is set before OnEnable so that a component disabling itself there is seen as live
// and leaves its lists again.
void Scene::EnableComponent(Component& c) {
  c.live_ = true;
  if (!c.started_) {
    AddToList(kStartList, c);
  } else {
    if (c.callbacks_ & kCallsUpdate) AddToList(kUpdateList, c);
    if (c.callbacks_ & kCallsFixedUpdate) AddToList(kFixedList, c);
    if (c.callbacks_ & kCallsLateUpdate) AddToList(kLateList, c);
  }
  c.OnEnable();
}

void Scene::DisableComponent(Component& c) {
  c.live_ = false;
  for (int list = 0; list < kListCount; ++list) RemoveFromList(static_cast<List>(list), c);
  c.OnDisable();
}

void Scene::AddToList(List list, Component& c) {
  // A slot of 0 or more means the component is already listed; this keeps it from being called
  // twice in one walk.
  if (c.listSlot_[list] >= 0) return;
  c.listSlot_[list] = static_cast<int32_t>(lists_[list].size());
  lists_[list].push_back(&c);
}

void Scene::RemoveFromList(List list, Component& c) {
  int32_t slot = c.listSlot_[list];
  if (slot < 0) return;
  // The entry is emptied, not erased, so that the indices of a walk in progress and the slots of
  // the other components stay right.
  lists_[list][slot] = nullptr;
  c.listSlot_[list] = -1;
  listDirty_[list] = true;
}

// Closes the gaps left by removals and keeps the order: A, null, C becomes A, C, and C's slot goes
// from 2 to 1. It must not run inside a Walk, whose count and index would then be wrong.
void Scene::CompactLists() {
  for (int list = 0; list < kListCount; ++list) {
    if (!listDirty_[list]) continue;
    auto& entries = lists_[list];
    size_t kept = 0;
    for (Component* c : entries) {
      if (!c) continue;
      c->listSlot_[list] = static_cast<int32_t>(kept);
      entries[kept++] = c;
    }
    entries.resize(kept);
    listDirty_[list] = false;
  }
}

template <class Call>
void Scene::Walk(List list, Call call) {
  // Components added during the walk wait for the next walk; removed ones leave a null. While
  // the engine is paused only the components that run while paused are called.
  const size_t count = lists_[list].size();
  // Read once, so a pause set by one component takes effect from the next walk.
  const bool paused = engine_.paused();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = lists_[list][i]; c && (!paused || c->runsWhilePaused_)) call(*c);
}

void Scene::SortStarts() {
  // Enabling appends; Start goes by creation order all the same.
  auto& starts = lists_[kStartList];
  // The nulls go first, as the comparison reads through both pointers.
  std::erase(starts, nullptr);
  std::sort(starts.begin(), starts.end(),
            [](const Component* a, const Component* b) { return a->creationOrder_ < b->creationOrder_; });
  for (size_t i = 0; i < starts.size(); ++i) starts[i]->listSlot_[kStartList] = static_cast<int32_t>(i);
  listDirty_[kStartList] = false;
}

void Scene::RunStarts() {
  SortStarts();
  Walk(kStartList, [this](Component& c) {
    // All the bookkeeping comes before Start, so that a Start which disables its own component
    // also takes it off the update lists just joined. Components skipped by a pause stay in the
    // start list for a later call.
    RemoveFromList(kStartList, c);
    c.started_ = true;
    if (c.callbacks_ & kCallsUpdate) AddToList(kUpdateList, c);
    if (c.callbacks_ & kCallsFixedUpdate) AddToList(kFixedList, c);
    if (c.callbacks_ & kCallsLateUpdate) AddToList(kLateList, c);
    c.Start();
  });
  CompactLists();
}

void Scene::RunFixedUpdates() {
  Walk(kFixedList, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunUpdates() {
  Walk(kUpdateList, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdates() {
  Walk(kLateList, [](Component& c) { c.LateUpdate(); });
}

void Scene::Destroy(GameObject& object, float delay) {
  if (object.destroyed_) return;
  if (delay > 0.0f) {
    // Kept as a handle because the object may be freed before its time. At time 10 with a delay of
    // 2.5 it is due at the first EndFrame whose time is 12.5 or later.
    timedDestroy_.push_back({Handle<GameObject>(object), engine_.time().time() + delay});
    return;
  }
  MarkDestroyed(object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  // Leaving the lists now stops the per-frame calls at once, even later in the same walk. live_
  // stays set so that EndFrame knows OnDisable is still owed.
  for (int list = 0; list < kListCount; ++list) RemoveFromList(static_cast<List>(list), component);
  pendingComponentDestroy_.push_back(&component);
}

void Scene::SurviveLoad(GameObject& object) {
  // The mark goes on the root because UnloadAll looks at roots only; asking for a child therefore
  // keeps its whole tree.
  object.transform_.root().gameObject().survivesLoad_ = true;
}

void Scene::MarkDestroyed(GameObject& object) {
  if (object.destroyed_) return;
  if (object.sequenceOwners_ > 0)
    for (const auto& c : object.components_) engine_.sequences().StopAll(c.get());
  object.destroyed_ = true;
  for (const auto& c : object.components_)
    for (int list = 0; list < kListCount; ++list) RemoveFromList(static_cast<List>(list), *c);
  // Queued before its children, so teardown callbacks reach a parent ahead of the children marked
  // with it.
  pendingDestroy_.push_back(Handle<GameObject>(object));
  for (Transform* child : object.transform_.children()) MarkDestroyed(child->gameObject());
}

void Scene::FreeObject(GameObject& object) {
  // Teardown callbacks; the memory itself goes when the object leaves objects_.
  for (const auto& c : object.components_) {
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
  }
  // A second pass, so every OnDisable of the object has run before its first OnDestroy. A
  // component that never had Awake gets no OnDestroy.
  for (const auto& c : object.components_)
    if (c->awoken_) c->OnDestroy();
  // Stopped again, since the callbacks above may have started new sequences.
  if (object.sequenceOwners_ > 0)
    for (const auto& c : object.components_) engine_.sequences().StopAll(c.get());
}

bool Scene::EndFrame(double now) {
  if (!timedDestroy_.empty()) {
    // Entries not yet due move to the front and the due ones to the back, both in order: with now
    // at 5, times 7, 4, 5 leave 7 waiting and fire 4 and 5.
    auto due = std::stable_partition(timedDestroy_.begin(), timedDestroy_.end(),
                                     [now](const TimedDestroy& d) { return d.at > now; });
    std::vector<TimedDestroy> fire(due, timedDestroy_.end());
    timedDestroy_.erase(due, timedDestroy_.end());
    for (auto& d : fire)
      if (GameObject* object = d.object.get()) MarkDestroyed(*object);
  }

  if (!pendingComponentDestroy_.empty()) {
    std::vector<Component*> doomed;
    doomed.swap(pendingComponentDestroy_);
    for (Component* c : doomed) {
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
      // The component's sequences are freed before the erase below destroys the component they
      // belong to.
      engine_.sequences().StopAll(c);
      engine_.sequences().FreeStopped();
      auto& owned = c->owner_->components_;
      owned.erase(std::find_if(owned.begin(), owned.end(), [c](const auto& p) { return p.get() == c; }));
    }
  }

  bool freed = false;
  // Repeats because a teardown callback may destroy more objects; those are freed in this same
  // call. Each batch runs all its callbacks before any of its memory goes, so its objects can
  // still reach one another.
  while (!pendingDestroy_.empty()) {
    std::vector<Handle<GameObject>> doomed;
    doomed.swap(pendingDestroy_);
    for (auto& handle : doomed)
      if (GameObject* object = handle.get()) FreeObject(*object);
    // Their sequences were stopped: free them while their owners still exist.
    engine_.sequences().FreeStopped();
    // Detach from surviving parents, then drop the memory.
    for (auto& handle : doomed) {
      GameObject* object = handle.get();
      if (!object) continue;
      Transform* parent = object->transform_.parent();
      // Only a surviving parent needs its child list edited; a destroyed parent in the batch has
      // its whole list cleared below.
      if (parent && !parent->gameObject().destroyed_) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object->transform_));
      }
      object->transform_.parent_ = nullptr;
      object->transform_.children_.clear();
    }
    for (auto& handle : doomed) {
      GameObject* object = handle.get();
      if (!object) continue;
      objects_[object->sceneIndex_].reset();
      ++holes_;
    }
    freed = true;
  }
  // Both limits must be passed: 65 holes among 200 entries are closed (260 > 200), while 65 among
  // 300 wait.
  if (holes_ > 64 && holes_ * 4 > objects_.size()) CompactObjects();
  CompactLists();
  return freed;
}

// Moves the owning pointers, not the objects, so references to game objects stay valid. Order is
// kept, which the queries rely on for creation order.
void Scene::CompactObjects() {
  size_t kept = 0;
  for (auto& object : objects_) {
    if (!object) continue;
    object->sceneIndex_ = kept;
    if (&objects_[kept] != &object) objects_[kept] = std::move(object);
    ++kept;
  }
  objects_.resize(kept);
  holes_ = 0;
}

void Scene::UnloadAll() {
  // Only objects present now are considered, and marking a root reaches its descendants. Objects
  // created by teardown callbacks are not marked here.
  const size_t count = objects_.size();
  for (size_t i = 0; i < count; ++i) {
    if (!objects_[i]) continue;
    GameObject& object = *objects_[i];
    if (object.transform_.parent() == nullptr && !object.survivesLoad_) MarkDestroyed(object);
  }
  EndFrame(engine_.time().time());
  CompactObjects();
  // Delayed destroys of the objects that survived stay due.
  std::erase_if(timedDestroy_, [](const TimedDestroy& d) { return !d.object.alive(); });
}

// A linear search in which the earliest created match wins. Objects marked destroyed are passed
// over even though their memory lasts until EndFrame.
GameObject* Scene::Find(std::string_view name) const {
  for (const auto& object : objects_)
    if (object && !object->destroyed_ && object->activeInHierarchy_ && object->name_ == name)
      return object.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& object : objects_)
    if (object && !object->destroyed_ && object->activeInHierarchy_ && object->tag_ == tag)
      return object.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& object : objects_)
    if (object && !object->destroyed_ && object->activeInHierarchy_ && object->tag_ == tag)
      out.push_back(object.get());
  return out;
}

}  // namespace engine
