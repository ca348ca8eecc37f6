// One-shot effect templates: each lasts its own lifetime, then frees itself.
#include "content/Effects.h"

#include "engine/core/scene.h"

namespace content {

namespace {

engine::Prefab Burst(const char* name, float lifetime) {
  return engine::Prefab(name, [name, lifetime](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& root = scene.CreateObject(name);
    scene.Destroy(root, lifetime);
    return root;
  });
}

}  // namespace

engine::Prefab BloodBurst() {
  return Burst("BloodParticle", 1.0f);
}
engine::Prefab GasBurst() {
  return Burst("GasCanParticle", 1.0f);
}
engine::Prefab UpgradeSparkle() {
  return Burst("UpgradeParticle", 1.5f);
}

}  // namespace content
