// Bodies are one island where they touch, not wherever their boxes overlap:
// a standing tower beside debris is solved (and falls asleep) on its own. What
// wakes stays as it was: a sleeping tower wakes whole, and nothing a ball, a
// fast sweep or a slow push takes the support from is left asleep in the air.
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "tests/engine/physics/PhysicsTestUtil.h"
#include "tests/support/TestNames.h"

using namespace engine;
using namespace engine::test;

namespace {

constexpr float kBlock = 0.5f;
constexpr float kBlockMass = 0.011f;

class Islands : public PhysicsTest {
 protected:
  const detail::StackfallDynamicsWorld::SolveStats& Stats() {
    return static_cast<detail::StackfallDynamicsWorld*>(PhysicsWorld::Get().scene().bt())->solveStats();
  }

  std::vector<Rigidbody*> Tower(Vector3 base, int height, bool asleep) {
    std::vector<Rigidbody*> blocks;
    for (int i = 0; i < height; ++i) {
      const Vector3 at = base + Vector3{0, kBlock * (static_cast<float>(i) + 0.5f), 0};
      blocks.push_back(Cube("Block" + std::to_string(all.size()), at, kBlock, kBlockMass, asleep));
      all.push_back(blocks.back());
    }
    return blocks;
  }

  // A sleeping block with nothing under it: neither the floor nor the top of
  // another block within 2 cm below its bottom.
  bool AsleepInTheAir(const Rigidbody* rb) const {
    if (!rb->IsSleeping()) return false;
    const Vector3 at = rb->transform()->position();
    if (at.y < kBlock * 0.5f + 0.02f) return false;
    for (const Rigidbody* other : all) {
      const Vector3 o = other->transform()->position();
      const float gap = (at.y - kBlock * 0.5f) - (o.y + kBlock * 0.5f);
      if (other != rb && gap > -0.05f && gap < 0.02f && std::abs(o.x - at.x) < kBlock && std::abs(o.z - at.z) < kBlock)
        return false;
    }
    return true;
  }

  std::vector<Rigidbody*> all;
};

// Two awake towers 1 cm apart: their boxes overlap (Bullet's margins), they
// never touch. Touching, they are one island.
struct Apart {
  float gap;
  int largest;
};

class IslandsByTouch : public Islands, public ::testing::WithParamInterface<Apart> {};

TEST_P(IslandsByTouch, TowersAreOneIslandOnlyWhereTheyTouch) {
  Floor();
  Tower({0, 0, 0}, 6, false);
  Tower({kBlock + GetParam().gap, 0, 0}, 6, false);
  Steps(5);
  EXPECT_EQ(Stats().largestIsland, GetParam().largest);
}

INSTANTIATE_TEST_SUITE_P(Gaps, IslandsByTouch, ::testing::Values(Apart{0.01f, 6}, Apart{0.0f, 12}),
                         NamedBy([](const Apart& a) {
                           return ParamName("gap_cm", a.gap * 100, "largest", a.largest);
                         }));

// Whatever takes a middle block out of a sleeping tower, the blocks it held
// come down: a fast sweep (over the sleep thresholds at once), a slow push
// (under them throughout) and a ball.
enum class Strike { FastSweep, SlowPush, Ball };

class WhatItHeld : public Islands, public ::testing::WithParamInterface<Strike> {};

TEST_P(WhatItHeld, FallsWhenAMiddleBlockIsTakenOut) {
  Floor();
  std::vector<Rigidbody*> tower = Tower({0, 0, 0}, 8, true);
  const float topStart = tower.back()->transform()->position().y;
  const float middle = kBlock * 3.5f;  // the fourth block's centre
  if (GetParam() == Strike::Ball) {
    GameObject* ball = BodySphere("Ball", {0, middle, -4}, 0.09375f, 0.015f);
    Get<Rigidbody>(ball)->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    Get<Rigidbody>(ball)->SetVelocity({0, 1.3f, 15.2f});
    Steps(200);
  } else {
    const float speed = GetParam() == Strike::FastSweep ? 5.0f : 0.15f;  // m/s; blocks sleep under 0.2
    GameObject* pusher = BodyBox("Pusher", {0, middle, -kBlock - 0.01f}, {kBlock, kBlock * 0.8f, kBlock}, 1);
    auto* rb = Get<Rigidbody>(pusher);
    rb->SetIsKinematic(true);
    const int frames = static_cast<int>(1.2f / (speed * kStep));  // until it is 1.2 m on
    for (int i = 1; i <= frames; ++i) {
      rb->MovePosition({0, middle, -kBlock - 0.01f + speed * kStep * static_cast<float>(i)});
      Steps(1);
    }
    Steps(200);
  }
  for (size_t i = 0; i < all.size(); ++i) EXPECT_FALSE(AsleepInTheAir(all[i])) << "block " << i;
  EXPECT_LT(tower.back()->transform()->position().y, topStart - kBlock * 0.9f) << "the top came down";
}

INSTANTIATE_TEST_SUITE_P(
    Strikes, WhatItHeld, ::testing::Values(Strike::FastSweep, Strike::SlowPush, Strike::Ball), NamedBy([](Strike s) {
      return std::string(s == Strike::FastSweep ? "FastSweep" : s == Strike::SlowPush ? "SlowPush" : "Ball");
    }));

}  // namespace
