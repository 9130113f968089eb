// The game's worst collapse (every section the worst teleport point streams
// in, hit at once by 20 balls) played for 10 s on 1, 2 and 4 physics threads:
// every body ends in the same pose, to the bit. Each island is solved on
// whichever thread is free, so a solver that kept anything from the island it
// solved before, or took its shuffle from the thread, would part the runs.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/game/gameplay/support/LevelVolley.h"

namespace game::test {
namespace {

struct Pose {
  std::string name;
  float values[7];  // position, rotation
};

struct Outcome {
  std::vector<Pose> poses;
  int launched = 0;
  uint64_t parallelSolves = 0;
  std::string error;
};

Outcome Play(int threads) {
  Outcome out;
  engine::ProjectSettings settings = engine::ProjectSettings::Get();
  settings.physicsThreads = threads;
  engine::ProjectSettings::Set(settings);
  auto world = std::make_unique<engine::World>();
  engine::Application::SetHeadless(true);
  LevelVolley volley;
  if (!volley.Boot(out.error)) return out;
  volley.Arrive();
  out.launched = volley.Volley(true);
  LevelVolley::Frames(720);
  for (engine::Rigidbody* rb : engine::FindObjectsOfType<engine::Rigidbody>(true)) {
    const engine::Vector3 p = rb->transform()->position();
    const engine::Quaternion q = rb->transform()->rotation();
    out.poses.push_back({rb->gameObject()->name(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w}});
  }
  out.parallelSolves = engine::PhysicsWorld::Get().stats().parallelSolves;
  return out;
}

TEST(VolleyDeterminism, EveryBodyEndsInTheSamePoseOnOneTwoAndFourThreads) {
  engine::Log::SetEcho(false);
  stackfall::RegisterModules();
  const engine::ProjectSettings before = engine::ProjectSettings::Get();
  std::vector<Outcome> runs;
  for (int threads : {1, 2, 4}) runs.push_back(Play(threads));
  engine::ProjectSettings::Set(before);

  ASSERT_EQ(runs[0].error, "");
  EXPECT_EQ(runs[0].launched, LevelVolley::kBalls);
  EXPECT_EQ(runs[0].parallelSolves, 0u) << "one thread never wakes the pool";
  ASSERT_GT(runs[0].poses.size(), 1000u);
  for (size_t r = 1; r < runs.size(); ++r) {
    SCOPED_TRACE("run " + std::to_string(r));
    ASSERT_EQ(runs[r].error, "");
    EXPECT_GT(runs[r].parallelSolves, 0u) << "the pool solved islands";
    ASSERT_EQ(runs[r].poses.size(), runs[0].poses.size());
    int differ = 0;
    for (size_t i = 0; i < runs[0].poses.size(); ++i) {
      const Pose &a = runs[0].poses[i], &b = runs[r].poses[i];
      if (a.name == b.name && std::memcmp(a.values, b.values, sizeof a.values) == 0) continue;
      if (++differ <= 3) ADD_FAILURE() << "body " << i << " \"" << a.name << "\" ends elsewhere (\"" << b.name << "\")";
    }
    EXPECT_EQ(differ, 0) << "bodies whose pose differs from the run on one thread";
  }
}

}  // namespace
}  // namespace game::test
