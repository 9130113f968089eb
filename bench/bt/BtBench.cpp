// One tree tick for 1, 10, 100 and 1,000 copies of the giant's tree
// (assets/ai/GiantZombie.json), each on its own object with the giant's
// controller and a stand-in path agent that arrives after a few ticks, so every
// branch (the alive guard, the player lookup and reach check, the swipe and its
// wait, the new waypoint, seek and wait) is part of the figure. The player
// stands where a tenth of the giants are in reach. Only the trees are ticked:
// a swipe, once started, stays on (its routine is not stepped), and those
// giants go on asking for swipes that are refused.
// Prints microseconds per tree tick and the allocations made by the ticks
// (this binary counts every operator new while the timed loop runs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BtTypes.h"
#include "engine/bt/PathAgent.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/GameModule.h"
#include "game/gameplay/enemies/GiantZombie_AI.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
void RegisterAnimTypes();
void RegisterRenderTypes();
void RegisterAudioTypes();
void RegisterUiTypes();
void RegisterInputTypes();
void RegisterXrTypes();
void RegisterPhysicsTypes();
}  // namespace engine

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Arrives four ticks after each new destination; stops when told.
class BenchAgent : public Component, public bt::PathAgent {
 public:
  float speed() const override { return speed_; }
  void SetSpeed(float s) override { speed_ = s; }
  bool canMove() const override { return true; }
  void SetCanMove(bool) override {}
  bool isStopped() const override { return stopped_; }
  void SetIsStopped(bool s) override { stopped_ = s; }
  bool SetDestination(const Vector3& p) override {
    ++plans;
    dest_ = p;
    left_ = 4;
    return true;
  }
  Vector3 destination() const override { return dest_; }
  float remainingDistance() const override { return left_-- > 0 ? 10.0f : 0.0f; }
  long plans = 0;

 private:
  float speed_ = 1;
  bool stopped_ = true;
  Vector3 dest_{1e9f, 0, 0};
  mutable int left_ = 0;
};

std::string TreePath() { return Assets::Root() + "/ai/GiantZombie.json"; }

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterAnimTypes();
  RegisterUiTypes();
  RegisterInputTypes();
  RegisterXrTypes();
  RegisterBtTypes();
  game::RegisterGameTypes();
  TypeList().Add<BenchAgent>("BenchAgent", 0);
  Log::SetEcho(false);
  ProjectSettings::Get();
}

void BM_TreeTick(benchmark::State& state) {
  Setup();
  const int copies = static_cast<int>(state.range(0));
  World world;
  std::string error;
  auto tree = bt::TreeAsset::LoadAsset(TreePath(), error);
  if (!tree) {
    state.SkipWithError(error.c_str());
    return;
  }
  GameObject* player = GameObject::Create("Player");
  player->SetTag("Player");
  std::vector<bt::BehaviorTree*> trees;
  for (int i = 0; i < copies; ++i) {
    GameObject* go = GameObject::Create("Giant");
    // A tenth stand 2 m in front of the player: those swipe.
    go->transform()->SetPosition(i % 10 == 0 ? Vector3{0, 0, -2} : Vector3{40.0f + static_cast<float>(i), 0, 0});
    go->AddComponent<BenchAgent>();
    auto* t = go->AddComponent<bt::BehaviorTree>();
    t->SetTree(tree);
    go->AddComponent<game::GiantZombie_AI>();
    trees.push_back(t);
  }
  world.Step(1.0f / 72.0f);  // wakes the tasks; sets the frame time the tasks read
  for (int i = 0; i < 200; ++i)
    for (auto* t : trees) t->instance().Tick();  // past every first run (what a first run sizes)
  long ticks = 0;
  engine::test::StartCountingAllocations();
  const auto t0 = Clock::now();
  for (auto _ : state) {
    for (auto* t : trees) t->instance().Tick();
    ticks += copies;
  }
  const auto t1 = Clock::now();
  const long allocations = engine::test::StopCountingAllocations();
  const double us = std::chrono::duration<double, std::micro>(t1 - t0).count() / static_cast<double>(ticks);
  state.counters["us_per_tree"] = us;
  state.counters["allocations"] = static_cast<double>(allocations);
  long plans = 0, swiping = 0;
  for (auto* t : trees) {
    plans += t->GetComponent<BenchAgent>()->plans;
    swiping += t->GetComponent<game::GiantZombie_AI>()->swiping;
  }
  state.counters["seeks_per_1000_ticks"] =
      1000.0 * static_cast<double>(plans) / static_cast<double>(ticks + 200L * copies);
  state.SetLabel(tree->name + ", " + std::to_string(swiping) + " swiping (limit 1 us, 0 allocations)");
}
BENCHMARK(BM_TreeTick)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
