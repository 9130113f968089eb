// Seek over a path agent: a straight-line agent stands in for the navigation module's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/bt/PathAgent.h"
#include "engine/bt/Seek.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/bt/BtFixture.h"

using namespace engine;
using namespace engine::bt;
using namespace engine::bt::test;

namespace {

// Walks straight at its destination; refuses destinations beyond x = 100 (no path there).
class LineAgent : public Component, public PathAgent {
 public:
  float speed() const override { return speed_; }
  void SetSpeed(float s) override { speed_ = s; }
  bool canMove() const override { return canMove_; }
  void SetCanMove(bool c) override { canMove_ = c; }
  bool isStopped() const override { return stopped_; }
  void SetIsStopped(bool s) override { stopped_ = s; }
  bool SetDestination(const Vector3& p) override {
    // A refusal leaves plans, dest_ and hasPath_ as they were, so plans counts accepted
    // destinations only.
    if (p.x > 100) return false;
    ++plans;
    dest_ = p;
    hasPath_ = true;
    return true;
  }
  Vector3 destination() const override { return dest_; }
  float remainingDistance() const override {
    // Without a path the distance is infinite, so it cannot pass for an arrival at any finite
    // distance.
    return hasPath_ ? (dest_ - transform()->position()).magnitude() : std::numeric_limits<float>::infinity();
  }
  void OnUpdate() override {
    if (!hasPath_ || stopped_ || !canMove_) return;
    Vector3 to = dest_ - transform()->position();
    float step = speed_ * Time::DeltaTime();
    // The last step lands exactly on dest_ instead of overshooting. This branch also takes the
    // case of already being there, where there is no direction to normalize.
    transform()->SetPosition(to.magnitude() <= step ? dest_ : transform()->position() + to.normalized() * step);
  }
  int plans = 0;

 private:
  float speed_ = 1;
  // The agent starts out stopped, so it moves only after somebody calls SetIsStopped(false); the
  // tests use this to see that Seek releases it.
  bool canMove_ = true, stopped_ = true, hasPath_ = false;
  Vector3 dest_;
};

class SeekRuns : public BtWorld {
 protected:
  void SetUp() override {
    BtWorld::SetUp();
    TypeList().Add<LineAgent>("LineAgent", 0);
  }
};

// The goal variable is declared without a value. Tests that want an object to walk to set it after
// Spawn; otherwise targetPosition decides.
const char* kSeekGoal = R"({"variables": [{"name": "goal", "type": "SharedGameObject"}],
    "root": {"type": "Seek", "fields": {"target": {"variable": "goal"}, "targetPosition": [0, 0, 3],
                                        "speed": 6, "arriveDistance": 0.5}}})";

TEST_F(SeekRuns, WalksToTheTargetAndStopsTheAgentOnArrival) {
  BehaviorTree* bt = Spawn(kSeekGoal);
  auto* agent = bt->gameObject()->AddComponent<LineAgent>();
  GameObject* goal = GameObject::Create("Goal");
  goal->transform()->SetPosition({6, 0, 0});
  bt->GetVariable<SharedGameObject>("goal")->value = goal;
  Frames(1);
  EXPECT_EQ(agent->speed(), 6.0f);
  EXPECT_FALSE(agent->isStopped());
  EXPECT_EQ(bt->status(), TaskStatus::Running);
  // The goal is 6 units off and Seek is content 0.5 short of it, so at speed 6 the walk takes
  // about 5.5 / 6 = 0.92 s, just inside this second.
  Seconds(1.0f);
  EXPECT_EQ(bt->status(), TaskStatus::Success);
  EXPECT_TRUE(agent->isStopped());
  EXPECT_LT((bt->transform()->position() - Vector3{6, 0, 0}).magnitude(), 0.5f + 1e-4f);
}

TEST_F(SeekRuns, FollowsAMovingTargetAndPlansOnlyWhenItMoved) {
  BehaviorTree* bt = Spawn(kSeekGoal);
  auto* agent = bt->gameObject()->AddComponent<LineAgent>();
  GameObject* goal = GameObject::Create("Goal");
  goal->transform()->SetPosition({50, 0, 0});
  bt->GetVariable<SharedGameObject>("goal")->value = goal;
  // At 72 frames a second, ten frames at speed 6 cover about 0.8 of the 50 units, so Seek is still
  // under way. A goal that stands still must cost one plan, not one per frame.
  Frames(10);
  EXPECT_EQ(agent->plans, 1);
  goal->transform()->SetPosition({-50, 0, 0});
  Frames(1);
  EXPECT_EQ(agent->plans, 2);
  EXPECT_EQ(agent->destination(), (Vector3{-50, 0, 0}));
}

TEST_F(SeekRuns, WithoutATargetObjectTheTargetPositionIsTheGoal) {
  BehaviorTree* bt = Spawn(kSeekGoal);
  auto* agent = bt->gameObject()->AddComponent<LineAgent>();
  Frames(1);
  EXPECT_EQ(agent->destination(), (Vector3{0, 0, 3}));
}

TEST_F(SeekRuns, FailsWithoutAnAgentAPointOrAPath) {
  // Each tree lacks one thing: the first has no agent, the second has an agent but neither target
  // nor targetPosition, and the third asks for x = 500, which LineAgent refuses because it lies
  // beyond 100.
  BehaviorTree* noAgent = Spawn(kSeekGoal, "NoAgent");
  BehaviorTree* noPoint = Spawn(R"({"root": {"type": "Seek"}})", "NoPoint");
  noPoint->gameObject()->AddComponent<LineAgent>();
  BehaviorTree* noPath = Spawn(R"({"root": {"type": "Seek", "fields": {"targetPosition": [500, 0, 0]}}})", "NoPath");
  noPath->gameObject()->AddComponent<LineAgent>();
  Frames(1);
  EXPECT_EQ(noAgent->status(), TaskStatus::Failure);
  EXPECT_EQ(noPoint->status(), TaskStatus::Failure);
  EXPECT_EQ(noPath->status(), TaskStatus::Failure);
}

}  // namespace
