// The towers of the game: 20 blocks of 0.5 m at the game's block mass must
// stand on their own and fall to the game's ball. These hold the solver and
// sleep settings in place (docs/engine/physics.md explains them).
#include <string>

#include "engine/core/TypeRegistry.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;
using namespace engine::test;

namespace {

constexpr int kBlocks = 20;
constexpr float kBlock = 0.5f;
constexpr float kBlockMass = 0.011f;
constexpr float kBallMass = 0.015f;
constexpr float kBallRadius = 0.09375f;
constexpr float kBallSpeed = 15.2f;

class Tower : public PhysicsTest {
 protected:
  std::vector<Rigidbody*> Build(Vector3 base, bool asleep) {
    std::vector<Rigidbody*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
      GameObject* go = GameObject::Create("Cube" + std::to_string(i));
      go->SetActive(false);
      go->transform()->SetPosition(base + Vector3{0, kBlock * (i + 0.5f), 0});
      auto* rb = go->AddComponent<Rigidbody>();
      go->AddComponent<BoxCollider>()->SetSize({kBlock, kBlock, kBlock});
      rb->SetMass(kBlockMass);
      rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
      if (asleep) {
        LoadContext ctx;
        TypeRegistry::Find("Rigidbody")->FindField("startAsleep")->load(rb, Json(true), ctx);
      }
      go->SetActive(true);
      blocks.push_back(rb);
    }
    return blocks;
  }
  void FireAt(Vector3 target) {
    GameObject* ball = BodySphere("Ball", target + Vector3{0, 0, -4}, kBallRadius, kBallMass);
    auto* rb = Get<Rigidbody>(ball);
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    rb->SetVelocity({0, 0, kBallSpeed});
  }
};

// Several places on the floor, so the settings do not hold by the luck of one
// solver order.
class AwakeTower : public Tower, public ::testing::WithParamInterface<Vector3> {};

TEST_P(AwakeTower, StandsSixtySecondsAndFallsToTheBall) {
  Floor();
  std::vector<Rigidbody*> blocks = Build(GetParam(), false);
  Transform* top = blocks.back()->transform();
  Vector3 start = top->position();
  Steps(50 * 60);
  float drift = Vector3::Distance(top->position(), start);
  RecordProperty("topDriftMm", std::to_string(drift * 1000.0f));
  EXPECT_LT(drift, 0.01f) << "top block drifted";
  EXPECT_TRUE(blocks.back()->IsSleeping()) << "a standing tower falls asleep";

  FireAt(top->position());
  Steps(150);
  EXPECT_GT(Vector3::Distance(top->position(), start), 1.0f) << "the ball knocks the top off";
  EXPECT_LT(top->position().y, start.y - 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Places, AwakeTower,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{5, 0, -3}, Vector3{-7.3f, 0, 11.1f}));

TEST_F(Tower, TowerAuthoredAsleepDoesNotMoveUntilHit) {
  Floor();
  std::vector<Rigidbody*> blocks = Build({3, 0, 0}, true);
  Transform* top = blocks.back()->transform();
  Vector3 start = top->position();
  uint64_t skipped = PhysicsWorld::Get().stats().skippedSteps;
  Steps(50 * 10);
  EXPECT_EQ(top->position(), start);
  for (Rigidbody* rb : blocks) EXPECT_TRUE(rb->IsSleeping());
  EXPECT_GE(PhysicsWorld::Get().stats().skippedSteps - skipped, 499u);

  FireAt(top->position());
  Steps(150);
  EXPECT_GT(Vector3::Distance(top->position(), start), 1.0f);
  EXPECT_FALSE(blocks.front()->IsSleeping() && blocks.back()->IsSleeping() && top->position() == start);
}

}  // namespace
