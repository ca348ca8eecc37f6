// Component: accessors into the engine, enabling, and owned sequences.
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"

namespace engine {

// `owner_` is still null while a component's constructor runs, since AddComponent attaches it only
// afterwards, so this and the accessors built on it need an attached component.
Scene& Component::scene() const {
  return owner_->scene();
}
Engine& Component::engine() const {
  return owner_->scene().engine();
}
const Time& Component::time() const {
  return engine().time();
}
Input& Component::input() const {
  return engine().input();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Scene& s = scene();
  // During construction or after destruction only the flag changes, with no lifecycle call.
  if (owner_->underConstruction_ || destroyed_) return;
  // A component not yet awake, or on an inactive object, just keeps the flag; `live_` prevents
  // enabling it twice.
  if (enabled && awoken_ && owner_->activeInHierarchy() && !live_) s.EnableComponent(*this);
  if (!enabled && live_) s.DisableComponent(*this);
}

SequenceId Component::StartSequence(Sequence sequence) {
  if (!owner_->activeInHierarchy() || owner_->destroyed()) {
    Log().warn("sequence not started: '{}' is inactive", owner_->name());
    return 0;
  }
  // Counted before Start, because the sequence runs at once up to its first wait.
  ++owner_->sequenceOwners_;
  return engine().sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
  engine().sequences().Stop(id);
}

void Component::StopAllSequences() {
  engine().sequences().StopAll(this);
}

}  // namespace engine
