// Drawing a full level on the software rasteriser (Mesa's llvmpipe, all cores),
// off-screen through EGL at 1280 x 720.
//   CentreEye:         a synthetic worst case: about 2,500 wood blocks in towers
//                      of 10-20, all in view, every block a resting rigid body
//                      with its own material copy, 40 figures of five primitives
//                      each in four colours, a floor, under a sky; the back end's
//                      frame alone (gather, instanced draws), finished on the GPU;
//   WholeFrameAtRest:  the same level, one whole World::Step at the standalone
//                      headsets' 1/72 s (logic, physics at rest, drawing), finished.
//   GameLevelAtRest:   the game itself: the boot, the opening skipped (as a
//                      player's skip key does), then the generated level from
//                      "TeleportStart" at rest, whole frames at 1/72 s;
//   GameCentreEye/N:   the same run, the back end's frame alone, the head turned
//                      N degrees (0 down the corridor, +-50 along the tower rows);
//   GameLevelEverySection/N: the game's worst collapse drawn (LevelVolley.h:
//                      the player on the point that streams in the most, facing
//                      its densest section, 20 balls into every section at
//                      once), whole frames for 10 s with N physics threads:
//                      per-frame p50/p99/max of logic + physics + drawing,
//                      and of its parts: physics, the back end's frame on
//                      this thread, and the wait for the rasteriser's threads
//                      to finish what it handed them.
// Each prints milliseconds and frames per second (wall clock), the CPU time of
// the whole process (the rasteriser's threads too), draw calls, triangles and
// the time the back end took to gather the world's drawables. Set
// STACKFALL_BENCH_PICTURES to a folder to keep each benchmark's last frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <epoxy/gl.h>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/Modules.h"
#include "app/OffscreenRenderer.h"
#include "bench/physics/BenchStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/gl/EglContext.h"
#include "engine/gl/GlRenderBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/xr/DesktopMapping.h"
#include "engine/xr/XrSystem.h"
#include "tests/game/core/support/Opening.h"
#include "tests/game/gameplay/support/LevelVolley.h"

namespace {
using namespace engine;
using namespace engine::render;

constexpr int kBlocks = 2500;
constexpr int kTowersPerRow = 14;
constexpr float kBlock = 0.5f;

GameObject* Shape(PrimitiveType type, Vector3 pos, Vector3 scale, Color c, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create("Part", parent);
  go->transform()->SetLocalPosition(pos);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(type);
  auto* mr = go->AddComponent<MeshRenderer>();
  auto m = std::make_shared<Material>();
  m->SetColor(c);
  mr->SetSharedMaterial(m);
  return go;
}

// A figure as the level generator builds them: body, head, two arms, a hat.
void Figure(Vector3 at, Color body) {
  GameObject* root = GameObject::Create("Figure");
  root->transform()->SetPosition(at);
  Transform* t = root->transform();
  Shape(PrimitiveType::Capsule, {0, 0.5f, 0}, {0.4f, 0.5f, 0.3f}, body, t);
  Shape(PrimitiveType::Sphere, {0, 1.15f, 0}, {0.32f, 0.32f, 0.32f}, {0.85f, 0.75f, 0.6f, 1}, t);
  Shape(PrimitiveType::Cylinder, {-0.28f, 0.6f, 0}, {0.1f, 0.3f, 0.1f}, body, t);
  Shape(PrimitiveType::Cylinder, {0.28f, 0.6f, 0}, {0.1f, 0.3f, 0.1f}, body, t);
  Shape(PrimitiveType::Cube, {0, 1.36f, 0}, {0.3f, 0.08f, 0.3f}, {0.15f, 0.15f, 0.15f, 1}, t);
}

struct Level {
  std::unique_ptr<gl::EglContext> context;
  std::unique_ptr<World> world;
  gl::GlRenderBackend* backend = nullptr;
  std::string error;

  Level() {
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    context = gl::EglContext::Create(error);
    if (!context) return;
    world = std::make_unique<World>();
    world->CreateScene("bench");
    auto b = gl::GlRenderBackend::Create(error);
    if (!b) return;
    backend = b.get();
    world->GetSubsystem<RenderSystem>().SetBackend(std::move(b));
    Screen::SetResolution(1280, 720);
    Build();
    world->Step(1.0f / 72.0f);  // bodies enter the physics scene, meshes upload
  }
  ~Level() {
    if (world) world->GetSubsystem<RenderSystem>().SetBackend(nullptr);
    world.reset();
  }

  void Build() {
    GameObject* cam = GameObject::Create("CenterEyeAnchor");
    cam->transform()->SetPosition({13, 1.7f, -9});
    cam->transform()->SetEulerAngles({12, 0, 0});
    cam->AddComponent<Camera>();
    GameObject* floor = Shape(PrimitiveType::Plane, {13, 0, 20}, {10, 1, 10}, {0.45f, 0.5f, 0.35f, 1});
    floor->AddComponent<BoxCollider>()->SetSize({10, 0.01f, 10});
    const FieldDecl* asleep = TypeRegistry::Find("Rigidbody")->FindField("startAsleep");
    const Color wood[3] = {{0.72f, 0.52f, 0.30f, 1}, {0.64f, 0.45f, 0.25f, 1}, {0.78f, 0.60f, 0.38f, 1}};
    uint32_t seed = 12345;  // the same level every run
    int made = 0, tower = 0;
    while (made < kBlocks) {
      seed = seed * 1664525u + 1013904223u;
      int h = std::min(10 + int((seed >> 16) % 11), kBlocks - made);
      float x = (tower % kTowersPerRow) * 2.0f, z = (tower / kTowersPerRow) * 3.0f;
      for (int i = 0; i < h; ++i, ++made) {
        GameObject* go =
            Shape(PrimitiveType::Cube, {x, kBlock * (i + 0.5f), z}, {kBlock, kBlock, kBlock}, wood[(made * 7) % 3]);
        go->SetActive(false);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(0.011f);
        LoadContext ctx;
        asleep->load(rb, Json(true), ctx);
        go->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        go->SetActive(true);
      }
      if (tower % 4 == 0) {
        const Color kinds[4] = {
            {0.35f, 0.6f, 0.3f, 1}, {0.3f, 0.4f, 0.8f, 1}, {0.8f, 0.3f, 0.3f, 1}, {0.6f, 0.4f, 0.7f, 1}};
        Figure({x, kBlock * h, z}, kinds[(tower / 4) % 4]);
      }
      ++tower;
    }
  }
};

// The engine has one world at a time: the first benchmark to run keeps its
// world, the others then skip (run them one at a time with --benchmark_filter).
Level* TheLevel() {
  static bool made = false;
  if (!made && World::CurrentOrNull()) return nullptr;
  made = true;
  static Level level;
  return &level;
}

void Finish() { glFinish(); }

// CPU time of the whole process (this thread and the rasteriser's threads):
// the work a frame takes, which a shared machine's load does not inflate the
// way it does the wall-clock time.
double ProcessCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// With STACKFALL_BENCH_PICTURES set to a folder, each benchmark leaves its
// last frame there as a PNG, to see what was measured.
void Picture(gl::GlRenderBackend& b, const char* name) {
  const char* dir = std::getenv("STACKFALL_BENCH_PICTURES");
  if (!dir || !*dir) return;
  std::string err;
  if (!WritePng(std::string(dir) + "/" + name + ".png", b.ReadCentreEye(), err))
    std::fprintf(stderr, "%s\n", err.c_str());
}

// Wall-clock and process CPU time of the frames a benchmark loop draws.
struct Timing {
  double wallMs = 0, cpuMs = 0, gatherMs = 0;
  int frames = 0;
};

template <class Frame>
Timing Measure(benchmark::State& state, Frame frame, const gl::GlRenderBackend& b) {
  Timing t;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    double c0 = ProcessCpuMs();
    frame();
    Finish();
    t.cpuMs += ProcessCpuMs() - c0;
    t.gatherMs += b.stats().gatherMs;
    t.wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++t.frames;
  }
  return t;
}

void Report(benchmark::State& state, const gl::GlFrameStats& s, const Timing& t, const char* what) {
  double ms = t.frames ? t.wallMs / t.frames : 0, cpu = t.frames ? t.cpuMs / t.frames : 0;
  double gather = t.frames ? t.gatherMs / t.frames : 0;
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = double(s.triangles);
  state.counters["instances"] = s.meshInstances;
  state.counters["ms"] = ms;
  state.counters["fps"] = ms > 0 ? 1000.0 / ms : 0;
  state.counters["cpuMs"] = cpu;
  state.counters["gatherMs"] = gather;
  std::printf(
      "%s: %.2f ms a frame (%.0f frames per second; %.2f ms of CPU over all threads), %d draw calls, "
      "%lld triangles, %d mesh instances; gathering them took %.2f ms\n",
      what, ms, ms > 0 ? 1000.0 / ms : 0.0, cpu, s.drawCalls, s.triangles, s.meshInstances, gather);
}

// The synthetic level, or null with the benchmark skipped.
Level* UsableLevel(benchmark::State& state) {
  Level* l = TheLevel();
  if (!l) {
    state.SkipWithError("another benchmark's world is alive: run each benchmark alone (--benchmark_filter=NAME)");
    return nullptr;
  }
  if (!l->backend) {
    state.SkipWithError(("no OpenGL: " + l->error).c_str());
    return nullptr;
  }
  return l;
}

void CentreEye(benchmark::State& state) {
  Level* l = UsableLevel(state);
  if (!l) return;
  RenderSystem& rs = l->world->GetSubsystem<RenderSystem>();
  Timing t = Measure(
      state, [&] { l->backend->DrawFrame(rs); }, *l->backend);
  Picture(*l->backend, "CentreEye");
  Report(state, l->backend->stats(), t, "centre eye 1280x720");
}

void WholeFrameAtRest(benchmark::State& state) {
  Level* l = UsableLevel(state);
  if (!l) return;
  Timing t = Measure(
      state, [&] { l->world->Step(1.0f / 72.0f); }, *l->backend);
  Report(state, l->backend->stats(), t, "whole frame at rest (logic + physics + drawing)");
}

struct GameRun {
  std::unique_ptr<World> world;
  std::unique_ptr<stackfall::OffscreenRenderer> renderer;
  xr::DesktopMapping mouse;
  float headYaw = 0;
  bool playing = false;
  GameRun() {
    Log::SetEcho(false);
    stackfall::RegisterModules();
    world = std::make_unique<World>();
    Application::SetHeadless(true);
    Random::Seed(1);
    renderer = std::make_unique<stackfall::OffscreenRenderer>(*world);
    if (!renderer->backend() || !SceneManager::LoadScene(0, LoadSceneMode::Single)) return;
    // Past the opening into play, then two seconds for what play starts (streaming, the glows).
    playing = game::test::PlayThroughOpening(60.0f, 1.0f / 72.0f);
    for (int i = 0; i < 144; ++i) world->Step(1.0f / 72.0f);
  }
  ~GameRun() {
    renderer.reset();
    world.reset();
  }
  /// Turns the head (Left Shift + mouse, as a desktop player would) to yaw
  /// degrees right of where the game started it, and lets a frame apply it.
  void TurnHead(float yaw) {
    auto& devices = xr::XrSystem::Current().devices();
    mouse.OnKey(devices, KeyCode::LeftShift, true);
    mouse.OnMouseMotion(devices, yaw - headYaw, 0);
    mouse.OnKey(devices, KeyCode::LeftShift, false);
    headYaw = yaw;
    world->Step(1.0f / 72.0f);
  }
};

// The game's run, or null with the benchmark skipped. One world per process:
// with the synthetic level's world alive the game's cannot start.
GameRun* UsableGame(benchmark::State& state) {
  static bool alone = World::CurrentOrNull() == nullptr;
  if (!alone) {
    state.SkipWithError(
        "another benchmark's world is alive: run the game's benchmarks alone (--benchmark_filter=Game)");
    return nullptr;
  }
  static GameRun run;
  if (!run.renderer->backend()) {
    state.SkipWithError("no OpenGL");
    return nullptr;
  }
  if (!run.playing) {
    state.SkipWithError("the game did not get past its opening into play");
    return nullptr;
  }
  return &run;
}

void GameLevelAtRest(benchmark::State& state) {
  GameRun* run = UsableGame(state);
  if (!run) return;
  run->TurnHead(0);
  Timing t = Measure(
      state, [&] { run->world->Step(1.0f / 72.0f); }, *run->renderer->backend());
  Picture(*run->renderer->backend(), "GameLevelAtRest");
  Report(state, run->renderer->backend()->stats(), t, "the game's level at rest, whole frame");
}

// The back end's frame alone, the head turned by the argument (degrees right):
// 0 looks down the corridor between the tower rows, 50 at the right-hand row.
void GameCentreEye(benchmark::State& state) {
  GameRun* run = UsableGame(state);
  if (!run) return;
  run->TurnHead(float(state.range(0)));
  RenderSystem& rs = run->world->GetSubsystem<RenderSystem>();
  gl::GlRenderBackend& b = *run->renderer->backend();
  Timing t = Measure(
      state, [&] { b.DrawFrame(rs); }, b);
  Picture(b, ("GameCentreEye" + std::to_string(state.range(0))).c_str());
  Report(state, b.stats(), t, "the game's centre eye 1280x720");
}

// The worst collapse, drawn. The level is surveyed once; each iteration puts
// the blocks back (the game's level reset), arrives, turns the head to the
// densest section and launches the volley.
void GameLevelEverySection(benchmark::State& state) {
  GameRun* run = UsableGame(state);
  if (!run) return;
  static game::test::LevelVolley volley;
  static std::string surveyError;
  static bool surveyed = volley.Survey(surveyError);
  if (!surveyed) {
    state.SkipWithError(surveyError.c_str());
    return;
  }
  PhysicsSettings settings = PhysicsWorld::Get().settings();
  settings.threads = static_cast<int>(state.range(0));
  PhysicsWorld::Get().SetSettings(settings);
  gl::GlRenderBackend& b = *run->renderer->backend();
  std::vector<double> frames, physics, draws, finishes;
  int awake = 0;
  for (auto _ : state) {
    state.PauseTiming();
    volley.ResetLevel();
    volley.Arrive();
    if (Camera* cam = Camera::main()) {
      Vector3 to = volley.worst->active.front()->t->position() - cam->transform()->position();
      Vector3 forward = cam->transform()->forward();
      to.y = forward.y = 0;
      run->TurnHead(run->headYaw + Vector3::SignedAngle(forward, to, Vector3::up()));
    }
    volley.Volley(true);
    state.ResumeTiming();
    for (int f = 0; f < 720; ++f) {
      const double physicsBefore = PhysicsWorld::Get().stats().stepWallSeconds;
      auto t0 = std::chrono::steady_clock::now();
      run->world->Step(1.0f / 72.0f);
      auto t1 = std::chrono::steady_clock::now();
      Finish();
      auto t2 = std::chrono::steady_clock::now();
      frames.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
      finishes.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
      draws.push_back(b.stats().drawMs);
      physics.push_back((PhysicsWorld::Get().stats().stepWallSeconds - physicsBefore) * 1000.0);
    }
    awake = PhysicsWorld::Get().stats().awakeBodies;
  }
  Picture(b, ("GameLevelEverySection" + std::to_string(state.range(0))).c_str());
  bench::Figures f = bench::Percentiles(frames), p = bench::Percentiles(physics);
  bench::Figures d = bench::Percentiles(draws), w = bench::Percentiles(finishes);
  state.counters["p99_ms"] = f.p99;
  std::printf(
      "the game's worst collapse drawn, %d physics thread(s): ms per frame p50 %.2f / p99 %.2f / max %.2f "
      "(wall clock, logic + physics + drawing; 11.1 ms at 90 Hz); physics p50 %.2f / p99 %.2f; "
      "drawing on this thread p50 %.2f / p99 %.2f; waiting for the rasteriser p50 %.2f / p99 %.2f; "
      "bodies awake after 10 s %d\n",
      static_cast<int>(state.range(0)), f.p50, f.p99, f.max, p.p50, p.p99, d.p50, d.p99, w.p50, w.p99, awake);
}

}  // namespace

BENCHMARK(CentreEye)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(WholeFrameAtRest)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(GameLevelAtRest)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(GameCentreEye)->Arg(0)->Arg(50)->Arg(-50)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(GameLevelEverySection)->Arg(1)->Arg(4)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
