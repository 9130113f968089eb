// The path-following agent: speed, stopping, its two flags, turning, errors.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/engine/nav/NavFixture.h"

namespace engine::nav::test {
namespace {

class AgentTest : public NavFixture {
 protected:
  void SetUp() override {
    NavFixture::SetUp();
    Floor();
    Volume({0, 0, 0}, {20, 4, 20});
    GameObject* go = GameObject::Create("Walker");
    agent = go->AddComponent<NavMeshAgent>();
    agent->SetSpeed(2);
  }
  Vector3 pos() const { return agent->transform()->position(); }
  NavMeshAgent* agent = nullptr;
};

TEST_F(AgentTest, WalksAtItsSpeedAndStopsOnTheDestination) {
  EXPECT_EQ(agent->remainingDistance(), INFINITY);  // no path known yet
  ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  Frames(72);  // one second at 2 m/s
  EXPECT_NEAR(pos().z, 2, 0.02f);
  EXPECT_NEAR(agent->remainingDistance(), 3, 0.05f);
  EXPECT_NEAR(agent->velocity().z, 2, 0.01f);
  Frames(72 * 2);
  EXPECT_NEAR(pos().z, 5, 0.05f);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0);  // arrived
  EXPECT_EQ(agent->velocity(), Vector3::zero());
  // Facing the way it went.
  EXPECT_NEAR(agent->transform()->forward().z, 1, 1e-3f);
}

TEST_F(AgentTest, StopsStoppingDistanceShort) {
  agent->stoppingDistance = 1.5f;
  ASSERT_TRUE(agent->SetDestination({4, 0, 0}));
  Frames(72 * 3);
  EXPECT_NEAR(pos().x, 2.5f, 0.05f);
  EXPECT_FALSE(agent->hasPath());
}

TEST_F(AgentTest, CanMoveAndIsStoppedHoldItButKeepThePath) {
  struct Case {
    bool canMove, isStopped, moves;
  };
  for (Case c :
       {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}, Case{false, true, false}}) {
    SCOPED_TRACE(testing::Message() << "canMove " << c.canMove << " isStopped " << c.isStopped);
    agent->transform()->SetPosition({0, 0, 0});
    agent->ResetPath();
    agent->SetCanMove(c.canMove);
    agent->SetIsStopped(c.isStopped);
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Frames(10);
    EXPECT_EQ(pos().z > 0, c.moves);
    EXPECT_TRUE(agent->hasPath());
    agent->SetCanMove(true);
    agent->SetIsStopped(false);
    Frames(1);
    EXPECT_GT(pos().z, 0);  // the held path is walked once both allow it
  }
}

TEST_F(AgentTest, UnreachableDestinationsWarnOnceAndNeverCrash) {
  ASSERT_FALSE(agent->SetDestination({0, 0, 50}));  // far off the mesh
  EXPECT_FALSE(agent->SetDestination({0, 0, 60}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(log->Count(LogLevel::Warning, "NavMeshAgent on \"Walker\": no path to the destination"), 1);
  Frames(5);
  EXPECT_EQ(pos(), Vector3::zero());

  // A refused destination leaves the path that was held.
  ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
  EXPECT_FALSE(agent->SetDestination({0, 0, 50}));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->destination(), Vector3(0, 0, 5));
  Frames(1);
  EXPECT_GT(pos().z, 0);

  agent->ResetPath();
  agent->transform()->SetPosition({0, 0, 80});  // the agent itself outside every volume
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  EXPECT_EQ(log->Count(LogLevel::Warning, "no navigation volume holds the agent"), 1);
}

TEST_F(AgentTest, AnEnclosedDestinationSendsItToTheNearestReachablePoint) {
  Box("Room", {6, 1, 6}, {4, 2, 4});  // a solid block: its inside is not walkable
  // The volume baked when it was created, before the block stood: bake again.
  for (auto* v : FindObjectsOfType<NavMeshVolume>()) v->Bake();
  ASSERT_TRUE(agent->SetDestination({6, 0, 6}));
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Partial);
  Frames(72 * 6);
  EXPECT_LT(Vector3::Distance(pos(), {6, 0, 6}),
            3.6f);  // the block's half size and the agent's radius, corner included
  EXPECT_GT(Vector3::Distance(pos(), {6, 0, 6}), 2.0f);
}

}  // namespace
}  // namespace engine::nav::test
