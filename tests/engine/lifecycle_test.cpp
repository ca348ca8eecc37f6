// The frame order and the lifecycle rules, checked with a component that records its calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Records callbacks as lines of text in this shared journal and compares them with the expected
// order, frame by frame. Awake and OnEnable run as soon as a component is added to an active
// object; Start waits for a frame, which then goes through fixed steps, Update, sequences and
// LateUpdate. Destroying and pausing are requests that take effect during a later frame, so tests
// check the state both before and after running one. Because the journal outlives a test, the
// fixture clears it, and tests clear it again to look at one phase alone.
std::vector<std::string> journal;

// Writes its label and the callback's name to the journal, so that the order among several
// components can be read from one list.
class Recorder : public Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    // The sequence runs up to its first wait inside this call, which is why "Sequence begins"
    // directly follows "Start" in the journal.
    StartSequence(Waiter());
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Loops without end, so it stays in the count of running sequences until its component is
  // disabled or destroyed.
  Sequence Waiter() {
    Note("Sequence begins");
    for (;;) {
      co_await NextFrame{};
      Note("Sequence resumes");
    }
  }
  void Note(const std::string& what) { journal.push_back(label_ + " " + what); }
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Engine engine;
};

}  // namespace

TEST_F(LifecycleTest, CallbackOrderAcrossFrames) {
  GameObject& object = engine.scene().CreateObject("recorder");
  object.AddComponent<Recorder>("a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a Awake", "a OnEnable"}));

  journal.clear();
  // The fixed step is 0.02 s, so this frame gives one FixedUpdate. Start comes before it, so a
  // component is set up before its first step.
  engine.Frame(0.02f);  // exactly one fixed step
  EXPECT_EQ(journal, (std::vector<std::string>{"a Start", "a Sequence begins", "a FixedUpdate", "a Update",
                                               "a LateUpdate"}));

  journal.clear();
  engine.Frame(0.02f);
  // A sequence waiting for the next frame resumes after Update and before LateUpdate.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"a FixedUpdate", "a Update", "a Sequence resumes", "a LateUpdate"}));

  journal.clear();
  engine.scene().Destroy(object);
  EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
  engine.Frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a OnDisable", "a OnDestroy"}))
      << "a destroyed object is skipped by the walks and its sequence ends";
}

TEST_F(LifecycleTest, FixedStepsFollowTheAccumulatedTime) {
  // Counts the fixed steps and remembers which delta time they see. Inside FixedUpdate that is the
  // fixed step of 0.02 s, while after the frame the clock shows the frame's own delta.
  struct Counter : Component {
    int fixed = 0;
    float seen = 0;
    void FixedUpdate() override {
      ++fixed;
      seen = time().deltaTime();
    }
  };
  auto& counter = engine.scene().CreateObject("c").AddComponent<Counter>();
  // Time left over is carried on: 0.01 gives no step, 0.01 more makes 0.02 and one step, 0.05
  // gives two and leaves 0.01, which the next 0.01 completes. The 5 s frame counts as 0.333 s,
  // room for 16 steps of 0.02 (0.32 s).
  const struct {
    float dt;
    int steps;
  } cases[] = {{0.01f, 0}, {0.01f, 1}, {0.05f, 2}, {0.01f, 1}, {5.0f, 16}};  // 5 s is capped at 1/3 s
  for (auto [dt, steps] : cases) {
    int before = counter.fixed;
    engine.Frame(dt);
    EXPECT_EQ(counter.fixed - before, steps) << "dt " << dt;
  }
  EXPECT_FLOAT_EQ(counter.seen, 0.02f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 1.0f / 3.0f);
  EXPECT_EQ(engine.time().frameCount(), 5u);
}

TEST_F(LifecycleTest, ObjectsMadeDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    void Update() override {
      // The flag limits this to one child; without it every Update would add another.
      if (!spawned) scene().CreateObject("child").AddComponent<Recorder>("child");
      spawned = true;
    }
    bool spawned = false;
  };
  engine.scene().CreateObject("spawner").AddComponent<Spawner>();
  engine.Frame(0.01f);
  // The child wakes at once inside the spawner's Update, but gets neither Start nor Update in that
  // frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"child Awake", "child OnEnable"}));
  journal.clear();
  engine.Frame(0.01f);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "child Start");
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndStopsSequences) {
  GameObject& parent = engine.scene().CreateObject("parent");
  GameObject& child = engine.scene().CreateObject("child", &parent.transform());
  child.AddComponent<Recorder>("child");
  engine.Frame(0.01f);
  EXPECT_EQ(engine.sequences().RunningCount(), 1u);

  journal.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is untouched; it is inactive merely through its parent, so activating the
  // parent brings it back.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"child OnDisable"}));
  // Disabling ends the sequence right away, without waiting for a frame.
  EXPECT_EQ(engine.sequences().RunningCount(), 0u);

  journal.clear();
  engine.Frame(0.01f);
  EXPECT_TRUE(journal.empty()) << "inactive components get no callbacks";

  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"child OnEnable"})) << "Awake runs only once";
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
  GameObject& object = engine.scene().CreateObject("sleeper");
  // Must come before AddComponent, since adding to an active object would wake the component
  // immediately.
  object.SetActive(false);
  object.AddComponent<Recorder>("s");
  EXPECT_TRUE(journal.empty());
  object.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"s Awake", "s OnEnable"}));
}

TEST_F(LifecycleTest, TemplatesWakeOnlyWhenCompleteSoFieldsAreSet) {
  // The starting value -1 tells the failures apart: -1 means Awake did not run, 0 means it ran
  // before the builder set the field, and 7 is right.
  struct Reader : Component {
    int value = 0;
    int seenAtAwake = -1;
    void Awake() override { seenAtAwake = value; }
  };
  Prefab prefab("thing", [](Scene& scene) -> GameObject& {
    GameObject& root = scene.CreateObject("thing");
    // The field is set after AddComponent has returned, so Awake has to be held back until the
    // builder function is done.
    root.AddComponent<Reader>().value = 7;
    return root;
  });
  GameObject& copy = engine.scene().Instantiate(prefab, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(copy.GetComponent<Reader>()->seenAtAwake, 7);
  EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(LifecycleTest, HandlesDieWithTheirTarget) {
  GameObject& object = engine.scene().CreateObject("target");
  Handle<GameObject> handle(object);
  Handle<Recorder> component(object.AddComponent<Recorder>("t"));
  EXPECT_TRUE(handle.alive());
  engine.scene().Destroy(object);
  // Destroy just marks the object, so code that runs later in the same frame can still reach it.
  EXPECT_TRUE(handle.alive()) << "still there until the end of the frame";
  engine.Frame(0.01f);
  EXPECT_FALSE(handle.alive());
  // Destroying an object takes its components along, and their handles go dead with it.
  EXPECT_FALSE(component.alive());
  EXPECT_EQ(handle.get(), nullptr);
  // The slot is reused by a new object, but the old handle stays dead.
  engine.scene().CreateObject("newcomer");
  EXPECT_FALSE(handle.alive());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
  GameObject& object = engine.scene().CreateObject("later");
  Handle<GameObject> handle(object);
  // The delay is 0.05 s: after two frames the clock has moved 0.04 and the object remains, after
  // the third 0.06 and it is gone.
  engine.scene().Destroy(object, 0.05f);
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  EXPECT_TRUE(handle.alive());
  engine.Frame(0.02f);
  EXPECT_FALSE(handle.alive());
}

TEST_F(LifecycleTest, DisabledComponentSkipsStartUntilEnabled) {
  GameObject& object = engine.scene().CreateObject("o");
  auto& recorder = object.AddComponent<Recorder>("r");
  // The component was awake and enabled already but had no frame yet, so its Start is still due.
  // It runs in the first frame after enabling, after OnEnable.
  recorder.SetEnabled(false);
  journal.clear();
  engine.Frame(0.01f);
  EXPECT_TRUE(journal.empty());
  recorder.SetEnabled(true);
  engine.Frame(0.01f);
  EXPECT_EQ(journal.at(0), "r OnEnable");
  EXPECT_EQ(journal.at(1), "r Start");
}

TEST_F(LifecycleTest, APauseStopsTimeAndLeavesOnlyTheComponentsThatRunWhilePaused) {
  engine.scene().CreateObject("game").AddComponent<Recorder>("game");
  engine.scene().CreateObject("menu").AddComponent<Recorder>("menu").SetRunsWhilePaused(true);
  engine.Frame(0.02f);
  const double before = engine.time().time();

  // Taking effect at the next frame keeps a frame from being half paused, with some components
  // updated and others skipped.
  engine.SetPaused(true);
  EXPECT_FALSE(engine.paused()) << "the pause waits for the next frame";
  journal.clear();
  engine.Frame(0.02f);
  EXPECT_TRUE(engine.paused());
  EXPECT_EQ(journal, (std::vector<std::string>{"menu Update", "menu LateUpdate"}))
      << "no fixed step, no sequence, nothing of the game";
  EXPECT_EQ(engine.time().deltaTime(), 0.0f);
  // Compared exactly: a paused frame adds nothing to the clock.
  EXPECT_EQ(engine.time().time(), before);

  engine.SetPaused(false);
  journal.clear();
  engine.Frame(0.02f);
  EXPECT_FALSE(engine.paused());
  // The phases run across both components in turn: both Updates come before either sequence
  // resumes. One fixed step and 0.02 s of time show that the paused frame is not made up for.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"game FixedUpdate", "menu FixedUpdate", "game Update", "menu Update",
                                      "game Sequence resumes", "menu Sequence resumes", "game LateUpdate",
                                      "menu LateUpdate"}));
  EXPECT_NEAR(engine.time().time(), before + 0.02, 1e-6);
}

TEST_F(LifecycleTest, WaitsAndStartsSitOutAPause) {
  // Notes the game time at which a wait of 0.05 s ends. The value -1 means it is still waiting, as
  // game time does not go below zero.
  struct Timer : Component {
    double resumedAt = -1.0;
    void Start() override { StartSequence(Wait()); }
    Sequence Wait() {
      co_await WaitSeconds{0.05f};
      resumedAt = time().time();
    }
  };
  auto& early = engine.scene().CreateObject("early").AddComponent<Timer>();
  engine.Frame(0.02f);  // early starts at 0.02 and waits until 0.07
  engine.SetPaused(true);
  // The pause takes effect in this frame, so the next object is created while the game is already
  // paused.
  engine.Frame(0.02f);
  auto& late = engine.scene().CreateObject("late").AddComponent<Timer>();
  // Ten frames would add 0.2 s, far more than either wait, if paused time counted.
  for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
  EXPECT_EQ(early.resumedAt, -1.0);
  EXPECT_FALSE(late.started()) << "Start waits for the game to go on";

  engine.SetPaused(false);
  engine.Frame(0.02f);  // 0.04: late starts and waits until 0.09
  EXPECT_TRUE(late.started());
  engine.Frame(0.02f);  // 0.06
  EXPECT_EQ(early.resumedAt, -1.0);
  engine.Frame(0.02f);  // 0.08
  // The wait ends at 0.07, between two frames, so it resumes in the first frame at or after that
  // time.
  EXPECT_NEAR(early.resumedAt, 0.08, 1e-6);
  EXPECT_EQ(late.resumedAt, -1.0);
  engine.Frame(0.02f);  // 0.10
  EXPECT_NEAR(late.resumedAt, 0.10, 1e-6);
}

TEST_F(LifecycleTest, StartRunsInCreationOrderWhateverTheOrderOfEnabling) {
  // Made first, enabled last: each way of holding a component back before its first frame.
  GameObject& disabled = engine.scene().CreateObject("disabled");
  auto& first = disabled.AddComponent<Recorder>("first");
  // Already awake, but disabled before a frame could start it. The second one is held back through
  // its object instead.
  first.SetEnabled(false);
  GameObject& inactive = engine.scene().CreateObject("inactive");
  inactive.AddComponent<Recorder>("second");
  inactive.SetActive(false);
  engine.scene().CreateObject("active").AddComponent<Recorder>("third");
  // Enabling happens in the reverse of the creation order: third is active from the beginning,
  // then second, then first. Starting components as they were enabled would thus give the opposite
  // list.
  inactive.SetActive(true);
  first.SetEnabled(true);
  journal.clear();
  engine.Frame(0.01f);
  std::vector<std::string> starts;
  for (const std::string& line : journal)
    if (line.ends_with(" Start")) starts.push_back(line);
  EXPECT_EQ(starts, (std::vector<std::string>{"first Start", "second Start", "third Start"}));
}
