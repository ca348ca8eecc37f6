// Physics helpers: a box collider fitted to an object's renderers, and explosion impulses.
#include "engine/core/game_object.h"
#include "engine/math/bounds.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/AKit.h"

namespace game::A {

engine::BoxCollider& FitColliderToChildren(engine::GameObject& parentObject, bool skinMesh) {
  engine::Transform& placement = parentObject.transform();
  const glm::vec3 position = placement.position();
  const glm::vec3 euler = placement.eulerAngles();
  const glm::vec3 scale = placement.localScale();
  // Clearing the placement makes the world bounds read below usable as the collider's local centre
  // and size. Otherwise an object far from the origin would get a box stretched by that distance.
  placement.SetPosition(glm::vec3(0.0f));
  placement.SetEulerAngles(glm::vec3(0.0f));
  placement.SetLocalScale(glm::vec3(1.0f));

  engine::BoxCollider* collider = parentObject.GetComponent<engine::BoxCollider>();
  if (!collider) collider = &parentObject.AddComponent<engine::BoxCollider>();

  // The box grows from a point at the origin: a renderer spanning 2..4 on x gives 0..4, so centre
  // 2 and size 4. With no renderer found, the collider's size is zero.
  engine::Bounds box(glm::vec3(0.0f), glm::vec3(0.0f));
  if (!skinMesh) {
    for (const engine::MeshRenderer* renderer : parentObject.GetComponentsInChildren<engine::MeshRenderer>())
      box.Encapsulate(renderer->bounds());
  } else if (const auto skinned = parentObject.GetComponentsInChildren<engine::SkinnedMeshRenderer>();
             !skinned.empty()) {
    box.Encapsulate(skinned.front()->bounds());
  }
  collider->SetCenter(box.center);
  collider->SetSize(box.size());

  // Every path must reach this restore; an early return above it would leave the object at the
  // origin.
  placement.SetPosition(position);
  placement.SetEulerAngles(euler);
  placement.SetLocalScale(scale);
  return *collider;
}

void ApplyExplosion(std::span<engine::Rigidbody* const> rbs, glm::vec3 center, float force) {
  for (engine::Rigidbody* body : rbs) {
    if (!body) continue;
    glm::vec3 d = body->position() - center;
    const float length = glm::length(d);
    // The direction has unit length, so distance does not weaken the impulse. The threshold avoids
    // dividing by a length near zero.
    d = length > 0.00001f ? d / length : glm::vec3(0.0f);
    // A force of 100 draws a strength between 75 and 125.
    const float m = RangeF(force - force * 0.25f, force * 0.25f + force);
    body->AddForce(d * m, engine::ForceMode::kImpulse);
  }
}

}  // namespace game::A
