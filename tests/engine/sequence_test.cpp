// Timed sequences: when they run, resume and end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

// Runs coroutines on components and checks at which frame they resume and what ends them. Starting
// a sequence runs its body at once up to the first co_await, and later Frame calls resume it when
// its wait is over. The bodies leave traces in counters and frame numbers, which the tests read
// between frames. Several cases stop a sequence while it is still on the call stack: it must run
// on to its next wait and go no further.
int totalResumes = 0;  // outlives the components, for tests that destroy them

class Sequencer : public Component {
 public:
  std::vector<uint64_t> resumedAt;
  int steps = 0;

  // Raises `steps` before the wait and notes the frame after it, so a test can tell a sequence
  // that started from one that resumed.
  Sequence WaitThenNote(float seconds) {
    ++steps;
    co_await WaitSeconds{seconds};
    ++totalResumes;
    resumedAt.push_back(time().frameCount());
  }
  // Never ends by itself and writes only after a wait, so `target` must stay valid for as long as
  // frames are run.
  Sequence Writer(int* target, int value) {
    for (;;) {
      co_await NextFrame{};
      *target = value;
    }
  }
  Sequence StopsItsObject() {
    gameObject().SetActive(false);
    ++steps;  // runs on until the next wait
    co_await NextFrame{};
    ++steps;
  }
  // Starts `inner` on another component, then carries on with its own locals.
  Sequence StartsAnother(Sequencer& inner, GameObject& victim) {
    // Lives in the coroutine's own storage, so reading it after the inner call shows that this
    // storage was not freed too early.
    std::vector<int> mine{1, 2, 3};
    inner.StartSequence(inner.DeactivatesObject(victim));
    steps += mine.back();  // still running after the inner one stopped it
    co_await NextFrame{};
    ++steps;
  }
  Sequence DeactivatesObject(GameObject& victim) {
    victim.SetActive(false);
    ++steps;
    co_await NextFrame{};
    ++steps;
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  // The order of these members matters: the object needs the engine, and the component needs the
  // object.
  Engine engine;
  GameObject& object = engine.scene().CreateObject("seq");
  Sequencer& seq = object.AddComponent<Sequencer>();
};

}  // namespace

TEST_F(SequenceTest, RunsAtOnceUpToItsFirstWait) {
  seq.StartSequence(seq.WaitThenNote(1.0f));
  EXPECT_EQ(seq.steps, 1);
}

TEST_F(SequenceTest, ZeroSecondWaitResumesInTheNextFrame) {
  // This is frame 1, so a sequence started after it with no delay resumes in frame 2, not in the
  // call that starts it.
  engine.Frame(0.1f);
  seq.StartSequence(seq.WaitThenNote(0.0f));
  EXPECT_TRUE(seq.resumedAt.empty());
  engine.Frame(0.1f);
  EXPECT_EQ(seq.resumedAt, (std::vector<uint64_t>{2}));
}

TEST_F(SequenceTest, SecondsWaitResumesInTheFirstFrameThatReachesIt) {
  seq.StartSequence(seq.WaitThenNote(0.25f));
  for (int i = 0; i < 5; ++i) engine.Frame(0.1f);
  EXPECT_EQ(seq.resumedAt, (std::vector<uint64_t>{3}));  // 0.1, 0.2, 0.3 >= 0.25
}

TEST_F(SequenceTest, LaterStartedSequenceWritesLast) {
  int value = 0;
  seq.StartSequence(seq.Writer(&value, 1));
  seq.StartSequence(seq.Writer(&value, 2));
  // Sequences resume in the order they were started, so the 2 overwrites the 1 within the same
  // frame.
  engine.Frame(0.1f);
  EXPECT_EQ(value, 2);
}

TEST_F(SequenceTest, EndWhenTheObjectIsDeactivatedOrDestroyed) {
  seq.StartSequence(seq.WaitThenNote(0.5f));
  object.SetActive(false);
  EXPECT_EQ(engine.sequences().RunningCount(), 0u);
  object.SetActive(true);
  seq.StartSequence(seq.WaitThenNote(0.5f));
  // The component is gone after the frame below, and its own record with it, so the count is kept
  // outside. The frame lasts 1.0, well past the 0.5 wait, so a surviving sequence would have
  // resumed.
  totalResumes = 0;
  engine.scene().Destroy(object);
  engine.Frame(1.0f);
  EXPECT_EQ(engine.sequences().RunningCount(), 0u);
  EXPECT_EQ(totalResumes, 0);
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsObjectEndsAtItsNextWait) {
  seq.StartSequence(seq.StopsItsObject());
  EXPECT_EQ(seq.steps, 1);
  EXPECT_EQ(engine.sequences().RunningCount(), 0u);
  // Activating the object again must not revive the sequence: the second increment stays undone.
  object.SetActive(true);
  engine.Frame(0.1f);
  EXPECT_EQ(seq.steps, 1);
}

TEST_F(SequenceTest, AnInnerSequenceMayDeactivateTheObjectOfTheOneThatStartedIt) {
  // Both sequences are on the stack when the outer one's object is deactivated: neither may be
  // freed before it has returned to its wait.
  auto& inner = engine.scene().CreateObject("inner").AddComponent<Sequencer>();
  seq.StartSequence(seq.StartsAnother(inner, object));
  // The 3 is the last element of the outer sequence's local vector, added after its object was
  // deactivated.
  EXPECT_EQ(seq.steps, 3) << "the outer sequence ran on to its wait";
  EXPECT_EQ(inner.steps, 1);
  EXPECT_EQ(engine.sequences().RunningCount(), 1u) << "only the inner one is left";
  engine.Frame(0.1f);
  EXPECT_EQ(seq.steps, 3) << "a stopped sequence never resumes";
  EXPECT_EQ(inner.steps, 2);
}

TEST_F(SequenceTest, StopEverythingFromANestedSequenceEndsBothAtTheirWaits) {
  struct Stopper : Component {
    // Each body stores its local's value before the wait and 0 after it, so a 0 at the end would
    // betray a resume.
    int outer = 0, inner = 0;
    Sequence Outer() {
      std::vector<int> local{7};
      StartSequence(Inner());
      outer = local.front();
      co_await NextFrame{};
      outer = 0;
    }
    Sequence Inner() {
      std::vector<int> local{5};
      engine().sequences().StopEverything();
      inner = local.front();
      co_await NextFrame{};
      inner = 0;
    }
  };
  auto& stopper = engine.scene().CreateObject("stopper").AddComponent<Stopper>();
  // A third sequence, waiting on another component, shows that the stop reaches beyond the two
  // that are running.
  seq.StartSequence(seq.WaitThenNote(0.1f));
  stopper.StartSequence(stopper.Outer());
  EXPECT_EQ(stopper.outer, 7);
  EXPECT_EQ(stopper.inner, 5);
  EXPECT_EQ(engine.sequences().RunningCount(), 0u);
  engine.Frame(0.2f);
  EXPECT_EQ(stopper.outer, 7);
  EXPECT_EQ(stopper.inner, 5);
  EXPECT_TRUE(seq.resumedAt.empty());
}

TEST_F(SequenceTest, StartOnInactiveObjectIsRefused) {
  object.SetActive(false);
  // The refusal is reported as id 0. Calling the coroutine only creates it; its body has not
  // begun, so `steps` stays 0.
  EXPECT_EQ(seq.StartSequence(seq.WaitThenNote(0.0f)), 0u);
  EXPECT_EQ(seq.steps, 0);
}

TEST_F(SequenceTest, StopAllEndsOnlyThisComponentsSequences) {
  auto& other = engine.scene().CreateObject("other").AddComponent<Sequencer>();
  seq.StartSequence(seq.WaitThenNote(0.1f));
  other.StartSequence(other.WaitThenNote(0.1f));
  seq.StopAllSequences();
  engine.Frame(0.2f);
  EXPECT_TRUE(seq.resumedAt.empty());
  EXPECT_EQ(other.resumedAt.size(), 1u);
}
