// Template pieces.
#include "content/Primitives.h"

#include <memory>

#include "engine/core/scene.h"
#include "engine/render/material.h"

namespace content {

// Makes one-primitive pieces: Part creates the child, sets its local placement, then hands the new
// mesh renderer to Paint. Paint allocates a fresh material on each call, so two pieces given the
// same colour still don't share one, and repainting a piece leaves its neighbours alone.
void Paint(engine::Renderer& renderer, const std::string& name, glm::vec4 colour) {
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(engine::Material{name, colour}));
}

engine::GameObject& Part(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                         engine::Primitive primitive, glm::vec3 position, glm::vec3 scale, glm::vec4 colour,
                         glm::vec3 eulerDegrees) {
  engine::GameObject& part = scene.CreateObject(name, &parent);
  part.transform().SetLocalPosition(position);
  part.transform().SetLocalEulerAngles(eulerDegrees);
  part.transform().SetLocalScale(scale);
  Paint(part.AddComponent<engine::MeshRenderer>(primitive), name, colour);
  return part;
}

}  // namespace content
