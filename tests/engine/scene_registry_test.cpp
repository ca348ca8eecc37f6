// Scene loading by build index: at the end of the frame, in the background, and what survives.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Drives scene loading through a real Engine. The fixture registers index 0, which creates "boot",
// and index 1, which has four preparation steps and creates "game". A test asks for a load and
// then runs frames, because a request leaves the current scene alone until Frame is called. The
// steps capture the fixture and count themselves in a shared counter, which shows how much
// preparation has run.
class SceneRegistryTest : public ::testing::Test {
 protected:
  SceneRegistryTest() {
    engine.scenes().Register(0, {"Boot", nullptr, [](Scene& scene) { scene.CreateObject("boot"); }});
    engine.scenes().Register(1, {"Game",
                                 [this] {
                                   std::vector<std::function<void()>> steps;
                                   for (int i = 0; i < 4; ++i) steps.push_back([this] { ++prepared; });
                                   return steps;
                                 },
                                 [](Scene& scene) { scene.CreateObject("game"); }});
  }
  int prepared = 0;
  Engine engine;
};

}  // namespace

TEST_F(SceneRegistryTest, LoadingNowHappensAtTheEndOfTheFrame) {
  engine.scenes().LoadScene(0);
  EXPECT_EQ(engine.scene().Find("boot"), nullptr);
  engine.Frame(0.02f);
  ASSERT_NE(engine.scene().Find("boot"), nullptr);
  // The handle outlives the object it names, so the test can ask after the load whether "boot" is
  // gone without touching a dead pointer.
  Handle<GameObject> boot(engine.scene().Find("boot"));
  GameObject& keeper = engine.scene().CreateObject("keeper");
  engine.scene().SurviveLoad(keeper);
  engine.scenes().LoadScene(1);
  engine.Frame(0.02f);
  EXPECT_FALSE(boot.alive());
  EXPECT_NE(engine.scene().Find("keeper"), nullptr);
  EXPECT_NE(engine.scene().Find("game"), nullptr);
  EXPECT_EQ(prepared, 4) << "a direct load does all the preparation at once";
  EXPECT_EQ(engine.scenes().activeIndex(), 1);
}

TEST_F(SceneRegistryTest, BackgroundLoadReportsProgressAndWaitsForActivation) {
  engine.scenes().LoadScene(0);
  engine.Frame(0.02f);
  EXPECT_EQ(engine.scenes().backgroundProgress(), -1.0f) << "no background load";
  auto load = engine.scenes().LoadSceneAsync(1);
  // Cleared before the first frame, otherwise the load would activate as soon as its steps were
  // done.
  load->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    engine.Frame(0.02f);
    progress.push_back(load->progress());
    EXPECT_EQ(engine.scenes().backgroundProgress(), load->progress());
  }
  // Each frame runs one of the four steps and preparation fills 0.9 of the range, so a step adds
  // 0.9 / 4 = 0.225. Frames 5 and 6 stay at 0.9 because activation is held back.
  const float expected[] = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f};
  for (size_t i = 0; i < progress.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f) << "frame " << i;
  EXPECT_FALSE(load->isDone());
  EXPECT_NE(engine.scene().Find("boot"), nullptr) << "the old scene stays until activation";
  load->allowSceneActivation = true;
  engine.Frame(0.02f);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(engine.scenes().backgroundProgress(), -1.0f) << "done";
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(engine.scene().Find("boot"), nullptr);
  EXPECT_NE(engine.scene().Find("game"), nullptr);
}

TEST_F(SceneRegistryTest, AnUnknownIndexIsRefused) {
  engine.scenes().LoadScene(7);
  auto load = engine.scenes().LoadSceneAsync(7);
  engine.Frame(0.02f);
  EXPECT_EQ(engine.scenes().activeIndex(), -1);
  EXPECT_FALSE(load->isDone());
}

TEST_F(SceneRegistryTest, ADelayedDestroyOfASurvivorOutlastsTheLoad) {
  engine.scenes().LoadScene(0);
  engine.Frame(0.02f);
  GameObject& keeper = engine.scene().CreateObject("keeper");
  GameObject& child = engine.scene().CreateObject("child", &keeper.transform());
  // Only the parent is marked; the child survives as part of its hierarchy.
  engine.scene().SurviveLoad(keeper);
  Handle<GameObject> doomedChild(child);
  engine.scene().Destroy(child, 0.1f);
  engine.scene().Destroy(*engine.scene().Find("boot"), 0.1f);  // goes with the load anyway
  engine.scenes().LoadScene(1);
  engine.Frame(0.02f);
  ASSERT_TRUE(doomedChild.alive()) << "not due yet";
  // The load frame used 0.02 s of the 0.1 s delay; five more bring the total to 0.12 s, past the
  // due time.
  for (int i = 0; i < 5; ++i) engine.Frame(0.02f);
  EXPECT_FALSE(doomedChild.alive()) << "destroyed when its time came, after the load";
  EXPECT_NE(engine.scene().Find("keeper"), nullptr);
}
