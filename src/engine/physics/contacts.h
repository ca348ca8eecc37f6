// The pairs of colliders in contact from one step to the next, and the reports of the contacts
// that begin and end.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/broadphase.h"
#include "engine/physics/collision.h"

namespace engine {

class ColliderRegistry;

class ContactTracker {
 public:
  /// Tests the pairs whose boxes touch, at the volumes the registry holds, and works out which
  /// contacts began and which ended since the last step.
  void Update(const std::vector<Broadphase::Pair>& pairs, const ColliderRegistry& registry);
  /// Calls the callbacks of the last Update: the ends, in the order the contacts began, then the
  /// beginnings, by slot. Callbacks may register and unregister colliders; a report whose
  /// colliders have gone or whose objects are being destroyed is skipped.
  void Report(const ColliderRegistry& registry);

  /// Contacts whose colliders are still registered.
  size_t Count(const ColliderRegistry& registry) const;

 private:
  struct Contact {
    uint64_t key;   // both slots and the kind: the order of the list
    uint32_t a, b;  // slots, a < b
    uint32_t generationA, generationB;
    uint64_t began;  // when it began, counted in contacts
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

  void Find(const std::vector<Broadphase::Pair>& pairs, const ColliderRegistry& registry);
  void AddEvent(EventKind kind, const Contact& contact);
  /// Both colliders are still the ones that made the contact.
  static bool Current(const Contact& contact, const ColliderRegistry& registry);
  static bool Live(const Event& event, const ColliderRegistry& registry);
  void Deliver(const Event& event, bool toA, const ColliderRegistry& registry);

  std::vector<Contact> contacts_;  // sorted by key
  std::vector<Contact> found_;     // this step's, sorted by key
  std::vector<Contact> ended_;
  std::vector<Event> events_;
  uint64_t begun_ = 0;
};

}  // namespace engine
