// Renderers that have stood still for a while become visible and invisible exactly when they or
// the camera move, and cached bounds follow every change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"

using namespace engine;

namespace {

// Places boxes before and behind a camera, lets them stand for 45 frames and then changes
// something, to see that the next frame reports the right visibility calls. A journal component on
// each box appends its callbacks to one shared list, so the tests compare both what was called and
// in which order. Tests clear the list after the settling frames where only later calls matter.
// The rest check that bounds read between changes are up to date and that mass destruction keeps
// the order of the survivors.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStillFrames = 45;  // three quarters of a second without moving

struct Journal : Component {
  // Must be set before the first frame, because the callbacks use it unchecked; Box does so as it
  // adds the component.
  std::vector<std::string>* calls = nullptr;
  void OnBecameVisible() override { calls->push_back(gameObject().name() + " visible"); }
  void OnBecameInvisible() override { calls->push_back(gameObject().name() + " invisible"); }
};

class StillRenderersTest : public ::testing::Test {
 protected:
  StillRenderersTest() {
    GameObject& lens = engine.scene().CreateObject("Camera");
    lens.SetTag(Camera::kMainCameraTag);
    camera = &lens.AddComponent<Camera>();  // at the origin, looking along +z
    // Puts the box at z = 400 out of sight until the camera comes closer.
    camera->farClipPlane = 100.0f;
  }
  GameObject& Box(const std::string& name, glm::vec3 position) {
    GameObject& object = engine.scene().CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<MeshRenderer>();
    object.AddComponent<Journal>().calls = &calls;
    return object;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }

  Engine engine;
  Camera* camera = nullptr;
  std::vector<std::string> calls;
};

TEST_F(StillRenderersTest, AStillRendererMovedIntoOrOutOfViewIsSeenAtOnce) {
  GameObject& away = Box("away", {0.0f, 0.0f, -50.0f});
  GameObject& ahead = Box("ahead", {0.0f, 0.0f, 20.0f});
  Frames(kStillFrames);
  // The box behind the camera was never seen, so it gets no invisible call either.
  EXPECT_EQ(calls, std::vector<std::string>{"ahead visible"});
  calls.clear();
  away.transform().SetPosition({0.0f, 0.0f, 30.0f});
  ahead.transform().SetPosition({0.0f, 0.0f, -30.0f});
  Frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"away visible", "ahead invisible"})) << "in the order enabled";
}

TEST_F(StillRenderersTest, AMovingCameraFindsStillRenderersAheadAndLosesThoseBehind) {
  Box("near", {0.0f, 0.0f, 50.0f});
  Box("far", {0.0f, 0.0f, 400.0f});
  Frames(kStillFrames);
  ASSERT_EQ(calls, std::vector<std::string>{"near visible"});
  calls.clear();
  // At 10 units a frame the camera passes the box at 50 after about six frames and has the one at
  // 400 within its 100 units after about thirty. The limit of 40 ends the loop if a call never
  // comes.
  for (int i = 0; i < 40 && calls.size() < 2; ++i) {
    camera->transform().SetPosition(camera->transform().position() + glm::vec3(0.0f, 0.0f, 10.0f));
    Frames(1);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"near invisible", "far visible"}));
}

TEST_F(StillRenderersTest, ChildrenOfAMovedParentWake) {
  GameObject& parent = engine.scene().CreateObject("parent");
  parent.transform().SetPosition({0.0f, 0.0f, -40.0f});
  GameObject& child = Box("child", glm::vec3(0.0f));
  // With false the child keeps its local position of zero, so it moves to the parent's place
  // behind the camera. Only the parent is moved later, and the child must still notice.
  child.transform().SetParent(&parent.transform(), false);
  Frames(kStillFrames);
  EXPECT_TRUE(calls.empty());
  parent.transform().SetPosition({0.0f, 0.0f, 40.0f});
  Frames(1);
  EXPECT_EQ(calls, std::vector<std::string>{"child visible"});
}

TEST_F(StillRenderersTest, CachedBoundsFollowTransformBoundsAndPrimitive) {
  GameObject& object = Box("box", {0.0f, 0.0f, 10.0f});
  auto& renderer = *object.GetComponent<MeshRenderer>();
  // Bounds are read between the changes, with no frame run, so a value kept from an earlier read
  // would show up at once.
  EXPECT_EQ(renderer.bounds().center, glm::vec3(0.0f, 0.0f, 10.0f));
  object.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  EXPECT_EQ(renderer.bounds().extents, glm::vec3(1.0f));
  renderer.SetLocalBounds(Bounds(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f)));
  // The local centre is scaled and then moved: 1 * 2 = 2 in y, with the object's position adding
  // 10 in z.
  EXPECT_EQ(renderer.bounds().center, glm::vec3(0.0f, 2.0f, 10.0f));
  renderer.ResetLocalBounds();
  renderer.primitive = Primitive::kCylinder;
  // Under the scale of 2 this means local half sizes of 0.5, 1 and 0.5: the cylinder is twice as
  // tall as it is wide.
  EXPECT_EQ(renderer.bounds().extents, glm::vec3(1.0f, 2.0f, 1.0f));
}

TEST_F(StillRenderersTest, AStillRendererDisabledAndEnabledAgainIsTestedAfresh) {
  GameObject& object = Box("box", {0.0f, 0.0f, 10.0f});
  Frames(kStillFrames);
  object.SetActive(false);
  Frames(1);
  object.SetActive(true);
  Frames(1);
  // Deactivating reports no invisible call, but the box is reported visible again on its return
  // although it never moved.
  EXPECT_EQ(calls, (std::vector<std::string>{"box visible", "box visible"}));
}

TEST_F(StillRenderersTest, DestroyingManyObjectsKeepsTheRestInCreationOrder) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 300; ++i) objects.push_back(&Box("box" + std::to_string(i), {0.0f, 0.0f, -10.0f}));
  // Takes out 0, 3, 6 and so on up to 297, a hundred in all; the 200 left and the camera make up
  // the count below.
  for (int i = 0; i < 300; i += 3) Destroy(*objects[i]);
  Frames(1);
  EXPECT_EQ(engine.scene().ObjectCount(), 1u + 200u);
  const auto journals = engine.scene().FindObjectsOfType<Journal>();
  ASSERT_EQ(journals.size(), 200u);
  for (size_t k = 0; k < journals.size(); ++k) {
    // The survivors come in pairs, 1 2, 4 5, 7 8: k = 3 gives 1 * 3 + 1 + 1 = 5, and the last, k =
    // 199, gives 99 * 3 + 1 + 1 = 299.
    const int expected = static_cast<int>(k / 2 * 3 + 1 + k % 2);
    EXPECT_EQ(journals[k]->gameObject().name(), "box" + std::to_string(expected));
  }
  EXPECT_NE(engine.scene().Find("box299"), nullptr);
  EXPECT_EQ(engine.scene().Find("box0"), nullptr);
}

}  // namespace
