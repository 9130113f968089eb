// Path finding on the real level (assets/scenes/Game.json as generated):
// BM_BakeGiantArea: the giant's navigation volume baked again (its authored
//   box, or a 12 x 12 m box on the corridor where a scene holds none), against 20 ms.
// BM_BakeWholeFloor: a volume over the whole 60 x 118 m map box, against 100 ms.
// BM_PathQuery: a path between two seeded random points of the whole floor, against 50 us.
// BM_PointGraphQuery: A* over the level's teleport points (links of 12 m at most)
//   between two seeded random places, against 5 us.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/Modules.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshVolume.h"
#include "engine/nav/PointGraph.h"
#include "game/core/platform/PlatformManager.h"
#include "game/gameplay/teleport/TeleportPoint.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vector3;

// The map box of the generated level (tools/scenegen/towers.py).
constexpr float kMapX0 = -30, kMapX1 = 30, kMapZ0 = -68, kMapZ1 = 50;

struct Level {
  std::unique_ptr<engine::World> world;
  engine::nav::NavMeshVolume* giant = nullptr;
  engine::nav::NavMeshVolume* floor = nullptr;
  engine::nav::PointGraph* graph = nullptr;
};

engine::nav::NavMeshVolume* AddVolume(const char* name, Vector3 centre, Vector3 size) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetActive(false);
  go->transform()->SetPosition(centre);
  auto* v = go->AddComponent<engine::nav::NavMeshVolume>();
  v->size = size;
  go->SetActive(true);
  return v;
}

// Built once and never torn down: the world would outlive the registries it
// needs if it were destroyed with the other statics at exit.
Level& TheLevel() {
  static Level& level = *new Level;
  if (level.world) return level;
  stackfall::RegisterModules();
  engine::Log::SetEcho(false);
  engine::ProjectSettings::Get();
  game::PlatformManager::SetPlatformForTests(game::Platform::Oculus_Go);
  level.world = std::make_unique<engine::World>();
  engine::Random::Seed(1);
  if (!engine::SceneManager::LoadSceneFile(engine::Assets::Root() + "/scenes/Game.json", engine::LoadSceneMode::Single))
    return level;
  for (auto* v : engine::FindObjectsOfType<engine::nav::NavMeshVolume>(true)) level.giant = v;
  if (!level.giant) level.giant = AddVolume("GiantAreaStandIn", {-5, 0, -37}, {12, 4, 12});
  level.floor = AddVolume("WholeFloor", {0, 0, (kMapZ0 + kMapZ1) / 2}, {kMapX1 - kMapX0, 6, kMapZ1 - kMapZ0});
  std::vector<Vector3> points;
  for (auto* p : engine::FindObjectsOfType<game::TeleportPoint>(true)) points.push_back(p->transform()->position());
  level.graph = engine::GameObject::Create("Graph")->AddComponent<engine::nav::PointGraph>();
  level.graph->SetNodes(points);
  return level;
}

// Processor time of this thread: on a shared machine the wall clock also counts
// the time other processes held the core.
double ThreadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

void Bake(benchmark::State& state, engine::nav::NavMeshVolume* v, const char* what, double limitMs) {
  if (!v) return state.SkipWithError("the game scene did not load");
  std::vector<double> ms, cpu;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const double c0 = ThreadMs();
    bool ok = v->Bake();
    cpu.push_back(ThreadMs() - c0);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (!ok) return state.SkipWithError(v->bakeError().c_str());
  }
  std::printf(
      "\n%s: p50 %.2f ms, max %.2f ms over %zu bakes (processor time p50 %.2f ms), %d polygons (limit %.0f ms)\n", what,
      Percentile(ms, 0.5), Percentile(ms, 1.0), ms.size(), Percentile(cpu, 0.5), v->mesh().polygonCount(), limitMs);
}

void BM_BakeGiantArea(benchmark::State& state) {
  Level& l = TheLevel();
  Bake(state, l.giant, "Bake of the giant's area", 20);
}
BENCHMARK(BM_BakeGiantArea)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BakeWholeFloor(benchmark::State& state) {
  Level& l = TheLevel();
  Bake(state, l.floor, "Bake of the whole floor (60 x 118 m)", 100);
}
BENCHMARK(BM_BakeWholeFloor)->Unit(benchmark::kMillisecond)->Iterations(10);

// Seeded pairs of points on the mesh, so every run asks the same questions.
std::vector<std::pair<Vector3, Vector3>> Pairs(const engine::nav::NavMesh& mesh, int n) {
  std::vector<std::pair<Vector3, Vector3>> out;
  engine::Random::Seed(7);
  auto pick = [&] {
    for (;;) {
      Vector3 p{engine::Random::Range(kMapX0, kMapX1), 0, engine::Random::Range(kMapZ0, kMapZ1)}, on;
      if (mesh.SamplePosition(p, 0.5f, on)) return on;
    }
  };
  while (static_cast<int>(out.size()) < n) out.emplace_back(pick(), pick());
  return out;
}

void BM_PathQuery(benchmark::State& state) {
  Level& l = TheLevel();
  if (!l.floor || !l.floor->mesh().baked()) return state.SkipWithError("no whole-floor mesh");
  const engine::nav::NavMesh& mesh = l.floor->mesh();
  auto pairs = Pairs(mesh, 256);
  engine::nav::Path path;
  size_t i = 0, failed = 0, corners = 0;
  for (auto _ : state) {
    auto& [a, b] = pairs[i++ % pairs.size()];
    mesh.FindPath(a, b, path);
    failed += path.error;
    corners += path.vectorPath.size();
    benchmark::DoNotOptimize(path.vectorPath.data());
  }
  state.counters["failed"] = static_cast<double>(failed);
  state.counters["corners"] = benchmark::Counter(static_cast<double>(corners), benchmark::Counter::kAvgIterations);
  state.SetLabel("limit 50 us");
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

void BM_PointGraphQuery(benchmark::State& state) {
  Level& l = TheLevel();
  if (!l.graph || l.graph->nodeCount() == 0) return state.SkipWithError("no teleport points");
  std::vector<std::pair<Vector3, Vector3>> pairs;
  engine::Random::Seed(9);
  for (int k = 0; k < 256; ++k)
    pairs.emplace_back(Vector3{engine::Random::Range(kMapX0, kMapX1), 0, engine::Random::Range(kMapZ0, kMapZ1)},
                       Vector3{engine::Random::Range(kMapX0, kMapX1), 0, engine::Random::Range(kMapZ0, kMapZ1)});
  engine::nav::Path path;
  size_t i = 0, failed = 0;
  for (auto _ : state) {
    auto& [a, b] = pairs[i++ % pairs.size()];
    l.graph->FindPath(a, b, path);
    failed += path.error;
    benchmark::DoNotOptimize(path.vectorPath.data());
  }
  state.counters["nodes"] = l.graph->nodeCount();
  state.counters["failed"] = static_cast<double>(failed);
  state.SetLabel("limit 5 us");
}
BENCHMARK(BM_PointGraphQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
