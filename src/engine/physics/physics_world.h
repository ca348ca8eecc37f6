// The physics step: moves rigid bodies, finds contacts between colliders and reports them.
// Also answers raycasts and overlap queries against the registered colliders.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/broadphase.h"
#include "engine/physics/collision.h"
#include "engine/physics/shape.h"

namespace engine {

class Collider;
class GameObject;
class GroundPlane;
class Rigidbody;
class Transform;

/// Contact rules, checked every step:
/// - a pair where either collider is a trigger reports OnTriggerEnter/Exit (argument: the other
///   collider);
/// - a pair of solid colliders where at least one has a rigid body reports
///   OnCollisionEnter/Exit;
/// - colliders on the same object, or moved by the same rigid body, never pair.
/// Reports go to every component of the collider's object and, when different, of its rigid
/// body's object, when that object has a component that overrides a contact callback; each
/// begin and each end is reported once. A collider that is disabled, deactivated or destroyed
/// drops its pairs without exit reports.
class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  /// Moves the bodies by one fixed step, then finds and reports the contacts.
  void FixedStep() override;

  /// The nearest collider that a ray from `origin` along `direction` enters within `maxDistance`,
  /// at the colliders' current placement. Rays starting inside a collider do not hit it.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
               bool hitTriggers = true) const;
  /// Fills `out` with every collider that overlaps or touches the sphere; returns how many.
  int OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& out,
                    bool hitTriggers = true) const;

  size_t colliderCount() const { return slots_.size() - freeSlots_.size(); }
  size_t bodyCount() const { return kinematicBodies_.size() + dynamicBodies_.size(); }
  /// Pairs in contact after the last step whose colliders are still registered.
  size_t contactCount() const;

  /// The nearest rigid body on the transform's object or its parents that counts: registered
  /// ones, or with `registeredOnly` false, enabled ones.
  static Rigidbody* FindBody(const Transform& transform, bool registeredOnly = false);

 private:
  friend class Collider;
  friend class GroundPlane;
  friend class Rigidbody;

  static constexpr uint8_t kRestSteps = 4;

  struct Slot {
    Collider* collider = nullptr;  // nullptr: free
    GameObject* object = nullptr;
    Rigidbody* body = nullptr;
    const Transform* parent = nullptr;  // the parent when `body` was found
    bool bodyDynamic = false;
    uint32_t generation = 0;
    uint8_t stillSteps = 0;  // steps without a change, up to kRestSteps
    bool fresh = true;       // new or changed: its volume must be rebuilt
    bool resting = false;    // no body and unchanged for kRestSteps steps
    bool trigger = false;
    // The contact search reads everything above and the placement's position.
    glm::vec3 offset{0.0f};  // from the placement's position to the volume's centre
    Placement placement;
    glm::vec3 reach{0.0f};     // half the size of its box, around the volume's centre
    glm::vec3 velocity{0.0f};  // how far it moved over the last step, per second
  };
  struct Box {
    glm::vec3 min, max;
  };
  struct Contact {
    uint64_t key;   // both slots and the kind
    uint32_t a, b;  // a < b
    uint32_t generationA, generationB;
    uint32_t seen;  // the last step that found it
    bool trigger;
    ContactPoint point;  // normal from b towards a
  };
  enum class EventKind : uint8_t { kTriggerEnter, kTriggerExit, kCollisionEnter, kCollisionExit };
  struct Event {
    EventKind kind;
    uint32_t a, b;
    uint32_t generationA, generationB;
    ContactPoint point;
  };

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void Register(GroundPlane& ground);
  void Unregister(GroundPlane& ground);
  /// The highest enabled ground plane, or nullptr.
  const GroundPlane* Ground() const;
  Rigidbody* BodyOf(const Collider& collider);
  void ColliderChanged(const Collider& collider);
  /// Adds the body to the list of its kind, or takes it out.
  void List(Rigidbody& body);
  void Unlist(Rigidbody& body);
  /// Moves the body to the other list; the slots learn of it at the next step.
  void ChangeKind(Rigidbody& body, bool kinematic);
  void MovePending(Rigidbody& body);
  void SetBody(Slot& slot, Rigidbody* body);

  /// The slots' record of whether their body is dynamic, after a body changed kind.
  void RefreshBodyKinds();
  void ResolveBodies();
  void UpdateShapes(float dt);
  /// The slot's box around its volume at the slot's placement.
  static Box BoxOf(const Slot& slot);
  /// The slot's volume at the slot's placement.
  WorldShape ShapeOf(uint32_t slot) const;
  void RestBodiesOnGround(float dt);
  void FillBroadphase();
  /// Asks the caches for the slots and volumes of both sides of the pair.
  void Prefetch(const Broadphase::Pair& pair) const;
  void FindContacts();
  void UpdateContacts();
  void IndexContacts();
  int32_t FindContact(uint64_t key) const;
  void AddEvent(EventKind kind, const Contact& contact);
  void Report();
  void Deliver(const Event& event, bool toA);
  bool Live(const Event& event) const;
  /// Both colliders are still the ones that made the contact.
  bool Current(const Contact& contact) const;

  Engine& engine_;
  std::vector<Slot> slots_;
  // By slot, as last built: a collider that only moves keeps its shape here and its centre in the
  // slot, so that a step touches one record a collider instead of two.
  std::vector<WorldShape> shapes_;
  std::vector<uint8_t> occupied_;    // by slot: 1 while a collider holds it
  std::vector<uint32_t> bodySlots_;  // slots moved by dynamic bodies this step
  std::vector<uint32_t> freeSlots_;
  std::vector<Rigidbody*> kinematicBodies_;
  std::vector<Rigidbody*> dynamicBodies_;
  std::vector<Rigidbody*> pendingMoves_;
  std::vector<GroundPlane*> grounds_;
  bool bodiesDirty_ = false;
  bool kindsChanged_ = false;
  bool restingDirty_ = false;
  Broadphase broadphase_;
  std::vector<Broadphase::Pair> pairs_;
  std::vector<Contact> contacts_;      // in the order they began
  std::vector<int32_t> contactIndex_;  // open addressing by key into contacts_, -1 empty
  std::vector<Contact> begun_;
  std::vector<Event> events_;
  uint32_t step_ = 0;
};

}  // namespace engine
