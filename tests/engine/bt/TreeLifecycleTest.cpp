// The tree component's lifecycle: waking once, disabling ends the running
// tasks (also from inside the tree's own tick), enabling starts afresh; and
// a tick allocates nothing.
#include <gtest/gtest.h>

#include "tests/engine/bt/BtFixture.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;
using engine::test::StartCountingAllocations;
using engine::test::StopCountingAllocations;
using namespace engine::bt;
using namespace engine::bt::test;

namespace {

class TreeLifecycle : public BtWorld {};

const char* kTwoSteps = R"({"root": {"type": "Sequence", "children": [
    {"type": "Probe", "fields": {"id": "a", "runningTicks": 5}},
    {"type": "Probe", "fields": {"id": "b"}}]}})";

TEST_F(TreeLifecycle, DisablingEndsTheRunningTasksAndEnablingStartsTheRootAfresh) {
  BehaviorTree* bt = Spawn(kTwoSteps);
  Frames(2);
  TakeCalls();
  bt->SetEnabled(false);
  EXPECT_EQ(TakeCalls(), "a.end");
  EXPECT_EQ(bt->status(), TaskStatus::Inactive);
  Frames(3);
  EXPECT_EQ(TakeCalls(), "");
  bt->SetEnabled(true);
  Frames(1);
  // No second wake; the first child starts again from its beginning.
  EXPECT_EQ(TakeCalls(), "a.start a.update");
}

TEST_F(TreeLifecycle, DeactivatingTheObjectEndsTheRunningTasksToo) {
  BehaviorTree* bt = Spawn(kTwoSteps);
  Frames(1);
  TakeCalls();
  bt->gameObject()->SetActive(false);
  EXPECT_EQ(TakeCalls(), "a.end");
  bt->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(TakeCalls(), "a.start a.update");
}

TEST_F(TreeLifecycle, ATreeMayDisableItselfFromInsideItsOwnTick) {
  BehaviorTree* bt = Spawn(R"({"root": {"type": "Sequence", "children": [
      {"type": "Parallel", "children": [
        {"type": "Probe", "fields": {"id": "a", "disableTree": true}},
        {"type": "Probe", "fields": {"id": "b"}}]},
      {"type": "Probe", "fields": {"id": "c"}}]}})");
  Frames(1);
  // The tick unwinds at once: b and c never run, a (still on the stack) is ended once.
  EXPECT_EQ(TakeCalls(), "a.awake b.awake c.awake a.start a.update a.end");
  EXPECT_FALSE(bt->enabled());
  EXPECT_FALSE(bt->instance().root()->running());
  for (auto& t : bt->instance().tasks()) EXPECT_FALSE(t->running()) << t->label();
  Frames(2);
  EXPECT_EQ(TakeCalls(), "");
}

TEST_F(TreeLifecycle, RestartWhenCompleteFalseStopsAfterTheFirstAnswer) {
  BehaviorTree* bt = Spawn(R"({"root": {"type": "Probe", "fields": {"id": "a"}}})");
  bt->restartWhenComplete = false;
  Frames(3);
  EXPECT_EQ(TakeCalls(), "a.awake a.start a.update a.end");
  EXPECT_EQ(bt->status(), TaskStatus::Success);
  EXPECT_EQ(bt->tickCount(), 1);
}

TEST_F(TreeLifecycle, ATickAllocatesNothing) {
  BehaviorTree* bt = Spawn(R"({"variables": [{"name": "w", "type": "SharedFloat", "value": 0.05}],
      "root": {"type": "Repeat", "fields": {"repeatForever": true}, "children": [
        {"type": "Selector", "children": [
          {"type": "Invert", "children": [{"type": "Probe", "fields": {"id": "x"}}]},
          {"type": "Parallel", "children": [
            {"type": "Wait", "fields": {"waitTime": {"variable": "w"}}},
            {"type": "ReturnSuccess", "children": [{"type": "Wait", "fields": {"waitTime": 0.02}}]}]}]}]}})");
  Frames(2);  // the first runs size what they keep
  Calls().clear();
  Calls().reserve(4096);  // the probe's record is the test's, not the tree's
  StartCountingAllocations();
  for (int i = 0; i < 200; ++i) bt->instance().Tick();
  EXPECT_EQ(StopCountingAllocations(), 0);
}

}  // namespace
