// Posed meshes: a turned joint places its parts as a pivot object turned by Euler angles would, the
// box around the mesh holds every part at any angle, and a skinned renderer takes that box.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/posed_mesh.h"

using namespace engine;

namespace {

/// A body with an arm on a shoulder joint and a head on a neck that nods about a tilted axis.
std::shared_ptr<PosedMesh> Body() {
  auto mesh = std::make_shared<PosedMesh>();
  // Part::joint indexes this list: 0 is the shoulder, 1 the neck. The neck axis is normalized
  // because glm::angleAxis, which the first test feeds it to, needs a unit axis.
  mesh->joints = {{{0.4f, 1.4f, 0.0f}, {1, 0, 0}}, {{0.0f, 1.6f, 0.0f}, glm::normalize(glm::vec3(1, 0, 1))}};
  PosedMesh::Part torso;
  torso.primitive = Primitive::kCapsule;
  // The scale acts before the translation, so column 3 of a placement is the part's center and the
  // column lengths are its scale. The first test takes placements apart on that basis.
  torso.placement = glm::scale(glm::translate(glm::mat4(1.0f), {0, 1, 0}), {0.5f, 0.5f, 0.35f});
  PosedMesh::Part arm;
  arm.primitive = Primitive::kCapsule;
  arm.placement = glm::scale(glm::translate(glm::mat4(1.0f), {0.4f, 1.05f, 0}), {0.15f, 0.35f, 0.15f});
  arm.joint = 0;
  PosedMesh::Part head;
  head.primitive = Primitive::kSphere;
  head.placement = glm::scale(glm::translate(glm::mat4(1.0f), {0, 1.8f, 0.05f}), glm::vec3(0.35f));
  head.joint = 1;
  mesh->parts = {torso, arm, head};
  return mesh;
}

// GLM matrices are column-major, so a[c][r] is column c, row r, and a failure names the element in
// that order.
void ExpectNear(const glm::mat4& a, const glm::mat4& b, const char* what) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << what << " [" << c << "][" << r << "]";
}

TEST(PosedMeshTest, ATurnedJointPlacesItsPartsAsATurnedPivotObjectWould) {
  Engine engine;
  const auto mesh = Body();
  PosedMesh::Angles angles{};
  angles[0] = -85.0f;
  angles[1] = 30.0f;
  for (size_t p = 0; p < mesh->parts.size(); ++p) {
    const PosedMesh::Part& part = mesh->parts[p];
    GameObject& root = engine.scene().CreateObject("root");
    Transform* parent = &root.transform();
    glm::vec3 offset(0.0f);
    if (part.joint >= 0) {
      const PosedMesh::Joint& joint = mesh->joints[static_cast<size_t>(part.joint)];
      GameObject& pivot = engine.scene().CreateObject("pivot", parent);
      pivot.transform().SetLocalPosition(joint.pivot);
      pivot.transform().SetLocalRotation(
          glm::angleAxis(glm::radians(angles[static_cast<size_t>(part.joint)]), joint.axis));
      parent = &pivot.transform();
      offset = joint.pivot;
    }
    GameObject& piece = engine.scene().CreateObject("piece", parent);
    // The piece is a child of the pivot, so its position counts from there: the arm's center (0.4,
    // 1.05, 0) less the shoulder (0.4, 1.4, 0) gives (0, -0.35, 0).
    piece.transform().SetLocalPosition(glm::vec3(part.placement[3]) - offset);
    // Column lengths recover the scale only while Body() gives its placements no rotation and no
    // negative scale.
    piece.transform().SetLocalScale({glm::length(glm::vec3(part.placement[0])),
                                     glm::length(glm::vec3(part.placement[1])),
                                     glm::length(glm::vec3(part.placement[2]))});
    ExpectNear(mesh->PosedPlacement(part, angles), piece.transform().localToWorld(), "part");
  }
  // About x, a joint turns as Euler angles do: a pitch of -85 degrees raises the arm forward (+z).
  GameObject& pivot = engine.scene().CreateObject("shoulder");
  pivot.transform().SetLocalEulerAngles({-85.0f, 0.0f, 0.0f});
  ExpectNear(JointTurn({{0, 0, 0}, {1, 0, 0}}, -85.0f), pivot.transform().localToWorld(), "euler");
  // At rest this point lies 0.35 below the arm's center, 0.7 below the shoulder. Turned by -85
  // degrees about x, its z becomes -0.7 * sin(-85°), about 0.70.
  const glm::vec3 hand = glm::vec3(mesh->PosedPlacement(mesh->parts[1], angles) * glm::vec4(0, -1, 0, 1));
  EXPECT_GT(hand.z, 0.5f);
}

TEST(PosedMeshTest, TheBoxAroundAnyPoseHoldsEveryPartAtEveryAngleAndTheRendererTakesIt) {
  Engine engine;
  const auto mesh = Body();
  const Bounds box = mesh->AnyPoseBounds();
  for (float a = -180.0f; a <= 180.0f; a += 15.0f) {
    PosedMesh::Angles angles{};
    angles[0] = a;
    // The neck gets another angle than the shoulder, running from 90 down to -90 degrees while the
    // shoulder makes a full turn.
    angles[1] = -a * 0.5f;
    for (const PosedMesh::Part& part : mesh->parts) {
      const Bounds posed = PrimitiveBounds(part.primitive).Transformed(mesh->PosedPlacement(part, angles));
      EXPECT_TRUE(box.Contains(posed.min()) && box.Contains(posed.max())) << "angle " << a;
    }
  }
  auto& skin = engine.scene().CreateObject("zombie").AddComponent<SkinnedMeshRenderer>();
  // Without a posed mesh the renderer reports the capsule's bounds, and clearing the mesh with
  // null has to bring them back.
  EXPECT_EQ(skin.localBounds(), PrimitiveBounds(Primitive::kCapsule));
  skin.SetPosedMesh(mesh);
  EXPECT_EQ(skin.localBounds(), box);
  skin.SetPosedMesh(nullptr);
  EXPECT_EQ(skin.localBounds(), PrimitiveBounds(Primitive::kCapsule));
}

}  // namespace
