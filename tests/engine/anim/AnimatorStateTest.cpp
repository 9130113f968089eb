// The animator's state machine: triggers and transitions, the frame phase of
// state callbacks, normalised time, resets on enable, parameters kept while
// inactive, warnings for unknown names.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;
using namespace engine::anim;
using namespace engine::test;

namespace {

class AnimatorStates : public AnimWorld {
 protected:
  // The name is empty when the layer does not exist or the animator has no controller.
  std::string State(const Animator* a, int layer = 0) { return a->GetCurrentStateInfo(layer).name; }
};

// Phases without a case here become "other", so a callback that runs in an unexpected phase shows
// up as a mismatch in the journal.
const char* PhaseName(FramePhase p) {
  switch (p) {
    case FramePhase::Update:
      return "Update";
    case FramePhase::RunRoutines:
      return "RunRoutines";
    case FramePhase::Animate:
      return "Animate";
    case FramePhase::LateUpdate:
      return "LateUpdate";
    default:
      return "other";
  }
}

// Both hooks and both callbacks write to one journal, so a single comparison checks the order of
// events within a frame as well as the phase of each.
TEST_F(AnimatorStates, ATriggerMovesTheStateAndTheExitCallbackRunsInTheAnimatePhase) {
  Animator* a = Animated("Door", "controllers/trigger.json");
  auto* hooks = a->gameObject()->AddComponent<FrameHooks>();
  std::vector<std::string> journal;
  // No frame has the number -1, so the hooks stay silent until the test picks a frame.
  int pullFrame = -1;
  // The suffix about the trigger is added only if Start is still set here. The expected text lacks
  // it, so the trigger must be consumed before the exit callback runs.
  a->AddStateExitCallback("A", [&](Animator& an, const AnimatorStateInfo& s, int layer) {
    journal.push_back(std::string("exit ") + s.name + " layer " + std::to_string(layer) + " in " +
                      PhaseName(World::Current().phase()) + (an.GetBool("Start") ? " trigger still set" : ""));
  });
  a->AddStateEnterCallback("B", [&](Animator&, const AnimatorStateInfo& s, int) {
    journal.push_back("enter " + s.name + " in " + std::string(PhaseName(World::Current().phase())));
  });
  hooks->update = [&] {
    if (Time::FrameCount() == pullFrame) {
      a->SetTrigger("Start");
      journal.push_back("update sets Start");
    }
  };
  hooks->late = [&] {
    if (Time::FrameCount() == pullFrame) journal.push_back("late sees " + State(a));
  };
  Frames(3);
  EXPECT_EQ(State(a), "A");
  EXPECT_TRUE(journal.empty());
  // The number of the frame that the following Frames(1) runs, which makes the hooks act in that
  // frame alone.
  pullFrame = Time::FrameCount() + 1;
  Frames(1);
  // The whole change fits in one frame: the trigger set in Update is used in Animate, and
  // LateUpdate already sees the new state.
  const std::vector<std::string> expect = {"update sets Start", "exit A layer 0 in Animate", "enter B in Animate",
                                           "late sees B"};
  EXPECT_EQ(journal, expect);
  AnimatorStateInfo info = a->GetCurrentStateInfo(0);
  EXPECT_TRUE(info.IsName("B"));
  // A state answers to its plain name and to the name qualified by its layer. The comparison is
  // case-sensitive.
  EXPECT_TRUE(info.IsName("Base Layer.B"));
  EXPECT_FALSE(info.IsName("b"));
  EXPECT_TRUE(info.IsTag("moving"));
  EXPECT_FALSE(a->GetBool("Start")) << "the transition consumes the trigger";
  Frames(5);
  EXPECT_EQ(journal.size(), expect.size()) << "the callbacks run once";
}

TEST_F(AnimatorStates, ATriggerStaysSetUntilATransitionUsesIt) {
  Animator* a = Animated("Door", "controllers/trigger.json");
  a->SetTrigger("Start");
  Frames(1);
  ASSERT_EQ(State(a), "B");
  // No transition out of B tests Start: it stays set, however long.
  a->SetTrigger("Start");
  Frames(30);
  EXPECT_EQ(State(a), "B");
  EXPECT_TRUE(a->GetBool("Start"));
  // Back to A, and the waiting Start takes it to B again in the next step.
  a->SetTrigger("Back");
  // One step takes one transition here: Back leads to A and is consumed, while Start, though
  // already set, has to wait for the following frame.
  Frames(1);
  EXPECT_EQ(State(a), "A");
  EXPECT_TRUE(a->GetBool("Start"));
  EXPECT_FALSE(a->GetBool("Back"));
  Frames(1);
  EXPECT_EQ(State(a), "B");
  EXPECT_FALSE(a->GetBool("Start"));
  // ResetTrigger withdraws one that has not been used.
  a->SetTrigger("Back");
  a->ResetTrigger("Back");
  // Had the reset not withdrawn Back, the first of these frames would have moved the state to A.
  Frames(2);
  EXPECT_EQ(State(a), "B");
}

TEST_F(AnimatorStates, NormalisedTimeRisesPastOneOnALoopingState) {
  Animator* a = Animated("Spinner", "controllers/looping.json");
  Seconds(5.0f);  // two and a half passes of a 2 s clip
  AnimatorStateInfo info = a->GetCurrentStateInfo(0);
  EXPECT_TRUE(info.IsName("Spin"));
  EXPECT_TRUE(info.loop);
  // The value counts completed passes as well as the fraction: 5 s over a 2 s length is 2.5, not
  // 0.5.
  EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-3f);
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  // Half way through the third pass: 180 degrees.
  EXPECT_NEAR(a->transform()->localEulerAngles().y, 180.0f, 0.5f);
}

TEST_F(AnimatorStates, AFinishedStateHoldsItsLastPoseWhileItsTimeRunsOn) {
  Animator* a = Animated("Lift", "controllers/looping.json");
  a->SetTrigger("Stop");
  Frames(1);
  ASSERT_EQ(State(a), "Once");
  Seconds(3.0f);
  AnimatorStateInfo info = a->GetCurrentStateInfo(0);
  EXPECT_FALSE(info.loop);
  // Time keeps counting after the clip has ended: 1.5 after 3 s means a pass of 2 s. The tolerance
  // leaves room for the frame that entered the state.
  EXPECT_NEAR(info.normalizedTime, 1.5f, 0.02f);
  EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 4.0f);
}

TEST_F(AnimatorStates, ExitTimeTransitionsWaitForTheirNormalisedTime) {
  Animator* a = Animated("Riser", "controllers/exit_time.json");
  Seconds(0.5f);
  EXPECT_EQ(State(a), "Rise");
  EXPECT_NEAR(a->transform()->localPosition().y, 1.0f, 0.05f);
  // Brings the total to 1.05 s, just past the point where Rise may leave.
  Seconds(0.55f);
  EXPECT_EQ(State(a), "Rest");
  // Rest animates only the scale: the height Rise left stays.
  EXPECT_FLOAT_EQ(a->transform()->localPosition().y, 2.0f);
  EXPECT_FLOAT_EQ(a->transform()->localScale().y, 3.0f);
}

// The exit time of 0.5 comes round again at 1.5, 2.5 and so on. Being past it is not enough: Arm
// is set at 0.7, and the state still waits for the crossing at 1.5.
TEST_F(AnimatorStates, ALoopingExitTimeBelowOneIsTestedEachPassAsItCrossesIt) {
  Animator* a = Animated("Pulser", "controllers/exit_time.json");
  a->Play("Pulse");
  Seconds(0.7f);  // past the 0.5 crossing of the first pass, not yet armed
  EXPECT_EQ(State(a), "Pulse");
  a->SetBool("Arm", true);
  Seconds(0.5f);  // 1.2: before the next crossing
  EXPECT_EQ(State(a), "Pulse");
  Seconds(0.4f);  // 1.6: crossed 1.5 armed
  EXPECT_EQ(State(a), "Pulsed");
}

TEST_F(AnimatorStates, ACrossFadeReportsBothStatesAndLeavesTheFirstAtItsEnd) {
  Animator* a = Animated("Fader", "controllers/crossfade.json");
  int exits = 0;
  // Counts exits from Low, to show that the exit belongs to the end of the fade and not to its
  // start.
  a->AddStateExitCallback("Low", [&](Animator&, const AnimatorStateInfo&, int) { ++exits; });
  Frames(2);
  a->SetTrigger("Go");
  Seconds(0.25f);
  EXPECT_TRUE(a->IsInTransition(0));
  // During the fade the current state is still the one being left, and the target is reported only
  // as the next state.
  EXPECT_EQ(State(a), "Low");
  EXPECT_EQ(a->GetNextStateInfo(0).name, "High");
  // About half way through the blend between x = 0 and x = 10. The tolerance allows for the fade
  // not lining up exactly with the frames.
  EXPECT_NEAR(a->transform()->localPosition().x, 5.0f, 0.3f);
  EXPECT_EQ(exits, 0);
  Seconds(0.3f);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_EQ(State(a), "High");
  // With no transition running, the next state's info has an empty name.
  EXPECT_EQ(a->GetNextStateInfo(0).name, "");
  EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 10.0f);
  EXPECT_EQ(exits, 1);
}

TEST_F(AnimatorStates, EnablingResetsToTheDefaultStateButKeepsParameters) {
  Animator* a = Animated("Door", "controllers/trigger.json");
  a->SetTrigger("Start");
  Frames(1);
  ASSERT_EQ(State(a), "B");
  a->SetBool("Flag", true);
  a->SetEnabled(false);
  Frames(3);
  a->SetEnabled(true);
  // Read before any frame has run: the reset happens in the enabling itself, not in the next step.
  EXPECT_EQ(State(a), "A");
  EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 0.0f, 1e-6f);
  EXPECT_TRUE(a->GetBool("Flag"));
  Frames(1);
  // Start was consumed by the first transition, so the reset state has no reason to leave A again.
  EXPECT_EQ(State(a), "A");
  // With keepStateOnDisable the states survive.
  a->SetTrigger("Start");
  Frames(1);
  // Set before disabling, so that it is in force for both the disabling and the enabling that
  // follow.
  a->keepStateOnDisable = true;
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_EQ(State(a), "B");
}

// One way of writing a parameter, and the state that the write should lead to in the first active
// frame.
struct InactiveCase {
  const char* what;
  std::function<void(Animator*)> set;
  const char* expect;
};

TEST_F(AnimatorStates, ParametersSetWhileInactiveAreKeptOnActivation) {
  const InactiveCase cases[] = {
      {"bool", [](Animator* a) { a->SetBool("Go", true); }, "Moving"},
      {"trigger", [](Animator* a) { a->SetTrigger("Kick"); }, "Kicked"},
      {"int", [](Animator* a) { a->SetInteger("Level", 2); }, "High"},
      {"float", [](Animator* a) { a->SetFloat("Heat", 0.9f); }, "Hot"},
  };
  for (const auto& c : cases) {
    GameObject* go = GameObject::Create(std::string("Sleeper ") + c.what);
    // Deactivated before the animator is added, so the component is not yet created when the
    // parameter is written.
    go->SetActive(false);
    auto* a = go->AddComponent<Animator>();
    a->SetController(Controller("controllers/params.json"));
    ASSERT_FALSE(a->created()) << "an inactive object's components are not created yet";
    c.set(a);
    Frames(2);
    // The query already works on an animator that has never been active, and reports the default
    // state.
    EXPECT_EQ(State(a), "Idle") << c.what << ": an inactive animator does not step";
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(State(a), c.expect) << c.what;
  }
  // Set while deactivated after having run: kept as well.
  GameObject* go = GameObject::Create("Napper");
  auto* a = go->AddComponent<Animator>();
  // Unlike the objects above, this one runs a frame first, so its animator is created before it is
  // put to sleep.
  a->SetController(Controller("controllers/params.json"));
  Frames(1);
  go->SetActive(false);
  a->SetBool("Go", true);
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(State(a), "Moving");
  EXPECT_TRUE(a->GetBool("Go"));
}

TEST_F(AnimatorStates, AnUnknownParameterWarnsOnceAndDoesNothing) {
  Animator* a = Animated("Door", "controllers/trigger.json");
  a->SetBool("Nope", true);
  a->SetBool("Nope", true);
  a->SetTrigger("Nope");
  EXPECT_FALSE(a->GetBool("Nope"));
  // Three calls through two different setters give one warning: it is limited by parameter name,
  // not by call.
  EXPECT_EQ(log->Count(LogLevel::Warning, "parameter \"Nope\" does not exist"), 1);
  // The warning's prefix names the object and, in brackets, the controller.
  EXPECT_EQ(log->Count(LogLevel::Warning, "Animator on \"Door\" (trigger)"), 1);
  // The wrong kind also warns once and changes nothing.
  a->SetFloat("Count", 2.0f);
  a->SetFloat("Count", 2.0f);
  // 3 is the default that the controller file declares, so neither float write got through.
  EXPECT_EQ(a->GetInteger("Count"), 3);
  EXPECT_EQ(log->Count(LogLevel::Warning, "parameter \"Count\" is a int, not a float"), 1);
  Frames(1);
  EXPECT_EQ(State(a), "A");
}

TEST_F(AnimatorStates, StateQueriesOutsideTheLayersWarnAndReportNothing) {
  Animator* a = Animated("Door", "controllers/trigger.json");
  // This controller has a single layer, so index 3 is out of range and the result is an empty
  // info.
  EXPECT_EQ(a->GetCurrentStateInfo(3).name, "");
  EXPECT_EQ(log->Count(LogLevel::Warning, "GetCurrentStateInfo: no layer 3"), 1);
  a->Play("Nowhere");
  EXPECT_EQ(log->Count(LogLevel::Warning, "Play: no state \"Nowhere\""), 1);
  // A callback for an unknown state is refused, and the return value tells the caller so.
  EXPECT_EQ(a->AddStateExitCallback("Nowhere", [](Animator&, const AnimatorStateInfo&, int) {}), false);
  GameObject* bare = GameObject::Create("Bare");
  auto* none = bare->AddComponent<Animator>();
  none->SetTrigger("Start");
  Frames(1);
  EXPECT_EQ(none->GetCurrentStateInfo(0).name, "");
  // Setting a trigger, stepping a frame and asking for the state all happen without a controller,
  // yet they log one warning between them.
  EXPECT_EQ(log->Count(LogLevel::Warning, "the animator has no controller"), 1);
}

// Writes a parameter when its state is left. The first two fields are filled from the controller
// file through the registration in the test below, while exits counts calls for each copy.
struct SetAnimatorBoolOnExit : StateBehaviour {
  std::string parameterName;
  bool parameterValue = false;
  int exits = 0;
  void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override {
    ++exits;
    a.SetBool(parameterName, parameterValue);
  }
};

TEST_F(AnimatorStates, AuthoredBehavioursAreCopiedForEachAnimator) {
  // The type must be registered before a controller that names it is loaded, because an unknown
  // behaviour type makes the load fail.
  StateBehaviourRegistry::Register<SetAnimatorBoolOnExit>("TestSetBoolOnExit")
      .Field("parameterName", &SetAnimatorBoolOnExit::parameterName)
      .Field("parameterValue", &SetAnimatorBoolOnExit::parameterValue);
  Animator* first = Animated("First", "controllers/behaviours.json");
  Animator* second = Animated("Second", "controllers/behaviours.json");
  auto* b1 = first->GetBehaviour<SetAnimatorBoolOnExit>();
  auto* b2 = second->GetBehaviour<SetAnimatorBoolOnExit>();
  ASSERT_TRUE(b1 && b2);
  // Both animators name the same controller file, so distinct pointers show that behaviours are
  // copied for each animator. A shared one would mix up their counts.
  EXPECT_NE(b1, b2);
  EXPECT_EQ(b1->parameterName, "Done");
  first->SetTrigger("Go");
  Frames(1);
  EXPECT_TRUE(first->GetBool("Done"));
  EXPECT_FALSE(second->GetBool("Done"));
  EXPECT_EQ(b1->exits, 1);
  EXPECT_EQ(b2->exits, 0);
}

TEST_F(AnimatorStates, ACallbackThatDestroysItsAnimatorEndsTheStepSafely) {
  Animator* a = Animated("Doomed", "controllers/trigger.json");
  // The handle turns false once the animator is destroyed. The raw pointer must not be used after
  // the frames below.
  Handle<Animator> h(a);
  a->AddStateExitCallback(
      "A", [](Animator& an, const AnimatorStateInfo&, int) { World::Current().DestroyImmediate(an.gameObject()); });
  a->SetTrigger("Start");
  // The object goes away in the middle of the first frame's step. The second frame checks that the
  // world still runs without it.
  Frames(2);
  EXPECT_FALSE(h);
}

}  // namespace
