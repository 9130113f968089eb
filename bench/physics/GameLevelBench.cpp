// The game's own worst collapse, on the level as generated (assets/scenes/
// Game.json) and with the game's own code: headless, frame by frame at 72 Hz,
// logic and physics (nothing is drawn; bench_render's GameLevelEverySection
// draws the same collapse). The level, the worst teleport point and the
// volley are tests/game/gameplay/support/LevelVolley.h's:
//   densest: all 20 balls into the section with the most blocks;
//   every:   spread over every active section, so every block the point
//            streams in wakes at once.
// The argument is the number of threads that solve the physics islands
// (PhysicsSettings::threads). Frames are timed by the wall clock (the pool's
// threads work for the frame too); the CPU time of the stepping thread is
// printed beside it. Per frame p50/p99/max over the 10 s after the launch, the
// physics step's share, and the bodies awake after 1 / 2 / 5 / 10 s. The
// game's own level reset puts the blocks back between runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "bench/physics/BenchStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallFactory.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "tests/game/gameplay/support/LevelVolley.h"

namespace {
using namespace engine;

constexpr float kFrame = game::test::LevelVolley::kFrame;
constexpr int kBalls = game::test::LevelVolley::kBalls;
constexpr int kCollapseFrames = 720;  // 10 s
constexpr int kRestFrames = 144;      // 2 s

using bench::Figures;
using bench::Percentiles;
using bench::ThreadMs;

using Volley = game::test::LevelVolley;
using Section = Volley::Section;
using Point = Volley::Point;

double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// One booted game per process: the world, the level's sections and points.
struct Game : Volley {
  std::unique_ptr<World> world;
  std::string error;

  Game() {
    Log::SetEcho(false);
    stackfall::RegisterModules();
    world = std::make_unique<World>();
    Application::SetHeadless(true);
    if (!Boot(error)) return;
    PhysicsWorld::Get().SetSettings(PhysicsWorld::Get().settings());
  }

  /// Frames with their wall-clock time, the stepping thread's CPU time and
  /// the physics step's wall-clock time, each in ms.
  struct Times {
    std::vector<double> frames, cpu, physics;
  };
  void Timed(int n, Times& t) {
    for (int i = 0; i < n; ++i) {
      const double physicsBefore = PhysicsWorld::Get().stats().stepWallSeconds;
      const double w0 = WallMs(), c0 = ThreadMs();
      world->Step(kFrame);
      t.cpu.push_back(ThreadMs() - c0);
      t.frames.push_back(WallMs() - w0);
      t.physics.push_back((PhysicsWorld::Get().stats().stepWallSeconds - physicsBefore) * 1000.0);
    }
  }

  int Awake() const { return PhysicsWorld::Get().stats().awakeBodies; }
};

void SetThreads(int threads) {
  PhysicsSettings s = PhysicsWorld::Get().settings();
  s.threads = threads;
  PhysicsWorld::Get().SetSettings(s);
}

Game* TheGame() {
  static bool alone = World::CurrentOrNull() == nullptr;
  if (!alone) return nullptr;
  static Game game;
  return &game;
}

struct Run {
  Game::Times times;
  int awakeAt[4] = {0, 0, 0, 0};
  int awakeBefore = 0, awakePeak = 0, launched = 0, sectionsHit = 0;
  int moved = 0;           // bodies of the hit sections more than 0.25 m from where they stood
  std::vector<int> awake;  // after every frame
};

Run Collapse(Game& g, bool everySection) {
  Run run;
  g.ResetLevel();
  g.Arrive();
  run.awakeBefore = g.Awake();
  std::vector<const Section*> targets = g.Targets(everySection);
  run.sectionsHit = static_cast<int>(targets.size());
  std::vector<std::pair<Rigidbody*, Vector3>> before;
  for (const Section* s : targets)
    for (Rigidbody* rb : s->bodies) before.emplace_back(rb, rb->transform()->position());
  run.launched = g.Volley(everySection);
  const int marks[4] = {72, 144, 360, 720};
  for (int f = 1; f <= kCollapseFrames; ++f) {
    g.Timed(1, run.times);
    run.awakePeak = std::max(run.awakePeak, g.Awake());
    run.awake.push_back(g.Awake());
    for (int m = 0; m < 4; ++m)
      if (f == marks[m]) run.awakeAt[m] = g.Awake();
  }
  for (auto& [rb, at] : before) run.moved += Vector3::Distance(rb->transform()->position(), at) > 0.25f;
  return run;
}

void Print(const char* what, int threads, const Game& g, const Run& last, const Game::Times& all) {
  Figures f = Percentiles(all.frames), c = Percentiles(all.cpu), p = Percentiles(all.physics);
  const Point& w = *g.worst;
  int bodies = 0;
  for (const Section* s : g.Targets(last.sectionsHit > 1)) bodies += static_cast<int>(s->bodies.size());
  std::printf(
      "\n%s, %d thread(s): %d balls (%d launched) into %d section(s) of \"%s\" (%d bodies in them); "
      "awake before %d\n",
      what, threads, kBalls, last.launched, last.sectionsHit, w.p->gameObject()->name().c_str(), bodies,
      last.awakeBefore);
  std::printf("  ms per frame:   p50 %.2f / p99 %.2f / max %.2f  (wall clock; frame 11.1 ms at 90 Hz)\n", f.p50, f.p99,
              f.max);
  std::printf("  stepping thread's CPU: p50 %.2f / p99 %.2f\n", c.p50, c.p99);
  std::printf("  physics step:   p50 %.2f / p99 %.2f / max %.2f\n", p.p50, p.p99, p.max);
  std::printf("  bodies awake at most %d; after 1 / 2 / 5 / 10 s: %d / %d / %d / %d; bodies moved by the hits %d\n",
              last.awakePeak, last.awakeAt[0], last.awakeAt[1], last.awakeAt[2], last.awakeAt[3], last.moved);
  // Where the time goes: the slowest frame and the bodies awake in each half second of the last run.
  const std::vector<double>& lf = last.times.frames;
  std::printf("  last run by half second (slowest frame ms / bodies awake at its end):");
  for (size_t i = 0; i + 36 <= lf.size(); i += 36)
    std::printf("%s %.1f/%d", i % 360 == 0 ? "\n   " : "",
                *std::max_element(lf.begin() + static_cast<long>(i), lf.begin() + static_cast<long>(i) + 36),
                last.awake[i + 35]);
  std::printf("\n");
}

void PrintLevel(const Game& g) {
  static bool printed = false;
  if (printed) return;
  printed = true;
  int total = 0, figures = 0;
  for (const Section& s : g.sections) total += static_cast<int>(s.bodies.size()), figures += s.figures;
  std::printf(
      "\nThe level: %zu sections, %d bodies (%d blocks, %d figures), %zu teleport points; bodies streamed in\n"
      "per point (blocks and figures):\n",
      g.sections.size(), total, total - figures, figures, g.points.size());
  for (const Point& p : g.points)
    std::printf("  %-14s %4d bodies in %zu sections%s\n", p.p->gameObject()->name().c_str(), p.bodies, p.active.size(),
                &p == g.worst ? "  <- the worst" : "");
  std::printf("  sections of the worst point, densest first:");
  for (const Section* s : g.worst->active)
    std::printf(" %s (%zu)", s->t->gameObject()->name().c_str(), s->bodies.size());
  std::printf("\n");
}

Game* UsableGame(benchmark::State& state) {
  Game* g = TheGame();
  if (!g) {
    state.SkipWithError("another world is alive: run the game's benchmarks alone");
    return nullptr;
  }
  if (!g->error.empty()) {
    state.SkipWithError(g->error.c_str());
    return nullptr;
  }
  PrintLevel(*g);
  return g;
}

// The p99 of each thread count's every-section runs in this process, so the
// last one can say how it compares with one thread on the same machine load.
std::map<int, double> g_everyP99;

void CollapseBench(benchmark::State& state, bool everySection) {
  Game* g = UsableGame(state);
  if (!g) return;
  const int threads = static_cast<int>(state.range(0));
  SetThreads(threads);
  Game::Times all;
  Run last;
  std::string runs;  // each run's bodies awake after 10 s and bodies moved (runs start at other seeds)
  for (auto _ : state) {
    last = Collapse(*g, everySection);
    runs += " " + std::to_string(last.awakeAt[3]) + "/" + std::to_string(last.moved);
    for (auto v : {&Game::Times::frames, &Game::Times::cpu, &Game::Times::physics})
      (all.*v).insert((all.*v).end(), (last.times.*v).begin(), (last.times.*v).end());
    state.counters["p99_ms"] = Percentiles(last.times.frames).p99;
  }
  Print(everySection ? "Every active section hit at once" : "The densest section hit", threads, *g, last, all);
  std::printf("  every run, bodies awake after 10 s / bodies moved by the hits:%s\n", runs.c_str());
  if (!everySection) return;
  const double p99 = Percentiles(all.frames).p99;
  g_everyP99[threads] = p99;
  if (threads != 1 && g_everyP99.count(1))
    std::printf("  p99 against 1 thread in this run: %.2f (%.2f / %.2f ms)\n", p99 / g_everyP99[1], p99, g_everyP99[1]);
}

void BM_GameLevelAtRest(benchmark::State& state) {
  Game* g = UsableGame(state);
  if (!g) return;
  const int threads = static_cast<int>(state.range(0));
  SetThreads(threads);
  g->ResetLevel();
  g->Arrive();
  Game::Times t;
  for (auto _ : state) g->Timed(kRestFrames, t);
  Figures f = Percentiles(t.frames), c = Percentiles(t.cpu), p = Percentiles(t.physics);
  std::printf(
      "\nAt rest on \"%s\", %d thread(s): ms per frame p50 %.3f / p99 %.3f (wall clock; stepping thread's "
      "CPU p50 %.3f; physics p50 %.3f); bodies awake %d\n",
      g->worst->p->gameObject()->name().c_str(), threads, f.p50, f.p99, c.p50, p.p50, g->Awake());
}

void BM_GameLevelDensestSection(benchmark::State& state) { CollapseBench(state, false); }
void BM_GameLevelEverySection(benchmark::State& state) { CollapseBench(state, true); }

}  // namespace

BENCHMARK(BM_GameLevelAtRest)->Arg(1)->Arg(4)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameLevelDensestSection)->Arg(4)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameLevelEverySection)->Arg(1)->Arg(4)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
