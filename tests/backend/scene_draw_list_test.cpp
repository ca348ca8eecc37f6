// Gathering a camera's view: batching, culling, transparency order, blobs, ribbons, particles,
// and no allocation once the scene is steady.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <glm/gtc/matrix_transform.hpp>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "backend/gl/scene_draw_list.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/render/trail_renderer.h"
#include "support/allocation_counter.h"

namespace {

// Gives the mesh index that library().impostors() takes as its key. It reads the first batch
// without a check, so the caller must know that there is one.
int batchMesh(const backend::SceneDrawList& list) {
  return list.impostorBatches()[0].mesh;
}

/// A trunk with an arm on a shoulder joint.
std::shared_ptr<const engine::PosedMesh> Figure() {
  // Each call builds a new mesh, so two calls give equal contents at different addresses. The
  // batching test counts on that.
  auto mesh = std::make_shared<engine::PosedMesh>();
  // The arm hangs from this joint. A capsule reaches 1 unit either side of its centre, so the arm,
  // centred at 1.1 and scaled by 0.3, spans 0.8 to 1.4, the height of the joint.
  mesh->joints = {{{0.4f, 1.4f, 0.0f}, {1, 0, 0}}};
  engine::PosedMesh::Part trunk;
  trunk.primitive = engine::Primitive::kCapsule;
  trunk.placement = glm::scale(glm::translate(glm::mat4(1.0f), {0, 1, 0}), {0.5f, 0.5f, 0.35f});
  engine::PosedMesh::Part arm = trunk;
  arm.placement = glm::scale(glm::translate(glm::mat4(1.0f), {0.4f, 1.1f, 0}), {0.15f, 0.3f, 0.15f});
  arm.joint = 0;
  mesh->parts = {trunk, arm};
  // An index into parts: the trunk. A posed figure's blob is measured from this part, 0.5 wide,
  // which gives the half width of 0.25 expected further down.
  mesh->shadowPart = 0;
  return mesh;
}

using engine::Primitive;
constexpr float kFrame = 1.0f / 60.0f;

// Holds an engine with one camera and the list under test. A test adds renderers, calls Build()
// and reads the instances and the batches that index into them. GoogleTest makes a new fixture for
// each test, so no renderer carries over.
class SceneDrawListTest : public ::testing::Test {
 protected:
  SceneDrawListTest() {
    engine.screen() = {540, 960};
    engine::GameObject& eye = engine.scene().CreateObject("Camera");
    eye.SetTag(engine::Camera::kMainCameraTag);
    // An object at depth z is z + 10 in front of the eye: z 0 is 10 away, z 40 is 50 away. The
    // last test moves the camera.
    eye.transform().SetPosition({0, 2, -10});  // looking along +z
    camera = &eye.AddComponent<engine::Camera>();
  }

  engine::MeshRenderer& Add(const std::string& name, Primitive primitive, glm::vec3 position,
                            glm::vec4 color = glm::vec4(1.0f)) {
    engine::GameObject& object = engine.scene().CreateObject(name);
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>(primitive);
    renderer.material().color = color;
    return renderer;
  }
  /// A skinned renderer showing `mesh`, its first joint at `angle` degrees.
  engine::SkinnedMeshRenderer& AddPosed(const std::shared_ptr<const engine::PosedMesh>& mesh,
                                        glm::vec3 position, float angle = 0.0f) {
    engine::GameObject& object = engine.scene().CreateObject("posed");
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.SetPosedMesh(mesh);
    renderer.jointAngles[0] = angle;
    return renderer;
  }
  // Steps the whole engine by one frame before gathering. Tests that must not step the scene
  // again, or must not count the engine's own work, call list.Build() directly.
  void Build() {
    engine.Frame(kFrame);  // the visibility step decides what is in view
    list.Build(engine.render(), *camera);
  }

  engine::Engine engine;
  engine::Camera* camera = nullptr;
  backend::SceneDrawList list;
};

TEST_F(SceneDrawListTest, OpaqueRenderersAreBatchedByPrimitiveEachNearestFirst) {
  Add("b1", Primitive::kBox, {0, 0, 10}, {1, 0, 0, 1});
  Add("s1", Primitive::kSphere, {0, 0, 2});
  Add("b2", Primitive::kBox, {0, 0, 4}, {0, 1, 0, 1});
  Add("c1", Primitive::kCapsule, {0, 0, 6});
  Add("s2", Primitive::kSphere, {1, 0, 2});  // as far as s1: the same level of detail
  Add("b3", Primitive::kBox, {0, 0, 0}, {0, 0, 1, 1});
  Add("b4", Primitive::kBox, {2, 0, 4}, {1, 1, 0, 1});  // as far as b2, registered after it
  // A wide floor whose centre lies behind the eye: the nearest of all.
  Add("floor", Primitive::kBox, {0, -3, -11}, {1, 1, 1, 1}).transform().SetLocalScale({40, 1, 40});
  Build();
  const auto batches = list.batches();
  ASSERT_EQ(batches.size(), 3u);
  // Batches are ranges of one instance array, laid end to end: boxes take 0 to 4, spheres 5 and 6
  // and the capsule 7, which accounts for the eight renderers.
  const struct {
    Primitive primitive;
    uint32_t first, count;
  } expected[] = {{Primitive::kBox, 0, 5}, {Primitive::kSphere, 5, 2}, {Primitive::kCapsule, 7, 1}};
  for (size_t i = 0; i < batches.size(); ++i) {
    EXPECT_EQ(batches[i].primitive, expected[i].primitive) << i;
    EXPECT_EQ(batches[i].first, expected[i].first) << i;
    EXPECT_EQ(batches[i].count, expected[i].count) << i;
    EXPECT_FALSE(batches[i].transparent) << i;
  }
  // The boxes near to far, ties in registration order: floor, b3, b2, b4, b1.
  const auto instances = list.instances();
  const glm::vec4 colours[] = {{1, 1, 1, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}};
  for (size_t i = 0; i < std::size(colours); ++i) EXPECT_EQ(instances[i].color, colours[i]) << i;
  // Column 3 of a glm matrix is its translation. Slot 4 holds the last box, b1, and slot 5 opens
  // the sphere batch.
  EXPECT_EQ(glm::vec3(instances[4].model[3]), glm::vec3(0, 0, 10));
  EXPECT_EQ(glm::vec3(instances[5].model[3]), glm::vec3(0, 0, 2)) << "s1 before s2";
}

// Size on the picture falls with distance, at about 420 / distance pixels for a radius of 0.5: 42
// at 10 away, 21 at 20, 8 at 50 and 2 at 210. That puts one sphere on each of the levels 0 to 3.
TEST_F(SceneDrawListTest, RoundPrimitivesSmallOnTheScreenTakeCoarserMeshes) {
  // Unit spheres (radius 0.5) seen from 10 units behind z 0, as on a 960-pixel picture: about 42,
  // 21, 8 and 2 pixels across the radius.
  Add("far", Primitive::kSphere, {0, 0, 200});
  Add("middle", Primitive::kSphere, {0, 0, 40});
  Add("nearer", Primitive::kSphere, {0, 0, 10});
  Add("near", Primitive::kSphere, {0, 0, 0});
  Add("far box", Primitive::kBox, {0, 0, 200});
  // A long thin limb close by: its round radius (0.1) sets its detail, not its length.
  Add("limb", Primitive::kCapsule, {1, 0, 5}).transform().SetLocalScale({0.2f, 2.0f, 0.2f});
  Build();
  // Batches come by primitive and then by level, so each sphere gets its own. The limb, 15 away
  // with a radius of 0.1, measures about 5.6 pixels and takes level 2. The box keeps level 0 even
  // at 210 away.
  const struct {
    Primitive primitive;
    uint8_t detail;
    float z;
  } expected[] = {{Primitive::kBox, 0, 200},   {Primitive::kSphere, 0, 0},   {Primitive::kSphere, 1, 10},
                  {Primitive::kSphere, 2, 40}, {Primitive::kSphere, 3, 200}, {Primitive::kCapsule, 2, 5}};
  const auto batches = list.batches();
  ASSERT_EQ(batches.size(), std::size(expected));
  for (size_t i = 0; i < batches.size(); ++i) {
    EXPECT_EQ(batches[i].primitive, expected[i].primitive) << i;
    EXPECT_EQ(batches[i].detail, expected[i].detail) << i;
    EXPECT_EQ(batches[i].count, 1u) << i;
    EXPECT_EQ(list.instances()[batches[i].first].model[3].z, expected[i].z) << i;
  }

  // A screen twice as tall shows the same meshes: a bigger window costs pixels, not triangles.
  std::vector<uint8_t> details;
  for (const backend::MeshBatch& batch : list.batches()) details.push_back(batch.detail);
  engine.screen() = {1080, 1920};
  Build();
  std::vector<uint8_t> bigger;
  for (const backend::MeshBatch& batch : list.batches()) bigger.push_back(batch.detail);
  EXPECT_EQ(bigger, details);
}

TEST_F(SceneDrawListTest, PosedMeshesAreOneInstanceEachBatchedByMeshAndLevelNearestFirst) {
  const auto figure = Figure();
  // The same shape as `figure` but another object. It must get its own batch, so meshes are told
  // apart by identity and not by content.
  const auto other = Figure();
  AddPosed(figure, {0, 0, 30}, -90.0f);
  AddPosed(other, {1, 0, 6});
  AddPosed(figure, {-1, 0, 6});
  AddPosed(figure, {2, 0, 6});  // as far as the one before: after it
  engine::SkinnedMeshRenderer& far = AddPosed(figure, {0, 0, 60});
  far.castsShadow = true;
  Add("plain", Primitive::kCapsule, {0, 0, 4}).transform().SetLocalScale({0.5f, 0.5f, 0.35f});
  engine::GameObject& bare = engine.scene().CreateObject("bare");  // skinned without parts: a capsule
  bare.transform().SetPosition({0, 0, 8});
  bare.AddComponent<engine::SkinnedMeshRenderer>();
  Build();
  EXPECT_EQ(list.instances().size(), 2u) << "the plain capsule and the bare skinned one";
  ASSERT_EQ(list.posedInstances().size(), 5u);
  ASSERT_EQ(list.library().size(), 2);
  const backend::PosedMeshLevels& levels = list.library().levels(0);
  const auto batches = list.posedBatches();
  // The figure near (two), in the middle and far, then the other mesh.
  ASSERT_EQ(batches.size(), 4u);
  // Mesh outranks level in the order, so the other mesh at z 6 comes after the figure at z 60.
  const struct {
    int mesh;
    uint32_t count;
    float z;
  } expected[] = {{0, 2, 6}, {0, 1, 30}, {0, 1, 60}, {1, 1, 6}};
  for (size_t i = 0; i < batches.size(); ++i) {
    EXPECT_EQ(batches[i].mesh, expected[i].mesh) << i;
    EXPECT_EQ(batches[i].count, expected[i].count) << i;
    EXPECT_EQ(list.posedInstances()[batches[i].first].model[3].z, expected[i].z) << i;
    // The level must rise with distance across the figure's three batches. Batch 3 is another
    // mesh, whose levels start over, so it is not compared.
    if (i > 0 && i < 3) {
      EXPECT_GT(batches[i].level, batches[i - 1].level) << i;
    }
  }
  EXPECT_EQ(list.posedInstances()[0].model[3].x, -1.0f);
  EXPECT_EQ(list.posedInstances()[1].model[3].x, 2.0f);
  EXPECT_LT(batches[2].level, levels.levelCount());
  // Slot 2 is the figure at z 30. Its angle was set as -90 degrees and reaches the instance in
  // radians, about -1.5708.
  EXPECT_NEAR(list.posedInstances()[2].angles0.x, -glm::half_pi<float>(), 1e-6f);
  // The far one's blob lies under its trunk, as wide as the trunk's box.
  ASSERT_EQ(list.blobs().size(), 1u);
  EXPECT_NEAR(list.blobs()[0].centerSize.z, 60.0f, 1e-4f);
  EXPECT_NEAR(list.blobs()[0].centerSize.w, 0.25f * 1.4f, 1e-4f);
}

TEST_F(SceneDrawListTest, FarUprightPosedMeshesInAFarPoseFacingTheCameraBecomeImpostors) {
  auto mesh = std::make_shared<engine::PosedMesh>(*Figure());
  engine::PosedMesh::Angles wait{};
  wait[0] = -70.0f;
  mesh->farPoses = {wait};
  mesh->farYawDegrees = 20.0f;
  const std::shared_ptr<const engine::PosedMesh> figure = mesh;
  // The camera looks along +z: facing it is turned 180 degrees.
  const struct {
    const char* what;
    float z;
    glm::vec3 euler;
    float angle;
    bool impostor;
  } cases[] = {
      {"far, facing the camera", 80, {0, 180, 0}, -70, true},
      {"far, a little turned", 80, {0, 195, 0}, -70, true},
      {"far, turned aside", 80, {0, 90, 0}, -70, false},
      {"far, lying down", 80, {-90, 180, 0}, -70, false},
      {"far, another pose", 80, {0, 180, 0}, -20, false},
      {"near", 5, {0, 180, 0}, -70, false},
  };
  std::vector<engine::SkinnedMeshRenderer*> renderers;
  for (const auto& c : cases) {
    renderers.push_back(&AddPosed(figure, {0, 0, c.z}, c.angle));
    renderers.back()->transform().SetEulerAngles(c.euler);
    renderers.back()->castsShadow = true;
  }
  // The braces copy the default setting before the loop body overwrites it. The second round uses
  // 0, which switches impostors off, so the six figures must then all be posed instances.
  for (float switchAt : {list.settings.impostorPixelsPerUnit, 0.0f}) {
    list.settings.impostorPixelsPerUnit = switchAt;
    Build();
    size_t impostors = 0;
    for (const auto& c : cases) impostors += c.impostor && switchAt > 0.0f;
    ASSERT_EQ(list.impostorInstances().size(), impostors) << switchAt;
    EXPECT_EQ(list.posedInstances().size() + impostors, std::size(cases)) << switchAt;
    EXPECT_EQ(list.blobs().size(), std::size(cases)) << "impostors keep their blobs";
    // The checks below read the first batch and the first instance, which do not exist in the
    // round without impostors.
    if (impostors == 0) continue;
    ASSERT_EQ(list.impostorBatches().size(), 1u);
    EXPECT_EQ(list.impostorBatches()[0].count, impostors);
    // Its anchor stands on the mesh's up axis, its normals turn as the mesh's do.
    const backend::ImpostorInstance& first = list.impostorInstances()[0];
    EXPECT_NEAR(first.anchorScale.z, 80.0f, 1e-4f);
    EXPECT_NEAR(first.anchorScale.y, figure->AnyPoseBounds().center.y, 1e-4f);
    // The first figure is turned by exactly 180 degrees, which sends its x axis to -x. The one at
    // 195 would give about -0.97, so this also pins down which of them comes first.
    EXPECT_NEAR(first.normal0.x, -1.0f, 1e-5f);
    const backend::ImpostorLayout* layout = list.library().impostors(batchMesh(list));
    ASSERT_NE(layout, nullptr);
    // The direction is in the mesh's own space: a figure turned to the camera has the eye ahead
    // along its +z and a little above.
    EXPECT_EQ(layout->CellFor({0, 0.3f, 1}, wait), static_cast<int>(first.cell));
    // Its quad spans its cell's own picture.
    EXPECT_EQ(first.rect, layout->cellRects[static_cast<size_t>(first.cell)]);
    // As sharp as the picture: the screen's 960 pixels, then a picture twice as tall.
    EXPECT_FLOAT_EQ(layout->pixelsPerUnit, switchAt);
    // Built again without a frame, since only the picture height changes, from 960 to 1920. The
    // layout is then looked up anew instead of being read through the earlier pointer.
    list.Build(engine.render(), *camera, 1920);
    EXPECT_FLOAT_EQ(list.library().impostors(batchMesh(list))->pixelsPerUnit, 2.0f * switchAt);
  }
}

// The box at z -30 is 20 behind the eye. The one at z 5 is in plain sight, so only its being
// disabled can explain its absence.
TEST_F(SceneDrawListTest, RenderersOutOfViewOrDisabledAreLeftOut) {
  Add("ahead", Primitive::kBox, {0, 0, 0});
  Add("behind", Primitive::kBox, {0, 0, -30});
  Add("off", Primitive::kBox, {0, 0, 5}).SetEnabled(false);
  Build();
  ASSERT_EQ(list.instances().size(), 1u);
  EXPECT_EQ(glm::vec3(list.instances()[0].model[3]), glm::vec3(0, 0, 0));
}

// Blending needs what lies behind to be drawn first, so depth outranks primitive here: sphere at
// 20, box at 10, sphere at 0. No neighbours share a primitive, which makes three batches. The
// opaque wall precedes them although it is the farthest of all.
TEST_F(SceneDrawListTest, TransparentRenderersComeLastFromFarToNear) {
  Add("near glass", Primitive::kSphere, {0, 0, 0}, {1, 1, 1, 0.5f});
  Add("far glass", Primitive::kSphere, {0, 0, 20}, {1, 1, 1, 0.5f});
  Add("middle pane", Primitive::kBox, {0, 0, 10}, {1, 1, 1, 0.5f});
  Add("wall", Primitive::kBox, {0, 0, 30});
  Build();
  const auto batches = list.batches();
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_FALSE(batches[0].transparent);
  for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(batches[i].transparent) << i;
  const float z[] = {30, 20, 10, 0};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(list.instances()[i].model[3].z, z[i]) << i;
}

// A unit box at height 0.5 and a capsule at height 1 rest on the ground. The crate does so too but
// does not cast, and of the four casters three are low enough for a blob.
TEST_F(SceneDrawListTest, RenderersThatCastABlobGetOneOnTheGround) {
  Add("Car", Primitive::kBox, {0, 0.5f, 0}).castsShadow = true;
  Add("Zombie(Clone)", Primitive::kCapsule, {3, 1.0f, 5}).castsShadow = true;
  Add("ZombieHigh", Primitive::kCapsule, {-3, 2.5f, 5}).castsShadow = true;    // feet 1.5 up: half as dark
  Add("ZombieFlying", Primitive::kCapsule, {-3, 9.0f, 5}).castsShadow = true;  // too high for a blob
  Add("Crate", Primitive::kBox, {0, 0.5f, 8});
  Add("Zombie", Primitive::kCapsule, {0, 1.0f, 12});  // its name alone casts nothing
  Build();
  const auto blobs = list.blobs();
  ASSERT_EQ(blobs.size(), 3u);
  const float alpha = list.settings.blobAlpha;
  EXPECT_EQ(glm::vec3(blobs[0].centerSize), glm::vec3(0, 0, 0));
  EXPECT_NEAR(blobs[0].color.w, alpha, 1e-5f);
  EXPECT_EQ(glm::vec3(blobs[1].centerSize), glm::vec3(3, 0, 5));
  EXPECT_NEAR(blobs[1].centerSize.w, 0.5f * 1.4f, 1e-5f);
  // The feet are at 2.5 - 1 = 1.5, which halves the darkness. The flying one, with its feet at 9 -
  // 1 = 8, got no blob.
  EXPECT_NEAR(blobs[2].color.w, alpha * 0.5f, 1e-5f);
  EXPECT_TRUE(list.particles().empty());
}

TEST_F(SceneDrawListTest, TrailsBecomeRibbonsWithAGapWhereEmittingPaused) {
  engine::GameObject& wheel = engine.scene().CreateObject("Wheel");
  auto& trail = wheel.AddComponent<engine::TrailRenderer>();
  trail.width = 0.5f;
  trail.minVertexDistance = 0.1f;
  // Sets the flag and the position before the frame, so the trail sees both together. Each call
  // moves the wheel by 1, well past the minimum of 0.1, so each emitting step adds a point: 0, 1,
  // 2, 4 and 5.
  auto moveAndStep = [&](float z, bool emitting) {
    trail.emitting = emitting;
    wheel.transform().SetPosition({0, 0, z});
    engine.Frame(kFrame);
  };
  moveAndStep(0, true);
  moveAndStep(1, true);
  moveAndStep(2, true);
  moveAndStep(3, false);
  moveAndStep(4, true);  // a new segment starts here
  moveAndStep(5, true);
  ASSERT_EQ(trail.positionCount(), 5u);
  // Not the fixture's Build(), whose extra frame would step the trail once more.
  list.Build(engine.render(), *camera);
  const auto vertices = list.trailVertices();
  // Each joined pair of points takes two triangles, six vertices. Five unbroken points would give
  // four pieces, but the pause removes the one from 2 to 4.
  ASSERT_EQ(vertices.size(), 3u * 6u);  // 0-1, 1-2, then 4-5
  for (const backend::ColorVertex& v : vertices) {
    EXPECT_NEAR(std::abs(v.position.x), 0.25f, 1e-5f);  // half the width either side, flat
    EXPECT_EQ(v.position.y, 0.0f);
    EXPECT_NE(v.position.z, 3.0f);
  }
  EXPECT_EQ(vertices[12].position.z, 4.0f);
}

TEST_F(SceneDrawListTest, LiveParticlesBecomeBillboardsAfterTheBlobs) {
  engine::GameObject& burst = engine.scene().CreateObject("Blood");
  auto& system = burst.AddComponent<engine::ParticleSystem>();
  system.burstCount = 12;
  system.randomSeed = 7;
  system.startSize = 0.4f;
  Add("Zombie", Primitive::kCapsule, {0, 1, 0}).castsShadow = true;
  Build();
  ASSERT_EQ(system.particleCount(), 12);
  EXPECT_EQ(list.blobs().size(), 1u);
  ASSERT_EQ(list.particles().size(), 12u);
  EXPECT_NEAR(list.particles()[0].centerSize.w, 0.2f, 1e-5f);  // half the size
}

TEST_F(SceneDrawListTest, RebuildingASteadySceneDoesNotAllocate) {
  // Far enough back and up for the whole grid, and the figures out to z 99, to be in view, as the
  // counts below need.
  camera->transform().SetPosition({0, 10, -40});
  for (int i = 0; i < 500; ++i)
    Add(i % 10 == 0 ? "Zombie" : "Thing", static_cast<Primitive>(i % backend::kPrimitiveCount),
        {static_cast<float>(i % 20) - 10.0f, 0.5f, static_cast<float>(i / 20)},
        {0.5f, 0.5f, 0.5f, i % 7 == 0 ? 0.5f : 1.0f})
        .castsShadow = i % 10 == 0;
  // Posed meshes near and far, the far ones in their far pose: impostors.
  auto far = std::make_shared<engine::PosedMesh>(*Figure());
  far->farPoses = {engine::PosedMesh::Angles{}};
  far->farYawDegrees = 30.0f;
  const std::shared_ptr<const engine::PosedMesh> figure = far;
  for (int i = 0; i < 100; ++i) {
    // These stand 40 to 139 away, so they lie on both sides of the distance where impostors take
    // over.
    auto& posed = AddPosed(figure, {static_cast<float>(i % 10) - 5.0f, 0.0f, static_cast<float>(i)},
                           i % 2 ? 10.0f : 0.0f);
    posed.castsShadow = true;
    posed.transform().SetEulerAngles({0, 180, 0});  // facing the camera
  }
  Build();
  // These counts make sure that the steady build has every kind of work to do. An empty list would
  // also build without allocating.
  ASSERT_EQ(list.instances().size(), 500u);
  ASSERT_GT(list.posedInstances().size(), 40u);
  ASSERT_GT(list.impostorInstances().size(), 10u);
  ASSERT_EQ(list.blobs().size(), 50u + list.posedInstances().size() + list.impostorInstances().size());
  {
    // Shows that the counter notices a known allocation. If it were stuck, the check for 0 below
    // would pass for nothing.
    const long start = test::Allocations();
    auto probe = std::make_unique<int>(1);
    ASSERT_GT(test::Allocations() - start, 0) << "the counter must see allocations";
  }
  const long before = test::Allocations();
  // Called without engine.Frame(), so that the count covers the list's work alone.
  list.Build(engine.render(), *camera);
  EXPECT_EQ(test::Allocations() - before, 0);
}

}  // namespace

#else
TEST(SceneDrawListTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
