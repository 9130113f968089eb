// What the composites and decorators answer and in which order they call
// their children, one tree tick a frame.
#include <gtest/gtest.h>

#include "engine/bt/Wait.h"
#include "tests/engine/bt/BtFixture.h"
#include "tests/support/TestNames.h"

using namespace engine;
using namespace engine::bt;
using namespace engine::bt::test;

namespace {

class TreeRuns : public BtWorld {};

// Builds the JSON of one Probe node. The id and result are pasted in unescaped, so they must not
// hold quotes, and result must be the name of a status, since the loader refuses an enum given by
// number. With running left at 0 the probe answers in its first update.
std::string ProbeJson(const char* id, const char* result, int running = 0) {
  return std::string(R"({"type": "Probe", "fields": {"id": ")") + id + R"(", "result": ")" + result +
         R"(", "runningTicks": )" + std::to_string(running) + "}}";
}

// One row of the table: a composite over two probes, a and b, with the results they give. If calls
// is "a", the second child must not have been updated at all.
struct Answer {
  const char* composite;
  const char* first;
  const char* second;
  TaskStatus expect;
  const char* calls;  // updates made
};

class Answers : public TreeRuns, public ::testing::WithParamInterface<Answer> {};

TEST_P(Answers, OfTheCompositesFromTheirChildren) {
  const Answer& a = GetParam();
  BehaviorTree* bt = Spawn(std::string(R"({"root": {"type": ")") + a.composite + R"(", "children": [)" +
                           ProbeJson("a", a.first) + "," + ProbeJson("b", a.second) + "]}}");
  // One frame is enough, because both probes answer in their first update.
  Frames(1);
  EXPECT_EQ(bt->status(), a.expect);
  // Only the updates are kept, each cut down to its first letter, which is the whole id here:
  // "a.start a.update a.end b.update" would become "ab".
  std::string updates;
  for (const std::string& c : Calls())
    if (c.ends_with(".update")) updates += c.substr(0, 1);
  EXPECT_EQ(updates, a.calls);
}

// Sequence and Parallel stop at the first failure, Selector at the first success, and the child
// after that point is not updated. Parallel therefore also shows "a" when its first child fails at
// once.
INSTANTIATE_TEST_SUITE_P(Table, Answers,
                         ::testing::Values(Answer{"Sequence", "Success", "Success", TaskStatus::Success, "ab"},
                                           Answer{"Sequence", "Failure", "Success", TaskStatus::Failure, "a"},
                                           Answer{"Sequence", "Success", "Failure", TaskStatus::Failure, "ab"},
                                           Answer{"Selector", "Failure", "Failure", TaskStatus::Failure, "ab"},
                                           Answer{"Selector", "Success", "Failure", TaskStatus::Success, "a"},
                                           Answer{"Selector", "Failure", "Success", TaskStatus::Success, "ab"},
                                           Answer{"Parallel", "Success", "Success", TaskStatus::Success, "ab"},
                                           Answer{"Parallel", "Failure", "Success", TaskStatus::Failure, "a"},
                                           Answer{"Parallel", "Success", "Failure", TaskStatus::Failure, "ab"}),
                         engine::test::NamedBy([](const Answer& a) {
                           return engine::test::ParamName(a.composite, a.first, a.second);
                         }));

// The first probe answers at once and the second needs three updates, so the Sequence has to
// remember its place between ticks.
TEST_F(TreeRuns, ARunningChildIsResumedWithoutRestartingTheOnesBefore) {
  BehaviorTree* bt = Spawn(R"({"root": {"type": "Sequence", "children": [)" + ProbeJson("a", "Success") + "," +
                           ProbeJson("b", "Success", 2) + "]}}");
  Frames(1);
  EXPECT_EQ(TakeCalls(), "a.awake b.awake a.start a.update a.end b.start b.update");
  EXPECT_EQ(bt->status(), TaskStatus::Running);
  // Two Running ticks were asked of b and one is already used, so these frames bring the second
  // Running and then the Success, with no new start for either child.
  Frames(2);
  EXPECT_EQ(TakeCalls(), "b.update b.update b.end");
  EXPECT_EQ(bt->status(), TaskStatus::Success);
  // The finished root starts again at the next tick.
  Frames(1);
  // The second round has no awake calls: waking happens once for each task, starting once for each
  // run.
  EXPECT_EQ(TakeCalls(), "a.start a.update a.end b.start b.update");
}

// In the first tick b is still Running, so all three children get an update. In the second b fails
// before c's turn, so c is ended without another update. The failing child ends first, then those
// still running, in child order.
TEST_F(TreeRuns, ParallelTicksEveryChildAndEndsTheOthersWhenOneFails) {
  BehaviorTree* bt = Spawn(R"({"root": {"type": "Parallel", "children": [)" + ProbeJson("a", "Success", 5) + "," +
                           ProbeJson("b", "Failure", 1) + "," + ProbeJson("c", "Success", 5) + "]}}");
  Frames(1);
  EXPECT_EQ(TakeCalls(), "a.awake b.awake c.awake a.start a.update b.start b.update c.start c.update");
  Frames(1);
  EXPECT_EQ(TakeCalls(), "a.update b.update b.end a.end c.end");
  EXPECT_EQ(bt->status(), TaskStatus::Failure);
}

TEST_F(TreeRuns, ADecoratorThatRefusesBeforeItsChildRanAnswersFailure) {
  BehaviorTree* bt = Spawn(R"({"root": {"type": "Gate", "fields": {"refusals": 2}, "children": [)" +
                           ProbeJson("a", "Success", 1) + "]}}");
  auto* gate = static_cast<Gate*>(bt->instance().root());
  // Each of these ticks uses up one refusal, 2 to 1 and 1 to 0. The gate answers Failure both
  // times and, as the finished root, is started again at the next tick.
  Frames(2);
  EXPECT_EQ(bt->status(), TaskStatus::Failure);
  EXPECT_EQ(TakeCalls(), "a.awake");  // the child never started
  // Third tick: let through; the child runs for two ticks, and the gate is not
  // asked again while it runs (a cool-down must not count down meanwhile).
  Frames(1);
  // Two refusals and the one ask that let the child through make three.
  EXPECT_EQ(gate->asked, 3);
  EXPECT_EQ(bt->status(), TaskStatus::Running);
  Frames(1);
  EXPECT_EQ(gate->asked, 4);  // once more, after the child finished: refused, so the gate answers
  EXPECT_EQ(bt->status(), TaskStatus::Success);
  EXPECT_EQ(TakeCalls(), "a.start a.update a.update a.end");
}

// A decorator over one probe: child is the probe's result, expect what the decorator makes of it.
struct Decorated {
  const char* decorator;
  const char* child;
  TaskStatus expect;
};

class Decorations : public TreeRuns, public ::testing::WithParamInterface<Decorated> {};

TEST_P(Decorations, TurnTheChildsAnswer) {
  BehaviorTree* bt = Spawn(std::string(R"({"root": {"type": ")") + GetParam().decorator + R"(", "children": [)" +
                           ProbeJson("a", GetParam().child) + "]}}");
  Frames(1);
  EXPECT_EQ(bt->status(), GetParam().expect);
}

// Invert swaps the two answers, while ReturnSuccess hides a failure and leaves a success as it is.
INSTANTIATE_TEST_SUITE_P(Table, Decorations,
                         ::testing::Values(Decorated{"Invert", "Success", TaskStatus::Failure},
                                           Decorated{"Invert", "Failure", TaskStatus::Success},
                                           Decorated{"ReturnSuccess", "Failure", TaskStatus::Success},
                                           Decorated{"ReturnSuccess", "Success", TaskStatus::Success}),
                         engine::test::NamedBy([](const Decorated& d) {
                           return engine::test::ParamName(d.decorator, d.child);
                         }));

// The child answers in its first update, so all three rounds could fit into one tick. They must be
// spread over three, with Running in between, or repeatForever over such a child would never leave
// its tick.
TEST_F(TreeRuns, RepeatRunsAnInstantChildOnceATick) {
  BehaviorTree* bt =
      Spawn(R"({"root": {"type": "Repeat", "fields": {"count": 3}, "children": [)" + ProbeJson("a", "Failure") + "]}}");
  for (int tick = 1; tick <= 2; ++tick) {
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Running) << tick;
  }
  Frames(1);
  EXPECT_EQ(bt->status(), TaskStatus::Failure);  // the child's last answer
  int updates = 0;
  // The comparison adds 1 for a match and 0 otherwise, so awake, start and end are not counted.
  for (const std::string& c : Calls()) updates += c == "a.update";
  EXPECT_EQ(updates, 3);
}

// Both trees have a child that fails each time. With repeatForever alone the failure is ignored;
// with endOnFailure as well, the first failure ends the loop in spite of repeatForever.
TEST_F(TreeRuns, RepeatForeverNeverFinishesAndEndOnFailureStopsAtTheFirstFailure) {
  BehaviorTree* forever = Spawn(R"({"root": {"type": "Repeat", "fields": {"repeatForever": true}, "children": [)" +
                                ProbeJson("a", "Failure") + "]}}");
  BehaviorTree* stopping =
      Spawn(R"({"root": {"type": "Repeat", "fields": {"repeatForever": true, "endOnFailure": true}, "children": [)" +
            ProbeJson("b", "Failure") + "]}}");
  Frames(1);
  EXPECT_EQ(stopping->status(), TaskStatus::Failure);
  Frames(50);
  EXPECT_EQ(forever->status(), TaskStatus::Running);
}

TEST_F(TreeRuns, WaitTakesItsSecondsOfFrameTime) {
  BehaviorTree* bt = Spawn(R"({"root": {"type": "Wait", "fields": {"waitTime": 0.5}}})");
  Frames(35);  // 35/72 s < 0.5 s
  EXPECT_EQ(bt->status(), TaskStatus::Running);
  // The 36th frame brings the time to 36/72 = 0.5 s, and reaching the wait time is enough to
  // finish.
  Frames(1);
  EXPECT_EQ(bt->status(), TaskStatus::Success);
}

TEST_F(TreeRuns, AnUnboundWaitTimeFails) {
  // A null in the file leaves waitTime without any value to read, and the task has to answer
  // Failure instead of waiting for zero seconds.
  BehaviorTree* bt = Spawn(R"({"root": {"type": "Wait", "fields": {"waitTime": null}}})");
  Frames(1);
  EXPECT_EQ(bt->status(), TaskStatus::Failure);
}

TEST_F(TreeRuns, TasksBoundToOneVariableShareItsValue) {
  BehaviorTree* bt = Spawn(R"({"variables": [{"name": "t", "type": "SharedFloat", "value": 3}],
                               "root": {"type": "Sequence", "children": [
                                 {"type": "Probe", "fields": {"value": {"variable": "t"}}},
                                 {"type": "Wait", "fields": {"waitTime": {"variable": "t"}}}]}})");
  // Task 0 is the Sequence, so the Probe is 1 and the Wait 2; the casts rely on that order.
  auto* probe = static_cast<Probe*>(bt->instance().tasks()[1].get());
  auto* wait = static_cast<Wait*>(bt->instance().tasks()[2].get());
  // The first value is the probe's field, the second the number inside the shared variable. No
  // frame runs here: the write must show through the Wait at once, since both point at the tree's
  // own variable.
  probe->value->value = 0.25f;
  EXPECT_EQ(wait->waitTime->value, 0.25f);
  EXPECT_EQ(wait->waitTime.get(), bt->GetVariable<SharedFloat>("t"));
}

}  // namespace
