// The towers of the game: 20 blocks of 0.5 m at the game's block mass must
// stand on their own and fall to the game's ball. These hold the solver and
// sleep settings in place (docs/engine/physics.md explains them).
#include <string>

#include "tests/engine/physics/PhysicsTestUtil.h"
#include "tests/support/TestNames.h"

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
  std::vector<Rigidbody*> Build(Vector3 base, bool asleep, int height = kBlocks) {
    std::vector<Rigidbody*> blocks;
    for (int i = 0; i < height; ++i) {
      GameObject* go = GameObject::Create("Cube" + std::to_string(i));
      go->SetActive(false);
      go->transform()->SetPosition(base + Vector3{0, kBlock * (i + 0.5f), 0});
      auto* rb = go->AddComponent<Rigidbody>();
      go->AddComponent<BoxCollider>()->SetSize({kBlock, kBlock, kBlock});
      rb->SetMass(kBlockMass);
      rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
      rb->SetMaxAngularVelocity(100);  // what the game gives its blocks
      if (asleep) StartAsleep(rb);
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
// solver order, and the heights the level uses: lower towers get fewer solver
// iterations and must stand as well.
struct AwakeCase {
  Vector3 place;
  int height;
};

class AwakeTower : public Tower, public ::testing::WithParamInterface<AwakeCase> {};

TEST_P(AwakeTower, StandsSixtySecondsAndFallsToTheBall) {
  Floor();
  std::vector<Rigidbody*> blocks = Build(GetParam().place, false, GetParam().height);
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

INSTANTIATE_TEST_SUITE_P(
    Places, AwakeTower,
    ::testing::Values(AwakeCase{{0, 0, 0}, 20}, AwakeCase{{5, 0, -3}, 20}, AwakeCase{{-7.3f, 0, 11.1f}, 20},
                      AwakeCase{{2, 0, 6}, 14}, AwakeCase{{-4, 0, -6}, 8}),
    NamedBy([](const AwakeCase& c) { return ParamName("at", c.place.x, c.place.y, c.place.z, "height", c.height); }));

// A section woken by a ball that misses its towers: they stand still, so they
// fall asleep again within a few steps where they were. The first wake of a
// tower made asleep starts its new contacts cold and the stack sinks into
// them; the solver gives such a tower twice the iterations until it moves or
// sleeps (1.4-2.6 mm here; 4-7 mm without). Several places on the floor, so
// that the margin is not one shuffle's luck.
class WokenTower : public Tower, public ::testing::WithParamInterface<Vector3> {};

TEST_P(WokenTower, SleepsAgainInPlace) {
  Floor();
  std::vector<Rigidbody*> blocks = Build(GetParam(), true);
  Steps(2);
  std::vector<Vector3> before;
  for (Rigidbody* rb : blocks) before.push_back(rb->transform()->position());
  for (Rigidbody* rb : blocks) rb->WakeUp();
  Steps(1);
  EXPECT_FALSE(blocks.back()->IsSleeping());
  Steps(10);  // 0.2 s
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_TRUE(blocks[i]->IsSleeping()) << "block " << i;
    EXPECT_LT(Vector3::Distance(blocks[i]->transform()->position(), before[i]), 0.005f) << "block " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Places, WokenTower,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{3, 0, 2.1f}, Vector3{-7, 0, -4.9f},
                                           Vector3{11, 0, 7.7f}),
                         NamedBy([](const Vector3& at) { return ParamName("at", at.x, at.y, at.z); }));

// A block whose support is taken away while it sleeps falls: being woken at
// rest must not put it back to sleep in mid-air.
TEST_F(Tower, BlockWokenAtRestWhoseSupportGoesStillFalls) {
  Floor();
  std::vector<Rigidbody*> blocks = Build({0, 0, 0}, true, 3);
  Steps(2);
  blocks[0]->gameObject()->SetActive(false);  // wakes what it held
  Steps(50);
  EXPECT_LT(blocks[1]->transform()->position().y, 0.3f) << "the middle block lands on the floor";
  EXPECT_LT(blocks[2]->transform()->position().y, 0.8f) << "and the top one on it";
}

// A section's towers are woken together; the ball topples one, its debris
// piles up next to the other, which must stay up. Centre to centre 2 m is the
// closest the level may set two 20-block towers: at 1.5 m the pile at the foot
// of the spared tower pushes it over.
class SparedTower : public Tower, public ::testing::WithParamInterface<float> {};

TEST_P(SparedTower, StaysUpNextToACollapse) {
  Floor();
  std::vector<Rigidbody*> hit = Build({0, 0, 0}, true);
  std::vector<Rigidbody*> spared = Build({GetParam(), 0, 0}, true);
  Transform* sparedTop = spared.back()->transform();
  Transform* hitTop = hit.back()->transform();
  Vector3 sparedStart = sparedTop->position(), hitStart = hitTop->position();
  Steps(2);
  for (Rigidbody* rb : hit) rb->WakeUp();
  for (Rigidbody* rb : spared) rb->WakeUp();
  FireAt(hit[6]->transform()->position());
  Steps(50 * 10);
  EXPECT_LT(hitTop->position().y, hitStart.y - 2.0f) << "the hit tower came down";
  EXPECT_LT(Vector3::Distance(sparedTop->position(), sparedStart), 0.01f) << "the tower beside it stands";
}

INSTANTIATE_TEST_SUITE_P(Spacing, SparedTower, ::testing::Values(2.0f, 2.5f),
                         NamedBy([](float spacing) { return ParamName("spacing", spacing); }));

// A section asleep at load next to a part of the level that never rests (a
// platform moving all the time): Bullet steps for ten minutes and the section
// neither wakes nor moves by a hair.
TEST_F(Tower, SectionAsleepAtLoadStaysPutForTenMinutes) {
  Floor();
  std::vector<Rigidbody*> section = Build({0, 0, 0}, true);
  std::vector<Rigidbody*> second = Build({1.5f, 0, 0}, true, 12);
  section.insert(section.end(), second.begin(), second.end());
  std::vector<Vector3> start;
  std::vector<Quaternion> turn;
  for (Rigidbody* rb : section) {
    start.push_back(rb->transform()->position());
    turn.push_back(rb->transform()->rotation());
  }
  GameObject* platform = BodyBox("platform", {12, 0.25f, 0}, {2, 0.5f, 2}, 1.0f);
  auto* mover = Get<Rigidbody>(platform);
  mover->SetIsKinematic(true);
  uint64_t skipped = PhysicsWorld::Get().stats().skippedSteps;
  const int steps = 50 * 600;
  for (int i = 0; i < steps; i += 50) {
    mover->MovePosition({12.0f + ((i / 50) % 2 ? 2.0f : 0.0f), 0.25f, 0});
    Steps(50);
  }
  EXPECT_LT(PhysicsWorld::Get().stats().skippedSteps - skipped, static_cast<uint64_t>(steps / 10))
      << "Bullet really stepped";
  for (size_t i = 0; i < section.size(); ++i) {
    EXPECT_TRUE(section[i]->IsSleeping()) << "block " << i;
    EXPECT_EQ(section[i]->transform()->position(), start[i]) << "block " << i;
    EXPECT_EQ(section[i]->transform()->rotation(), turn[i]) << "block " << i;
  }
}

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

namespace {

// Debris knocked off the edge of the level falls for ever: once it has been
// 10 m below the lowest static collider for a second there is nothing left for
// it to land on, and it falls asleep there rather than stay awake (and cost a
// step) all game. A body short of that, or in a world with no static collider
// at all, falls on.
TEST_F(PhysicsTest, BodyFallenOffTheLevelFallsAsleepBelowIt) {
  struct Case {
    const char* what;
    bool floor;
    int steps;
    bool asleep;
  };
  const Case cases[] = {
      {"1 s off the edge: 5 m down, short of the depth", true, 50, false},
      {"2 s off the edge: past the depth for half a second", true, 100, false},
      {"3 s off the edge: past the depth for a second", true, 150, true},
      {"no static collider to fall below", false, 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* ground = c.floor ? StaticBox("ground", {0, -0.1f, 0}, {4, 0.2f, 4}) : nullptr;
    GameObject* block = BodyBox("block", {10, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 0.011f);
    auto* rb = Get<Rigidbody>(block);
    Steps(c.steps);
    EXPECT_EQ(rb->IsSleeping(), c.asleep) << "at y " << block->transform()->position().y;
    if (c.asleep) {
      const Vector3 at = block->transform()->position();
      EXPECT_LT(at.y, -10.2f);
      EXPECT_GT(at.y, -32.0f) << "asleep a second after it passed the depth";
      Steps(50);
      EXPECT_EQ(block->transform()->position(), at) << "and stays there";
      rb->SetVelocity({0, 0, 0});  // woken, it is still lost: asleep again at once
      Steps(1);
      EXPECT_TRUE(rb->IsSleeping());
    }
    Destroy(block);
    if (ground) Destroy(ground);
    Steps(1);
  }
}

// A pile of debris that one body keeps moving (a block rocking on an edge, a
// ball spinning in place) would stay awake, and be solved, for as long as that
// body moves: Bullet sleeps an island only once every body in it wants to.
// Once nearly all of it has rested for a second, the island sleeps whole if
// the few still moving are slow; a fast one, or more than a few, keep it awake.
// The pile: a row of blocks on the floor with balls spinning on top of it
// (upright, so they stay where they are).
TEST_F(PhysicsTest, PileKeptAwakeByAFewSlowBodiesFallsAsleep) {
  struct Case {
    const char* what;
    int spinning;
    float spin;  // rad/s about the vertical
    bool asleep;
  };
  const Case cases[] = {
      {"one ball spinning slowly on ten blocks", 1, 0.6f, true},
      {"one ball spinning fast", 1, 1.6f, false},
      {"two balls spinning slowly: more than a tenth of the island", 2, 0.6f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* floor = Floor();
    std::vector<GameObject*> made;
    for (int i = 0; i < 10; ++i)
      made.push_back(BodyBox("block" + std::to_string(i), {kBlock * static_cast<float>(i), kBlock / 2, 0},
                             {kBlock, kBlock, kBlock}, kBlockMass));
    std::vector<Rigidbody*> balls;
    for (int b = 0; b < c.spinning; ++b) {
      made.push_back(BodySphere("ball" + std::to_string(b),
                                {kBlock * static_cast<float>(2 + 5 * b), kBlock + kBallRadius, 0}, kBallRadius,
                                kBallMass));
      balls.push_back(Get<Rigidbody>(made.back()));
    }
    Steps(10);
    for (Rigidbody* ball : balls) ball->SetAngularVelocity({0, c.spin, 0});
    Steps(10);
    for (Rigidbody* ball : balls) EXPECT_GT(ball->angularVelocity().magnitude(), 0.3f) << "over the sleep threshold";
    Steps(150);  // 3 s
    for (GameObject* go : made) EXPECT_EQ(Get<Rigidbody>(go)->IsSleeping(), c.asleep) << go->name();
    if (!c.asleep) {
      for (Rigidbody* ball : balls) EXPECT_GT(ball->angularVelocity().magnitude(), 0.3f) << "still spinning";
    }
    for (GameObject* go : made) Destroy(go);
    Destroy(floor);
    Steps(1);
  }
}

}  // namespace
