// One-shot effect templates: particle bursts that free themselves when their last particle dies.
#include "content/Effects.h"

#include "engine/core/scene.h"
#include "engine/render/particle_system.h"

namespace content {

namespace {

// Turns short rows of numbers into prefabs, each of which builds one object with a particle system
// that destroys it when done. The public functions only choose a row; Burst holds the settings
// they share.
struct BurstLook {
  const char* name;
  int count;
  float lifetime;
  float speed;
  float size;
  glm::vec4 color;
  float gravity;
};

engine::Prefab Burst(BurstLook look) {
  // Captured by copy, because the builder runs after Burst has returned. Only the pointer of the
  // name is copied, so the name must be a string that lives on, such as a literal.
  return engine::Prefab(look.name, [look](engine::Scene& scene) -> engine::GameObject& {
    engine::GameObject& root = scene.CreateObject(look.name);
    auto& burst = root.AddComponent<engine::ParticleSystem>();
    burst.burstCount = look.count;
    burst.startLifetime = look.lifetime;
    burst.duration = look.lifetime;
    burst.startSpeed = look.speed;
    burst.startSize = look.size;
    burst.startColor = look.color;
    burst.gravityModifier = look.gravity;
    burst.shapeRadius = 0.2f;
    burst.stopAction = engine::ParticleSystem::StopAction::kDestroy;
    return root;
  });
}

}  // namespace

engine::Prefab BloodBurst() {
  // Values go by position in BurstLook: 24 particles, 0.6 seconds, speed 4, size 0.18, colour,
  // gravity 1.2. Reordering its fields would silently change the looks.
  return Burst({"BloodParticle", 24, 0.6f, 4.0f, 0.18f, {0.55f, 0.02f, 0.03f, 1}, 1.2f});
}
engine::Prefab GasBurst() {
  return Burst({"GasCanParticle", 18, 0.5f, 3.0f, 0.25f, {1.0f, 0.78f, 0.1f, 1}, -0.2f});
}
engine::Prefab UpgradeSparkle() {
  return Burst({"UpgradeParticle", 30, 0.9f, 2.5f, 0.15f, {0.5f, 0.9f, 1.0f, 1}, -0.3f});
}
engine::Prefab FireBurst() {
  return Burst({"FireBurst", 70, 0.8f, 7.0f, 0.45f, {1.0f, 0.55f, 0.1f, 1}, -0.4f});
}

}  // namespace content
