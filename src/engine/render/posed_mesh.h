// A mesh made of primitive parts, some of them hung from joints that turn about one axis each: a
// SkinnedMeshRenderer draws all of it as one mesh, posed by its joint angles. The description is
// made once (by a template) and shared by every renderer that shows it.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/render/renderer.h"

namespace engine {

struct PosedMesh {
  static constexpr int kMaxJoints = 8;
  using Angles = std::array<float, kMaxJoints>;  // degrees, by joint

  /// Turns the parts hung from it about `axis` (a unit vector) through `pivot`, both in the mesh's
  /// space, by the joint's angle: as a child object at the pivot turned by Euler angles would.
  struct Joint {
    glm::vec3 pivot{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
  };

  /// A unit primitive (see Primitive) placed in the mesh's space at rest (every angle 0).
  struct Part {
    Primitive primitive = Primitive::kBox;
    glm::mat4 placement{1.0f};
    int joint = -1;  // -1: fixed to the mesh
    glm::vec4 color{1.0f};
    /// Takes the renderer's material colour instead (one tint per renderer, e.g. a shirt).
    bool tinted = false;
  };

  std::vector<Joint> joints;
  std::vector<Part> parts;
  /// The part whose box sizes the renderer's shadow; -1: the box of the whole mesh at any pose.
  int shadowPart = -1;
  /// Poses that far-away renderers may be drawn in instead of their own (see the backend's
  /// impostors): a renderer whose pose is one of these, seen from within farYawDegrees of its +z
  /// axis. Empty: never drawn that way.
  std::vector<Angles> farPoses;
  float farYawDegrees = 0.0f;

  /// The part's placement with its joint turned by `angles`.
  glm::mat4 PosedPlacement(const Part& part, const Angles& angles) const;
  /// A box around every part at any angle of its joint, in the mesh's space.
  Bounds AnyPoseBounds() const;
};

/// The rotation of a joint by `degrees`.
glm::mat4 JointTurn(const PosedMesh::Joint& joint, float degrees);

}  // namespace engine
