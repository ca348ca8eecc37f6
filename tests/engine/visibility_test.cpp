// Renderer bounds and materials, and the visibility step's callbacks against enabled cameras.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Keeps the calls in the order they arrive, so one comparison catches a missing, repeated or
// misplaced callback.
struct Watcher : Component {
  std::vector<std::string> calls;
  void OnBecameVisible() override { calls.push_back("visible"); }
  void OnBecameInvisible() override { calls.push_back("invisible"); }
};

// Hides the object two levels up when its renderer leaves the view, as a zombie's mesh does.
struct HideGrandparent : Component {
  // Needs at least two ancestors, because parent() is followed twice without a null check. The
  // hierarchy is switched off from inside the callback, while the visibility step is still
  // reporting changes.
  void OnBecameInvisible() override { transform().parent()->parent()->gameObject().SetActive(false); }
};

// The constructor body runs after the default member initializers, so the engine already exists
// when the camera object is created, and the nullptr initializer cannot overwrite the pointer
// stored there.
class VisibilityTest : public ::testing::Test {
 protected:
  VisibilityTest() {
    GameObject& object = engine.scene().CreateObject("Main Camera");
    object.SetTag(Camera::kMainCameraTag);
    camera = &object.AddComponent<Camera>();  // at the origin, looking along +z
  }

  // Makes a root object and runs no frame, so its renderer reports not visible until the test
  // steps the engine. Components added before that first step hear its result.
  GameObject& MakeSeen(glm::vec3 position, Primitive primitive = Primitive::kBox) {
    GameObject& object = engine.scene().CreateObject("seen");
    object.transform().SetPosition(position);
    object.AddComponent<MeshRenderer>(primitive);
    return object;
  }

  Engine engine;
  // Belongs to the engine's scene. Tests disable or turn it to put objects out of view without
  // moving them.
  Camera* camera = nullptr;
  const std::vector<std::string> kNone{};
  const std::vector<std::string> kVisible{"visible"};
  const std::vector<std::string> kInvisible{"invisible"};
};

// Checks each axis separately, so one failure message does not hide another. The tolerance absorbs
// rounding from the rotations.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

}  // namespace

// The world box is the local box scaled, rotated, then enclosed again along the world axes. A unit
// box turned 45 degrees about y spans cos 45 + sin 45 = 1.414 in x and z. The 1 x 2 x 1 capsule
// turned 90 degrees about z has its length along x, giving 2 x 1 x 1.
TEST_F(VisibilityTest, WorldBoundsOfThePrimitives) {
  const struct {
    Primitive primitive;
    glm::vec3 euler;
    glm::vec3 scale;
    // Full edge lengths, not half extents: an unscaled box expects 1 on each axis.
    glm::vec3 size;
  } cases[] = {
      {Primitive::kBox, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}},
      {Primitive::kBox, {0, 45, 0}, {1, 1, 1}, {std::sqrt(2.0f), 1, std::sqrt(2.0f)}},
      {Primitive::kSphere, {0, 0, 0}, {2, 2, 2}, {2, 2, 2}},
      {Primitive::kCylinder, {0, 0, 0}, {1, 1, 1}, {1, 2, 1}},
      {Primitive::kCapsule, {0, 0, 90}, {1, 1, 1}, {2, 1, 1}},
      {Primitive::kPlane, {0, 0, 0}, {0.5f, 1, 0.5f}, {5, 0, 5}},
      {Primitive::kQuad, {0, 0, 0}, {2, 3, 1}, {2, 3, 0}},
  };
  for (auto [primitive, euler, scale, size] : cases) {
    GameObject& object = MakeSeen({1, 2, 3}, primitive);
    object.transform().SetRotation(math::Euler(euler));
    object.transform().SetLocalScale(scale);
    // Read without stepping the engine, so the bounds must reflect the rotation and scale just
    // set.
    Bounds bounds = object.GetComponent<MeshRenderer>()->bounds();
    ExpectNear(bounds.center, {1, 2, 3}, "centre");
    ExpectNear(bounds.size(), size, "size");
  }
}

// The child's local y of 1 is doubled by the parent's scale and added to the parent's position,
// giving (10, 2, 0). With no primitive named, the skinned renderer uses the capsule's 1 x 2 x 1
// box, doubled to 2 x 4 x 2.
TEST_F(VisibilityTest, BoundsFollowTheParentChainAndAnExplicitLocalBox) {
  GameObject& parent = engine.scene().CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = engine.scene().CreateObject("child", &parent.transform());
  child.transform().SetLocalPosition({0, 1, 0});
  auto& renderer = child.AddComponent<SkinnedMeshRenderer>();
  EXPECT_TRUE(renderer.isSkinned());
  ExpectNear(renderer.bounds().center, {10, 2, 0}, "centre");
  ExpectNear(renderer.bounds().size(), {2, 4, 2}, "capsule, doubled");

  // The box's own offset adds to the child's local position before the parent scales both: (1 +
  // 0.5) x 2 = 3 in y. The second argument is a full size, so 1 becomes 2.
  renderer.SetLocalBounds(Bounds({0, 0.5f, 0}, {1, 1, 1}));
  ExpectNear(renderer.bounds().center, {10, 3, 0}, "offset centre");
  ExpectNear(renderer.bounds().size(), {2, 2, 2}, "explicit box, doubled");
}

TEST_F(VisibilityTest, LeavingAndReturningCallEachChangeOnce) {
  GameObject& object = MakeSeen({0, 0, 10});
  auto& watcher = object.AddComponent<Watcher>();
  // Never cleared, unlike the first watcher, so it holds the whole history for the last check.
  auto& other = object.AddComponent<Watcher>();
  auto& renderer = *object.GetComponent<MeshRenderer>();
  EXPECT_FALSE(renderer.isVisible()) << "not visible before the first test";

  engine.Frame(kFrame);
  EXPECT_TRUE(renderer.isVisible());
  EXPECT_EQ(watcher.calls, kVisible) << "the first test that finds it in view reports it";

  watcher.calls.clear();
  object.transform().SetPosition({0, 0, -10});
  // The first of these frames sees the change; the other four would expose a callback sent per
  // frame instead of per change.
  for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
  EXPECT_FALSE(renderer.isVisible());
  EXPECT_EQ(watcher.calls, kInvisible) << "once, and not again while still out";

  watcher.calls.clear();
  object.transform().SetPosition({0, 0, 10});
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  EXPECT_EQ(watcher.calls, kVisible);
  EXPECT_EQ(other.calls, (std::vector<std::string>{"visible", "invisible", "visible"}))
      << "every component of the object hears it";
}

// Each position is the centre of a unit box, so the box reaches half a unit further each way. At x
// = 3.6 the near side is at 3.1, inside the half width of 3.25; at x = 4.5 it is at 4.0, outside.
// At z = 1002 even the front face, at 1001.5, is too far.
TEST_F(VisibilityTest, ViewVolumeDecides) {
  const struct {
    glm::vec3 position;
    bool visible;
  } cases[] = {
      {{0, 0, 10}, true},     {{0, 0, -10}, false},  {{0, 0, 999}, true},
      {{0, 0, 1002}, false},  {{0, 0, 0.1f}, true},  // straddles the near plane
      {{3.6f, 0, 10}, true},  // pokes into view past the right edge (half width 3.25 at z = 10)
      {{4.5f, 0, 10}, false}, {{0, 6.2f, 10}, true}, {{0, 40, 10}, false},
  };
  for (auto [position, visible] : cases) {
    // Nothing on the object hears of visibility: the renderer is tested when asked.
    GameObject& object = MakeSeen(position);
    // Being placed in view is not enough: visibility is false until a step has run with the
    // renderer enabled.
    EXPECT_FALSE(object.GetComponent<MeshRenderer>()->isVisible()) << "no step since it was enabled";
    engine.Frame(kFrame);
    EXPECT_EQ(object.GetComponent<MeshRenderer>()->isVisible(), visible)
        << position.x << "," << position.y << "," << position.z;
    // Removes this case's box and runs a frame before the next case, so boxes do not pile up in
    // the scene.
    engine.scene().Destroy(object);
    engine.Frame(kFrame);
  }
}

TEST_F(VisibilityTest, OnlyEnabledCamerasCount) {
  GameObject& object = MakeSeen({0, 0, 10});
  auto& watcher = object.AddComponent<Watcher>();
  engine.Frame(kFrame);
  // Losing the last enabled camera counts as leaving the view and is reported, whereas disabling
  // the renderer itself is silent.
  camera->SetEnabled(false);
  engine.Frame(kFrame);
  EXPECT_EQ(watcher.calls, (std::vector<std::string>{"visible", "invisible"}))
      << "without an enabled camera nothing is in view";

  // A second camera that looks the other way does not see it either; turning round does.
  GameObject& back = engine.scene().CreateObject("back");
  // Half a turn about y points this camera along -z, leaving the object at z = 10 behind it. The
  // main camera stays disabled, so the result depends on this one alone.
  back.transform().SetRotation(math::Euler({0, 180, 0}));
  auto& backCamera = back.AddComponent<Camera>();
  engine.Frame(kFrame);
  EXPECT_FALSE(object.GetComponent<MeshRenderer>()->isVisible());
  backCamera.transform().SetRotation(math::Euler({0, 0, 0}));
  engine.Frame(kFrame);
  EXPECT_TRUE(object.GetComponent<MeshRenderer>()->isVisible()) << "any enabled camera, tagged or not";
}

TEST_F(VisibilityTest, DisablingARendererHidesItSilently) {
  GameObject& object = MakeSeen({0, 0, 10});
  auto& watcher = object.AddComponent<Watcher>();
  auto& renderer = *object.GetComponent<MeshRenderer>();
  engine.Frame(kFrame);
  watcher.calls.clear();

  renderer.SetEnabled(false);
  // Checked before the next frame: disabling clears the visible state at once, without waiting for
  // the visibility step.
  EXPECT_FALSE(renderer.isVisible());
  engine.Frame(kFrame);
  EXPECT_EQ(watcher.calls, kNone);
  EXPECT_TRUE(engine.render().renderers().empty()) << "only enabled renderers are listed";

  renderer.SetEnabled(true);
  // The object has not moved, so this callback arrives only because disabling reset the state. Had
  // the old state survived, there would be no change to report.
  engine.Frame(kFrame);
  EXPECT_EQ(watcher.calls, kVisible) << "enabled again, it is seen afresh";
  // An ASSERT, because indexing an empty list on the next line would be undefined behaviour.
  ASSERT_EQ(engine.render().renderers().size(), 1u);
  EXPECT_EQ(engine.render().renderers()[0], &renderer);
}

TEST_F(VisibilityTest, CallbacksThatHideObjectsAreSafe) {
  // Many zombie-like hierarchies leave the view at once; each hides its root from the mesh.
  struct Zombie {
    GameObject* root;
    Watcher* after;
  };
  std::vector<Zombie> zombies;
  for (int i = 0; i < 300; ++i) {
    GameObject& root = engine.scene().CreateObject("zombie");
    // Spreads the roots over x from -5 to 4 and z from 20 to 319, which keeps them in view of the
    // unturned camera.
    root.transform().SetPosition({static_cast<float>(i % 10) - 5.0f, 0, 20.0f + static_cast<float>(i)});
    GameObject& body = engine.scene().CreateObject("body", &root.transform());
    GameObject& mesh = engine.scene().CreateObject("mesh", &body.transform());
    mesh.AddComponent<SkinnedMeshRenderer>();
    mesh.AddComponent<HideGrandparent>();
    // The watcher must be added after HideGrandparent. The hiding component then runs first, and
    // the watcher shows whether callbacks go on reaching an object that has just become inactive.
    zombies.push_back({&root, &mesh.AddComponent<Watcher>()});
  }
  GameObject& bystander = MakeSeen({0, 0, 10});
  auto& bystanderWatcher = bystander.AddComponent<Watcher>();
  engine.Frame(kFrame);
  EXPECT_EQ(engine.render().renderers().size(), 301u);

  // Turning the camera puts 301 renderers out of view in one step. 300 of them are switched off by
  // callbacks during that step, so the renderer list shrinks while changes are still being
  // delivered.
  camera->transform().SetRotation(math::Euler({0, 180, 0}));
  engine.Frame(kFrame);
  for (const Zombie& zombie : zombies) {
    EXPECT_FALSE(zombie.root->activeSelf());
    EXPECT_EQ(zombie.after->calls, kVisible) << "components after the one that hid the object hear nothing";
  }
  EXPECT_EQ(bystanderWatcher.calls, (std::vector<std::string>{"visible", "invisible"}));
  // The bystander is out of view but still enabled, so it stays listed.
  EXPECT_EQ(engine.render().renderers().size(), 1u);
}

// Materials are compared by address to tell sharing from copying. No frame is run, so the choice
// of drawn material does not depend on a visibility step.
TEST_F(VisibilityTest, OwnMaterialLeavesTheSharedOneAlone) {
  auto shared = std::make_shared<Material>(Material{"Zombie", {0.2f, 0.8f, 0.2f, 1}});
  auto& a = *MakeSeen({0, 0, 5}).GetComponent<MeshRenderer>();
  auto& b = *MakeSeen({0, 0, 5}).GetComponent<MeshRenderer>();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);
  EXPECT_EQ(a.sharedMaterial(), b.sharedMaterial());
  EXPECT_EQ(&a.drawnMaterial(), shared.get());

  // The first call copies the shared material, adds " (Instance)" to its name and makes the copy
  // the one drawn. Later calls return that same copy, so edits through this reference reach one
  // renderer only.
  Material& own = a.material();
  own.color = {1, 0, 0, 1};
  EXPECT_EQ(own.name, "Zombie (Instance)");
  EXPECT_EQ(&a.material(), &own) << "made once";
  EXPECT_EQ(&a.drawnMaterial(), &own);
  EXPECT_EQ(shared->color, glm::vec4(0.2f, 0.8f, 0.2f, 1));
  EXPECT_EQ(b.drawnMaterial().color, shared->color);

  // Setting a shared material also drops the renderer's own copy, so the reference taken above
  // must not be used from here on. Null selects the default material, which the next material()
  // call copies.
  a.SetSharedMaterial(nullptr);
  EXPECT_FALSE(a.hasOwnMaterial());
  EXPECT_EQ(a.drawnMaterial().name, "Default-Material");
  EXPECT_EQ(a.material().color, glm::vec4(1)) << "a copy of the default";
}
