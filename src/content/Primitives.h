// The pieces that templates are made of: children that draw one primitive in one colour.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "engine/render/mesh_renderer.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace content {

/// Gives `renderer` a material of its own in `colour`.
void Paint(engine::Renderer& renderer, const std::string& name, glm::vec4 colour);

/// A child of `parent` drawing `primitive` at a local placement.
engine::GameObject& Part(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                         engine::Primitive primitive, glm::vec3 position, glm::vec3 scale, glm::vec4 colour,
                         glm::vec3 eulerDegrees = glm::vec3(0.0f));

}  // namespace content
