// Animator parameters, the state table's transitions, triggers and Play.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"

using namespace engine;

namespace {

// Steps a small state table in frames of known length and checks which state is current after each
// stretch. Parameters are set first, then Frames lets the engine take the transitions, then the
// state is read; Play is the exception and changes the state without a frame. Since a transition
// to Bite starts at time zero and the bite lasts 0.5 s, four frames bring it to its end.
constexpr float kFrame = 0.125f;  // exact in binary, so exit times land on a known frame
using Cond = AnimatorCondition;

class AnimatorTest : public ::testing::Test {
 protected:
  // A zombie-like table: idle <-> run by a bool, a bite from anywhere by a trigger that plays
  // for 0.5 s and returns to idle.
  AnimatorTest() : animator(engine.scene().CreateObject("zombie").AddComponent<Animator>()) {
    animator.AddParameter("Run", AnimatorParameterType::Bool);
    animator.AddParameter("Bite", AnimatorParameterType::Trigger);
    animator.AddParameter("Hit", AnimatorParameterType::Float);
    animator.AddParameter("state", AnimatorParameterType::Int);
    // The first state added becomes the one the animator starts in, so Idle has to stay first.
    animator.AddState("Idle");
    animator.AddState("Run");
    animator.AddState("Bite", 0.5f);
    animator.AddTransition("Idle", "Run", {Cond::If("Run")});
    animator.AddTransition("Run", "Idle", {Cond::IfNot("Run")});
    animator.AddTransition(Animator::kAnyState, "Bite", {Cond::If("Bite")});
    // Has no condition, so only time ends the bite. The exit time is a share of the state's
    // length: 1.0 of 0.5 s is four frames.
    animator.AddTransition("Bite", "Idle").exitTime = 1.0f;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }

  // Declared before the animator reference, which the constructor initializes from this engine's
  // scene.
  Engine engine;
  Animator& animator;
};

TEST(AnimatorHashTest, IdsAreStableFnv1a) {
  // The static_assert also requires the hash to be usable at compile time. Ids are signed, so
  // hashes above 0x7fffffff come out negative and the expected values need the cast.
  static_assert(Animator::StringToHash("") == static_cast<int>(0x811c9dc5u));
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
  EXPECT_EQ(Animator::StringToHash("Run"), Animator::StringToHash(std::string("Run")));
  EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("run"));
}

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndTypes) {
  const int run = Animator::StringToHash("Run");
  // Set by id here and read by name below: both must reach the same parameter.
  animator.SetBool(run, true);
  animator.SetFloat("Hit", 0.75f);
  animator.SetInteger("state", 2);
  EXPECT_TRUE(animator.GetBool("Run"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Hit"), 0.75f);
  EXPECT_EQ(animator.GetInteger("state"), 2);

  LogCapture log;
  animator.SetFloat("Run", 3.0f);     // wrong type
  animator.SetBool("Missing", true);  // not in the table
  animator.SetBool("Missing", true);  // logged once only
  animator.SetInteger("Hit", 4);      // wrong type
  EXPECT_TRUE(animator.GetBool("Run"));
  EXPECT_FLOAT_EQ(animator.GetFloat("Hit"), 0.75f);
  EXPECT_FALSE(animator.GetBool("Missing"));
  // One for Run set as a float, one for Missing and one for Hit set as an integer. The repeated
  // set and the read of Missing add none.
  EXPECT_EQ(log.Count(spdlog::level::warn), 3);
  EXPECT_TRUE(log.Contains("zombie"));
}

TEST_F(AnimatorTest, FirstStateIsTheDefault) {
  EXPECT_EQ(animator.currentStateName(), "Idle");
  Frames(3);
  EXPECT_EQ(animator.currentStateName(), "Idle") << "no condition holds";
}

TEST_F(AnimatorTest, BoolDrivesTransitionsBothWays) {
  // The repeated rows check that a state stays put while its parameter is unchanged.
  const struct {
    bool run;
    const char* state;
  } steps[] = {{true, "Run"}, {true, "Run"}, {false, "Idle"}, {false, "Idle"}, {true, "Run"}};
  for (auto [run, state] : steps) {
    animator.SetBool("Run", run);
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), state) << "Run = " << run;
  }
}

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransition) {
  animator.SetBool("Run", true);
  Frames(1);
  animator.SetTrigger("Bite");
  animator.SetTrigger("Bite");  // a trigger is a flag, not a count
  EXPECT_TRUE(animator.GetBool("Bite"));
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "Bite");
  EXPECT_FALSE(animator.GetBool("Bite")) << "consumed by the transition";

  Frames(3);  // 0.375 s of a 0.5 s bite
  EXPECT_EQ(animator.currentStateName(), "Bite");
  Frames(1);
  // Run is still true, yet the state is Idle and not Run, because a frame takes at most one
  // transition here.
  EXPECT_EQ(animator.currentStateName(), "Idle") << "exit time reached";
  // Left true, Run would pull the animator out of Idle in the next frame and the check below would
  // fail for another reason.
  animator.SetBool("Run", false);
  Frames(5);
  EXPECT_EQ(animator.currentStateName(), "Idle") << "the bite is not taken again";
}

TEST_F(AnimatorTest, UnusedTriggerWaitsUntilResetOrUsed) {
  animator.Play("Bite");
  // The transition from any state does not restart the state it leads to, so the trigger stays set
  // during the bite.
  animator.SetTrigger("Bite");
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "Bite");
  EXPECT_TRUE(animator.GetBool("Bite")) << "no transition into the playing state took it";
  // With the frame above this makes four, 0.5 s in all, which ends the bite. The waiting trigger
  // is then taken one frame later.
  Frames(3);
  EXPECT_EQ(animator.currentStateName(), "Idle");
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "Bite") << "the waiting trigger fires from idle";
  EXPECT_FALSE(animator.GetBool("Bite"));

  animator.Play("Idle");
  animator.SetTrigger("Bite");
  animator.ResetTrigger("Bite");
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, IntegerSelectsTheState) {
  Animator& chest = engine.scene().CreateObject("chest").AddComponent<Animator>();
  chest.AddParameter("state", AnimatorParameterType::Int);
  const char* states[] = {"Stop", "Idle", "Open"};
  for (int i = 0; i < 3; ++i) {
    chest.AddState(states[i]);
    // The position in the array is also the parameter value that selects the state, so
    // states[value] is the expected name below.
    chest.AddTransition(Animator::kAnyState, states[i], {Cond::Equals("state", static_cast<float>(i))});
  }
  // Starts with 1 because the chest already begins in Stop, so the first step needs a real
  // transition. The repeated 0 must leave Stop in place.
  for (int value : {1, 2, 0, 0, 2}) {
    chest.SetInteger("state", value);
    Frames(1);
    EXPECT_EQ(chest.currentStateName(), states[value]) << "state = " << value;
  }
}

TEST_F(AnimatorTest, PlayEntersAStateAtOnce) {
  // The second argument is a share of the state's length: 0.5 starts the 0.5 s bite at 0.25 s,
  // leaving two frames.
  animator.Play("Bite", 0.5f);
  EXPECT_EQ(animator.currentStateName(), "Bite");
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
  Frames(2);  // 0.25 s more: the bite is over
  EXPECT_EQ(animator.currentStateName(), "Idle");

  LogCapture log;
  animator.Play("CollectableScale");
  EXPECT_EQ(animator.currentStateName(), "Idle") << "an unknown state changes nothing";
  EXPECT_TRUE(log.Contains("CollectableScale"));
}

TEST_F(AnimatorTest, SpeedAndEnabledHoldTheState) {
  animator.Play("Bite");
  animator.SetSpeed(0.0f);
  // These 1.25 s would finish the bite more than twice over at normal speed.
  Frames(10);
  EXPECT_EQ(animator.currentStateName(), "Bite") << "time stands still at speed 0";
  animator.SetSpeed(2.0f);
  Frames(2);
  EXPECT_EQ(animator.currentStateName(), "Idle") << "0.25 s at double speed plays the 0.5 s bite";

  animator.SetEnabled(false);
  // Parameters can be set while disabled, and the transition they allow is taken in the first
  // frame after enabling.
  animator.SetBool("Run", true);
  Frames(3);
  EXPECT_EQ(animator.currentStateName(), "Idle") << "a disabled animator takes no transition";
  EXPECT_TRUE(animator.GetBool("Run")) << "but keeps its parameters";
  animator.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(animator.currentStateName(), "Run");
}

}  // namespace
