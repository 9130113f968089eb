// The game's own worst collapse, on the level as generated (assets/scenes/
// Game.json) and with the game's own code: headless, frame by frame at 72 Hz,
// logic and physics (nothing is drawn).
//
// - The game boots as it runs, into the game scene, and the opening is
//   skipped with its skip key, as the scenarios do.
// - For every teleport point, the sections the tower handler streams in around
//   it (NestedTowerHandler::StreamRadius) and their blocks are counted; the
//   worst point is the one with the most bodies active (blocks and the
//   figures on them).
// - The player is placed there (TeleportPoint::TeleportToThis), the sections
//   stream in and settle; then 2 s of frames at rest.
// - Then 20 of the game's balls (BallFactory::CreateBall, Ball::LaunchBall at
//   the game's launch speed and ball mass) at once, each aimed from the player's
//   side at one of the tallest towers, in two cases:
//     densest: all 20 into the section with the most blocks;
//     every:   spread over every active section, densest first, so every
//              block the point streams in wakes at once (a section wakes all
//              its blocks when a ball enters its volume).
//   Per frame p50/p99/max over the 10 s after the launch, the physics step's
//   share, and the bodies awake after 1 / 2 / 5 / 10 s. The game's own level
//   reset puts the blocks back between runs.
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "game/gameplay/towers/ForceSleepingAgent.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "tests/game/core/support/Opening.h"

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 72.0f;
constexpr int kBalls = 20;
constexpr int kCollapseFrames = 720;  // 10 s
constexpr int kRestFrames = 144;      // 2 s

using bench::Figures;
using bench::Percentiles;
using bench::ThreadMs;

struct Section {
  Transform* t = nullptr;
  /// The section's dynamic bodies: blocks and the figures on them.
  std::vector<Rigidbody*> blocks;
  int figures = 0;
  // Towers: the blocks' columns (x, z, height of the top block), tallest first.
  struct Column {
    float x, z, top;
  };
  std::vector<Column> columns;
};

struct Point {
  game::TeleportPoint* p = nullptr;
  std::vector<Section*> active;  // densest first
  int blocks = 0;
};

/// One booted game per process: the world, the level's sections and points.
struct Game {
  std::unique_ptr<World> world;
  std::vector<Section> sections;
  std::vector<Point> points;
  Point* worst = nullptr;
  std::string error;

  Game() {
    Log::SetEcho(false);
    stackfall::RegisterModules();
    world = std::make_unique<World>();
    Application::SetHeadless(true);
    Random::Seed(1);
    if (!SceneManager::LoadScene(0, LoadSceneMode::Single)) {
      error = "the boot scene did not load";
      return;
    }
    // Boot (the splashes, the game scene loading in the background), then the
    // opening skipped as a player would, into play.
    if (!game::test::PlayThroughOpening(90.0f, kFrame)) {
      error = "play did not begin within 90 s of the boot";
      return;
    }
    Frames(72);
    auto* handler = FindObjectOfType<game::NestedTowerHandler>();
    if (!handler || !game::DataStorage::instance.get().get()) {
      error = "the game scene has no tower handler or game state";
      return;
    }
    PhysicsWorld::Get().SetSettings(PhysicsWorld::Get().settings());
    for (auto& h : handler->Structures)
      if (Transform* t = h.get()) sections.push_back(Collect(t));
    for (game::TeleportPoint* p : FindObjectsOfType<game::TeleportPoint>(true)) points.push_back(Streamed(p));
    for (Point& p : points)
      if (!worst || p.blocks > worst->blocks) worst = &p;
    if (!worst || worst->active.empty()) error = "no teleport point streams in a section";
  }

  static Section Collect(Transform* t) {
    Section s;
    s.t = t;
    std::map<std::pair<int, int>, float> tops;
    for (Rigidbody* rb : t->gameObject()->GetComponentsInChildren<Rigidbody>(true)) {
      if (rb->isKinematic()) continue;
      s.blocks.push_back(rb);
      if (!rb->gameObject()->CompareTag("PhysicsObject")) {
        ++s.figures;
        continue;  // a figure is no tower
      }
      Vector3 p = rb->transform()->position();
      auto key = std::make_pair(static_cast<int>(std::lround(p.x * 100)), static_cast<int>(std::lround(p.z * 100)));
      tops[key] = std::max(tops[key], p.y);
    }
    for (auto& [k, top] : tops) s.columns.push_back({static_cast<float>(k.first) / 100, static_cast<float>(k.second) / 100, top});
    std::sort(s.columns.begin(), s.columns.end(), [](auto& a, auto& b) { return a.top > b.top; });
    return s;
  }

  Point Streamed(game::TeleportPoint* tp) {
    Point p;
    p.p = tp;
    const Vector3 at = tp->transform()->position();
    const float radius = game::NestedTowerHandler::StreamRadius(at);
    for (Section& s : sections)
      if (Vector3::Distance(s.t->position(), at) < radius) {
        p.active.push_back(&s);
        p.blocks += static_cast<int>(s.blocks.size());
      }
    std::stable_sort(p.active.begin(), p.active.end(), [](Section* a, Section* b) { return a->blocks.size() > b->blocks.size(); });
    return p;
  }

  void Frames(int n, std::vector<double>* ms = nullptr, std::vector<double>* physicsMs = nullptr) {
    for (int i = 0; i < n; ++i) {
      const double physicsBefore = PhysicsWorld::Get().stats().stepSeconds;
      const double t0 = ThreadMs();
      world->Step(kFrame);
      if (ms) ms->push_back(ThreadMs() - t0);
      if (physicsMs) physicsMs->push_back((PhysicsWorld::Get().stats().stepSeconds - physicsBefore) * 1000.0);
    }
  }

  int Awake() const { return PhysicsWorld::Get().stats().awakeBodies; }

  /// The player on the worst point, its sections streamed in and settled.
  void Arrive() {
    worst->p->TeleportToThis(game::PlayerController::RotationType::NoRot, false);
    Frames(72 * 3);
  }

  /// The game's level reset: every moved block back on its baseline pose.
  void ResetLevel() {
    if (auto* h = FindObjectOfType<game::NestedTowerHandler>()) h->ResetBlockPositions(true);
    Frames(72 * 3);
  }

  /// One ball aimed at the 60 % height of a tower, started a short way in front
  /// of it on the side of the player, where it overlaps nothing.
  bool Launch(const Section& s, size_t column) {
    const Section::Column& c = s.columns[column % s.columns.size()];
    const Vector3 from = worst->p->transform()->position();
    Vector3 target{c.x, c.top * 0.6f + 0.1f, c.z};
    Vector3 flat{from.x - c.x, 0, from.z - c.z};
    Vector3 back = flat.magnitude() > 0.01f ? flat.normalized() : Vector3{0, 0, -1};
    auto* factory = FindObjectOfType<game::BallFactory>();
    game::DataStorage* ds = game::DataStorage::instance.get().get();
    if (!factory || !ds) return false;
    for (float d = 1.0f; d < 6.0f; d += 0.25f) {
      Vector3 start = target + back * d;
      if (!Physics::OverlapSphere(start, 0.15f).empty()) continue;
      game::Ball* ball = factory->CreateBall(start, -back);
      if (!ball) return false;
      if (auto* rb = ball->GetComponent<Rigidbody>()) rb->SetMass(ds->Ball_Mass);
      if (auto* sphere = ball->GetComponent<SphereCollider>()) sphere->SetMaterial(ds->Ball_PhyMat);
      ball->LaunchBall(-back, ds->Ball_Velocity, ds->currentSpeedIterator, false);
      return true;
    }
    return false;
  }
};

Game* TheGame() {
  static bool alone = World::CurrentOrNull() == nullptr;
  if (!alone) return nullptr;
  static Game game;
  return &game;
}

struct Run {
  std::vector<double> frames, physics;
  int awakeAt[4] = {0, 0, 0, 0};
  int awakeBefore = 0, awakePeak = 0, launched = 0, sectionsHit = 0;
  int moved = 0;  // bodies of the hit sections more than 0.25 m from where they stood
  std::vector<int> awake;  // after every frame
};

Run Collapse(Game& g, bool everySection) {
  Run run;
  g.ResetLevel();
  g.Arrive();
  run.awakeBefore = g.Awake();
  std::vector<const Section*> targets;
  if (everySection) targets.assign(g.worst->active.begin(), g.worst->active.end());
  else targets.push_back(g.worst->active.front());
  run.sectionsHit = static_cast<int>(std::min<size_t>(targets.size(), kBalls));
  std::vector<std::pair<Rigidbody*, Vector3>> before;
  for (int i = 0; i < run.sectionsHit; ++i)
    for (Rigidbody* rb : targets[static_cast<size_t>(i)]->blocks) before.emplace_back(rb, rb->transform()->position());
  for (int b = 0; b < kBalls; ++b) {
    const Section& s = *targets[static_cast<size_t>(b) % targets.size()];
    run.launched += g.Launch(s, static_cast<size_t>(b) / targets.size());
  }
  const int marks[4] = {72, 144, 360, 720};
  for (int f = 1; f <= kCollapseFrames; ++f) {
    g.Frames(1, &run.frames, &run.physics);
    run.awakePeak = std::max(run.awakePeak, g.Awake());
    run.awake.push_back(g.Awake());
    for (int m = 0; m < 4; ++m)
      if (f == marks[m]) run.awakeAt[m] = g.Awake();
  }
  for (auto& [rb, at] : before) run.moved += Vector3::Distance(rb->transform()->position(), at) > 0.25f;
  return run;
}

void Print(const char* what, const Game& g, const Run& last, const std::vector<double>& frames,
           const std::vector<double>& physics) {
  Figures f = Percentiles(frames), p = Percentiles(physics);
  const Point& w = *g.worst;
  int blocks = 0;
  for (int i = 0; i < std::min<int>(last.sectionsHit, static_cast<int>(w.active.size())); ++i)
    blocks += static_cast<int>(w.active[static_cast<size_t>(i)]->blocks.size());
  std::printf("\n%s: %d balls (%d launched) into %d section(s) of \"%s\" (%d bodies in them); awake before %d\n", what,
              kBalls, last.launched, last.sectionsHit, w.p->gameObject()->name().c_str(), blocks, last.awakeBefore);
  std::printf("  ms per frame:   p50 %.2f / p99 %.2f / max %.2f  (frame 11.1 ms at 90 Hz)\n", f.p50, f.p99, f.max);
  std::printf("  physics step:   p50 %.2f / p99 %.2f / max %.2f\n", p.p50, p.p99, p.max);
  std::printf("  bodies awake at most %d; after 1 / 2 / 5 / 10 s: %d / %d / %d / %d; bodies moved by the hits %d\n",
              last.awakePeak, last.awakeAt[0], last.awakeAt[1], last.awakeAt[2], last.awakeAt[3], last.moved);
  // Where the time goes: the slowest frame and the bodies awake in each half second of the last run.
  std::printf("  last run by half second (slowest frame ms / bodies awake at its end):");
  for (size_t i = 0; i + 36 <= last.frames.size(); i += 36)
    std::printf("%s %.1f/%d", i % 360 == 0 ? "\n   " : "", *std::max_element(last.frames.begin() + static_cast<long>(i), last.frames.begin() + static_cast<long>(i) + 36),
                last.awake[i + 35]);
  std::printf("\n");
}

void PrintLevel(const Game& g) {
  static bool printed = false;
  if (printed) return;
  printed = true;
  int total = 0, figures = 0;
  for (const Section& s : g.sections) total += static_cast<int>(s.blocks.size()), figures += s.figures;
  std::printf("\nThe level: %zu sections, %d bodies (%d blocks, %d figures), %zu teleport points; bodies streamed in\n"
              "per point (blocks and figures):\n",
              g.sections.size(), total, total - figures, figures, g.points.size());
  for (const Point& p : g.points)
    std::printf("  %-14s %4d bodies in %zu sections%s\n", p.p->gameObject()->name().c_str(), p.blocks, p.active.size(),
                &p == g.worst ? "  <- the worst" : "");
  std::printf("  sections of the worst point, densest first:");
  for (const Section* s : g.worst->active) std::printf(" %s (%zu)", s->t->gameObject()->name().c_str(), s->blocks.size());
  std::printf("\n");
}

void CollapseBench(benchmark::State& state, bool everySection) {
  Game* g = TheGame();
  if (!g) {
    state.SkipWithError("another world is alive: run the game's benchmarks alone");
    return;
  }
  if (!g->error.empty()) {
    state.SkipWithError(g->error.c_str());
    return;
  }
  PrintLevel(*g);
  std::vector<double> frames, physics;
  Run last;
  for (auto _ : state) {
    last = Collapse(*g, everySection);
    frames.insert(frames.end(), last.frames.begin(), last.frames.end());
    physics.insert(physics.end(), last.physics.begin(), last.physics.end());
    state.counters["p99_ms"] = Percentiles(last.frames).p99;
  }
  Print(everySection ? "Every active section hit at once" : "The densest section hit", *g, last, frames, physics);
}

void BM_GameLevelAtRest(benchmark::State& state) {
  Game* g = TheGame();
  if (!g || !g->error.empty()) {
    state.SkipWithError(g ? g->error.c_str() : "another world is alive: run the game's benchmarks alone");
    return;
  }
  PrintLevel(*g);
  g->ResetLevel();
  g->Arrive();
  std::vector<double> frames, physics;
  for (auto _ : state) g->Frames(kRestFrames, &frames, &physics);
  Figures f = Percentiles(frames), p = Percentiles(physics);
  std::printf("\nAt rest on \"%s\": ms per frame p50 %.3f / p99 %.3f (physics p50 %.3f); bodies awake %d\n",
              g->worst->p->gameObject()->name().c_str(), f.p50, f.p99, p.p50, g->Awake());
}

void BM_GameLevelDensestSection(benchmark::State& state) { CollapseBench(state, false); }
void BM_GameLevelEverySection(benchmark::State& state) { CollapseBench(state, true); }

}  // namespace

BENCHMARK(BM_GameLevelAtRest)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameLevelDensestSection)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameLevelEverySection)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
