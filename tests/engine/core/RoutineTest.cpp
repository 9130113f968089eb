/*
 * Checks when coroutines started on a component resume, and what ends them. Stepper's routines
 * write a mark with frame number and phase at each step, and the tests run a set number of frames
 * and compare the marks with strings built by At. The timing tests come first, then stopping,
 * waiting for another routine, and the effect of deactivating, disabling or destroying the owner.
 * Delayed calls made with Invoke are covered last, because they follow different lifetime rules.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::test;

namespace {
// Records the frame and phase at which each step of its routines runs.
class Stepper : public Component {
 public:
  std::vector<std::string> steps;
  bool flag = false;
  int invoked = 0;
  void Mark(const std::string& what) {
    // Produces "a@8:" followed by the phase number. At builds the same text, so the two formats
    // have to change together.
    steps.push_back(what + "@" + std::to_string(Time::FrameCount()) + ":" +
                    std::to_string(static_cast<int>(World::Current().phase())));
  }
  Routine Seconds() {
    Mark("a");
    co_await WaitForSeconds(0.1f);
    Mark("b");
  }
  // Goes through three kinds of wait in one routine. Each mark after a wait shows the phase in
  // which that wait resumed.
  Routine Frames() {
    Mark("a");
    co_await NextFrame();
    Mark("b");
    co_await EndOfFrame();
    Mark("c");
    co_await NextFixedStep();
    Mark("d");
  }
  // The condition reads flag through this, so it sees changes made while the routine is suspended.
  Routine Until() {
    co_await WaitUntil([this] { return flag; });
    Mark("done");
  }
  Routine Forever() {
    for (;;) {
      Mark("tick");
      co_await NextFrame();
    }
  }
  // The handle is taken by value and so lives in the coroutine's own frame. A reference could
  // dangle once the caller has returned and the routine is still waiting.
  Routine Parent(RoutineHandle child) {
    co_await WaitFor(child);
    Mark("parent");
  }
  // Stops itself while it is running. The call returns normally, and the routine ends at its next
  // wait, so "after" must never be recorded.
  Routine StopsItself() {
    Mark("before");
    StopAllRoutines();
    co_await NextFrame();
    Mark("after");
  }
  void Ping() { ++invoked; }
};

int Phase(FramePhase p) { return static_cast<int>(p); }
std::string At(const char* what, int frame, FramePhase p) {
  return std::string(what) + "@" + std::to_string(frame) + ":" + std::to_string(Phase(p));
}

class Routines : public WorldFixture {
 protected:
  Stepper* s = nullptr;
  void SetUp() override {
    WorldFixture::SetUp();
    s = GameObject::Create("stepper")->AddComponent<Stepper>();
  }
};
}  // namespace

TEST_F(Routines, FirstStepRunsInsideStart) {
  RoutineHandle h = s->StartRoutine(s->Seconds());
  // StartRoutine runs the body up to its first wait before it returns. No frame has run yet, hence
  // frame 0 and the idle phase.
  ASSERT_EQ(s->steps.size(), 1u);
  EXPECT_EQ(s->steps[0], At("a", 0, FramePhase::Idle));
  EXPECT_TRUE(h.IsRunning());
}

TEST_F(Routines, SecondsResumeInTheFirstFrameThatReachesThem) {
  s->StartRoutine(s->Seconds());
  // 0.1 s at 1/72 s per frame: frame 8 is the first at or past 0.1 s (7.2 frames).
  Frames(7);
  // Seven frames are 7/72 = 0.097 s, just short of the wait, so only the first mark exists.
  EXPECT_EQ(s->steps.size(), 1u);
  Frames(1);
  ASSERT_EQ(s->steps.size(), 2u);
  EXPECT_EQ(s->steps[1], At("b", 8, FramePhase::RunRoutines));
}

TEST_F(Routines, TimeScaleStretchesGameSeconds) {
  Time::SetTimeScale(0.5f);
  s->StartRoutine(s->Seconds());
  // At half speed a frame adds 1/144 s of game time: 14 frames give 0.097 s and 15 give 0.104 s,
  // so the wait ends in frame 15.
  Frames(14);
  EXPECT_EQ(s->steps.size(), 1u);
  Frames(1);
  EXPECT_EQ(s->steps.size(), 2u);
}

TEST_F(Routines, EachWaitKindResumesInItsPhase) {
  s->StartRoutine(s->Frames());
  Frames(1);
  // One frame is enough for two waits: the next-frame wait ends in the routine phase, and the
  // end-of-frame wait it then starts still ends in that same frame.
  ASSERT_EQ(s->steps.size(), 3u);
  EXPECT_EQ(s->steps[1], At("b", 1, FramePhase::RunRoutines));
  EXPECT_EQ(s->steps[2], At("c", 1, FramePhase::RunEndOfFrameRoutines));
  Frames(1);  // 2/72 s: the first 0.02 s physics step happens in frame 2
  ASSERT_EQ(s->steps.size(), 4u);
  EXPECT_EQ(s->steps[3], At("d", 2, FramePhase::FixedUpdate));
}

TEST_F(Routines, ConditionIsTestedAtTheWaitThenOnceAFrame) {
  s->flag = true;
  s->StartRoutine(s->Until());
  EXPECT_EQ(s->steps.size(), 1u);  // already true: no suspension
  s->flag = false;
  s->steps.clear();
  s->StartRoutine(s->Until());
  Frames(3);
  EXPECT_TRUE(s->steps.empty());
  s->flag = true;
  // The flag was set between frames, so the routine notices it in the next frame's check.
  Frames(1);
  EXPECT_EQ(s->steps.size(), 1u);
}

TEST_F(Routines, StopAndStopAllAndStoppingTwiceAreHarmless) {
  RoutineHandle h = s->StartRoutine(s->Forever());
  Frames(2);
  s->StopRoutine(h);
  // The second stop uses a handle whose routine has already ended and must do nothing.
  s->StopRoutine(h);
  EXPECT_FALSE(h.IsRunning());
  size_t n = s->steps.size();
  Frames(2);
  EXPECT_EQ(s->steps.size(), n);
  s->StartRoutine(s->StopsItself());
  Frames(2);
  // The last mark is still "before", which shows that the part after the wait did not run.
  EXPECT_EQ(s->steps.back().rfind("before", 0), 0u);
  EXPECT_EQ(World::Current().runningRoutineCount(), 0);
}

TEST_F(Routines, WaitingForAnotherRoutineResumesWhenItEnds) {
  RoutineHandle child = s->StartRoutine(s->Seconds());
  s->StartRoutine(s->Parent(child));
  // The child ends in frame 8, and the parent must resume within that same frame: two marks from
  // the child and one from the parent make three.
  Frames(8);
  ASSERT_EQ(s->steps.size(), 3u);
  EXPECT_EQ(s->steps[1].substr(0, 2), "b@");
  EXPECT_EQ(s->steps[2].substr(0, 7), "parent@");
}

TEST_F(Routines, DieWithTheirObjectOnDeactivateAndDestroy) {
  RoutineHandle h = s->StartRoutine(s->Forever());
  s->gameObject()->SetActive(false);
  // Deactivating ends the routine at once, with no frame in between.
  EXPECT_FALSE(h.IsRunning());
  s->gameObject()->SetActive(true);
  RoutineHandle h2 = s->StartRoutine(s->Forever());
  // A handle reads as false once its component is gone, so it can be tested after the destroy,
  // where the raw pointer s could not be used.
  Handle<Stepper> hs = s;
  Destroy(s->gameObject());
  Frames(1);
  EXPECT_FALSE(hs);
  EXPECT_FALSE(h2.IsRunning());
  EXPECT_EQ(World::Current().runningRoutineCount(), 0);
}

TEST_F(Routines, DisablingTheComponentKeepsItsRoutines) {
  RoutineHandle h = s->StartRoutine(s->Forever());
  s->SetEnabled(false);
  Frames(2);
  EXPECT_TRUE(h.IsRunning());
  // One tick at the start and one in each of the two frames: the routine went on running while its
  // component was disabled.
  EXPECT_EQ(s->steps.size(), 3u);
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
  s->gameObject()->SetActive(false);
  RoutineHandle h = s->StartRoutine(s->Forever());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(s->steps.empty());
  EXPECT_EQ(log->Count(LogLevel::Error, "inactive"), 1);
}

TEST_F(Routines, InvokeSurvivesDeactivationAndDiesWithTheComponent) {
  s->Invoke(&Stepper::Ping, 0.1f);
  s->gameObject()->SetActive(false);
  EXPECT_TRUE(s->IsInvoking(&Stepper::Ping));
  // The object is inactive throughout these eight frames, and the call must still arrive once 0.1
  // s have passed.
  Frames(8);
  EXPECT_EQ(s->invoked, 1);
  s->gameObject()->SetActive(true);
  s->Invoke(&Stepper::Ping, 0.1f);
  s->CancelInvoke(&Stepper::Ping);
  // Ten frames are 0.139 s, well past the delay, so a cancelled call that still fired would raise
  // the count to 2.
  Frames(10);
  EXPECT_EQ(s->invoked, 1);
  s->Invoke(&Stepper::Ping, 0.1f);
  Handle<Stepper> hs = s;
  Destroy(s);
  Frames(10);  // the pending call died with the component: no call on a freed object
  EXPECT_FALSE(hs);
}
