// The haptics kit: the class-level current kit and the recording backend.
#include "engine/platform/haptics.h"

#include "engine/core/engine.h"

namespace engine {

// Keeps the kit in use in one function-local static that the other class-level calls share:
// Current fills an empty slot with a NoHaptics, and a reference it returned lasts only until
// SetCurrent or ResetForTests destroys that kit.
std::unique_ptr<Haptics>& Haptics::Slot() {
  static std::unique_ptr<Haptics> current;
  return current;
}

Haptics& Haptics::Current() {
  if (!Slot()) Slot() = std::make_unique<NoHaptics>();
  return *Slot();
}

Haptics& Haptics::SetCurrent(std::unique_ptr<Haptics> kit) {
  Slot() = kit ? std::move(kit) : std::make_unique<NoHaptics>();
  return *Slot();
}

void Haptics::ResetForTests() {
  Slot().reset();
}

void RecordingHaptics::Play(HapticPreset preset) {
  plays_.push_back({preset, Engine::HasCurrent() ? Engine::Current().time().time() : 0.0});
}

}  // namespace engine
