// Posing the parts of a posed mesh, and the room they take.
#include "engine/render/posed_mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

glm::mat4 JointTurn(const PosedMesh::Joint& joint, float degrees) {
  const glm::mat4 turn = glm::mat4_cast(glm::angleAxis(glm::radians(degrees), joint.axis));
  // Read right to left: the pivot moves to the origin, the turn happens there, and the pivot moves
  // back. With pivot (0, 1, 0) and 90 degrees about +x, the origin lands at (0, 1, -1).
  return glm::translate(glm::mat4(1.0f), joint.pivot) * turn * glm::translate(glm::mat4(1.0f), -joint.pivot);
}

glm::mat4 PosedMesh::PosedPlacement(const Part& part, const Angles& angles) const {
  if (part.joint < 0 || part.joint >= static_cast<int>(joints.size())) return part.placement;
  // The placement applies first, because pivot and axis are given in the mesh's space, not the
  // part's.
  return JointTurn(joints[static_cast<size_t>(part.joint)], angles[static_cast<size_t>(part.joint)]) *
         part.placement;
}

Bounds PosedMesh::AnyPoseBounds() const {
  Bounds box;
  bool first = true;
  const auto add = [&](const Bounds& b) {
    // The first box replaces the default one, which would otherwise be merged into the result. A
    // mesh without parts returns that default.
    if (first)
      box = b;
    else
      box.Encapsulate(b);
    first = false;
  };
  for (const Part& part : parts) {
    const Bounds rest = PrimitiveBounds(part.primitive).Transformed(part.placement);
    if (part.joint < 0 || part.joint >= static_cast<int>(joints.size())) {
      add(rest);
      continue;
    }
    // Turning about the pivot keeps every point within the reach of the farthest corner.
    const glm::vec3 pivot = joints[static_cast<size_t>(part.joint)].pivot;
    float reach = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of `corner` pick the sign on x, y and z, which visits all eight corners.
      const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                           (corner & 4) ? 1.0f : -1.0f);
      reach = std::max(reach, glm::length(rest.center + sign * rest.extents - pivot));
    }
    // A cube reaching `reach` from the pivot each way, whatever the joint's axis.
    add(Bounds(pivot, glm::vec3(2.0f * reach)));
  }
  return box;
}

}  // namespace engine
