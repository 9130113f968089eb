// Substeps with every dynamic body asleep skip most of Bullet's step. They
// must change nothing: the same scene played with them on and off gives the
// same poses and the same sleep states in every frame, to the bit. The scene
// holds what such a substep has to get right: kinematic bodies moving beside
// sleeping towers, one sweeping into a tower (the substep starts quiet and is
// finished as Bullet does it), a block put to sleep by game code and one added
// asleep in a quiet stretch, both woken (they must fall asleep again as soon as
// a block that never moved), a
// tower authored asleep hit by a ball, and a force on a sleeping block (it
// wakes the block).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;
using namespace engine::test;

namespace {

constexpr float kBlock = 0.5f;
constexpr float kBlockMass = 0.011f;

struct Frame {
  std::vector<float> poses;  // position and rotation of every body, in creation order
  std::vector<bool> asleep;
};

struct Played {
  std::vector<Frame> frames;
  detail::StackfallDynamicsWorld::SolveStats stats;
  float towerBMoved = 0, towerAMoved = 0;
  bool wokenBlocksAsleepSoon = false;
};

class QuietSubsteps : public PhysicsTest {
 protected:
  detail::StackfallDynamicsWorld& Bt() {
    return *static_cast<detail::StackfallDynamicsWorld*>(PhysicsWorld::Get().scene().bt());
  }

  Rigidbody* Block(const std::string& name, Vector3 at, bool asleep) {
    Rigidbody* rb = Cube(name, at, kBlock, kBlockMass, asleep);
    bodies.push_back(rb);
    return rb;
  }

  std::vector<Rigidbody*> Tower(const std::string& name, Vector3 base) {
    std::vector<Rigidbody*> t;
    for (int i = 0; i < 8; ++i)
      t.push_back(Block(name + std::to_string(i), base + Vector3{0, kBlock * (static_cast<float>(i) + 0.5f), 0}, true));
    return t;
  }

  Rigidbody* Kinematic(const std::string& name, Vector3 at) {
    GameObject* go = BodyBox(name, at, {kBlock, kBlock, kBlock}, 1);
    auto* rb = Get<Rigidbody>(go);
    rb->SetIsKinematic(true);
    bodies.push_back(rb);
    return rb;
  }

  void Record(Played& p) {
    Frame f;
    for (Rigidbody* rb : bodies) {
      const Vector3 at = rb->transform()->position();
      const Quaternion q = rb->transform()->rotation();
      f.poses.insert(f.poses.end(), {at.x, at.y, at.z, q.x, q.y, q.z, q.w});
      f.asleep.push_back(rb->IsSleeping());
    }
    p.frames.push_back(f);
  }

  Played Play(bool quiet) {
    world.reset();
    bodies.clear();
    world = std::make_unique<World>();
    world->CreateScene("quiet");
    Random::Seed(1234);
    Bt().quietSubsteps = quiet;
    Played p;
    Floor();
    std::vector<Rigidbody*> towerA = Tower("A", {0, 0, 0});
    std::vector<Rigidbody*> towerB = Tower("B", {3, 0, 0});
    Rigidbody* dropped = Block("dropped", {-3, 1.5f, 0}, false);
    Rigidbody* pushed = Block("pushed", {-3, 0.25f, 3}, true);
    Rigidbody* circling = Kinematic("circling", {6, 0.25f, 6});
    Rigidbody* sweeper = Kinematic("sweeper", {3, 1.5f, -3});
    const Vector3 a0 = towerA.back()->transform()->position(), b0 = towerB.back()->transform()->position();
    std::vector<Vector3> aStart;
    for (Rigidbody* rb : towerA) aStart.push_back(rb->transform()->position());
    auto frames = [&](int n, auto&& each) {
      for (int i = 0; i < n; ++i) {
        each(i);
        Steps(1);
        Record(p);
      }
    };
    auto circle = [&](int i) {
      const float t = static_cast<float>(i) * 0.1f;
      circling->MovePosition({6 + std::cos(t), 0.25f, 6 + std::sin(t)});
    };
    // The dropped block lands, and is put to sleep before Bullet would.
    frames(40, circle);
    dropped->Sleep();
    // Nothing dynamic awake: quiet, only the kinematic body circling.
    frames(100, circle);
    // Added asleep while every dynamic body sleeps.
    Rigidbody* added = Block("added", {-3, 0.25f, -3}, true);
    frames(20, circle);
    // Woken where they lie, neither has moved since.
    dropped->WakeUp();
    added->WakeUp();
    frames(20, circle);
    p.wokenBlocksAsleepSoon = dropped->IsSleeping() && added->IsSleeping();
    frames(50, circle);
    // The sweeper passes through tower B's upper half.
    frames(60, [&](int i) {
      circle(i);
      sweeper->MovePosition({3, 1.5f, -3 + 0.1f * static_cast<float>(i)});
    });
    frames(150, circle);
    // A force on a sleeping block; a ball into tower A.
    pushed->AddForce({0.3f, 0, 0}, ForceMode::Force);
    GameObject* ball = BodySphere("ball", a0 + Vector3{0, 0, -4}, 0.09375f, 0.015f);
    Get<Rigidbody>(ball)->SetVelocity({0, 0, 15.2f});
    bodies.push_back(Get<Rigidbody>(ball));
    frames(200, circle);
    // The ball may take out the top block or the one under it (the top then
    // drops a block's height): the farthest block of the tower counts.
    for (size_t i = 0; i < towerA.size(); ++i)
      p.towerAMoved = std::max(p.towerAMoved, Vector3::Distance(towerA[i]->transform()->position(), aStart[i]));
    p.towerBMoved = Vector3::Distance(towerB.back()->transform()->position(), b0);
    p.stats = Bt().solveStats();
    return p;
  }

  std::vector<Rigidbody*> bodies;
};

TEST_F(QuietSubsteps, ChangeNothingToTheBit) {
  const Played on = Play(true);
  const Played off = Play(false);

  EXPECT_GT(on.stats.quietSubsteps, 100u) << "the level at rest stepped quietly";
  EXPECT_GT(on.stats.quietWoken, 0u) << "the sweeper woke tower B from a quiet start";
  EXPECT_EQ(off.stats.quietSubsteps + off.stats.quietWoken, 0u);
  EXPECT_GT(on.towerBMoved, 0.5f) << "the sweeper knocked tower B";
  EXPECT_GT(on.towerAMoved, 1.0f) << "the ball knocked tower A";
  EXPECT_TRUE(on.wokenBlocksAsleepSoon) << "blocks put to sleep or added asleep count as at rest when woken";

  ASSERT_EQ(on.frames.size(), off.frames.size());
  int differ = 0;
  for (size_t f = 0; f < on.frames.size(); ++f) {
    const Frame &a = on.frames[f], &b = off.frames[f];
    ASSERT_EQ(a.poses.size(), b.poses.size());
    const bool same =
        std::memcmp(a.poses.data(), b.poses.data(), a.poses.size() * sizeof(float)) == 0 && a.asleep == b.asleep;
    if (!same && ++differ <= 3) ADD_FAILURE() << "frame " << f << " differs";
  }
  EXPECT_EQ(differ, 0) << "frames that differ with quiet substeps on";
}

}  // namespace
