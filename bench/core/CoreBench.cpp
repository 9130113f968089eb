// Scene loading and the per-frame walk: a generated scene of 5,000 objects
// with three components each, loaded, then 1,000 frames of empty updates; and
// the teardown of worlds of up to 200,000 objects.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
struct A : Component {
  int n = 0;
  void OnUpdate() override { ++n; }
};
struct B : Component {
  float f = 0;
  void OnUpdate() override { f += 1.0f; }
};
struct C : Component {
  void OnLateUpdate() override {}
  void OnUpdate() override {}
};

std::string MakeScene(int objects) {
  std::string path = "/tmp/stackfall_bench_scene.json";
  std::ofstream out(path);
  out << "{\"objects\":[";
  for (int i = 0; i < objects; ++i)
    out << (i ? "," : "") << "{\"id\":" << i + 1 << ",\"name\":\"o" << i << "\",\"position\":[" << i % 50 << ",0,"
        << i / 50
        << "],\"components\":[{\"type\":\"BenchA\",\"fields\":{\"n\":1}},{\"type\":\"BenchB\"},{\"type\":\"BenchC\"}]}";
  out << "]}";
  return path;
}

// The names must match the type strings MakeScene writes, or the loader could not find the
// components. Must run before a scene is loaded.
void Register() {
  TypeRegistry::Register<A>("BenchA").Field("n", &A::n);
  TypeRegistry::Register<B>("BenchB").Field("f", &B::f);
  TypeRegistry::Register<C>("BenchC");
}

void BM_LoadScene(benchmark::State& state) {
  Register();
  Log::SetEcho(false);
  std::string path = MakeScene(5000);
  double objects = 0;
  for (auto _ : state) {
    // A fresh world per iteration keeps loads independent; its construction and teardown fall
    // inside the timed loop.
    World w;
    SceneManager::LoadSceneFile(path, LoadSceneMode::Single);
    objects += 5000;
  }
  // The rate divides the total by the measured time; five iterations add up to 25,000 objects.
  state.counters["objects_per_s"] = benchmark::Counter(objects, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StepFrames(benchmark::State& state) {
  Register();
  Log::SetEcho(false);
  std::string path = MakeScene(5000);
  World w;
  SceneManager::LoadSceneFile(path, LoadSceneMode::Single);
  w.Step(1.0f / 72.0f);                      // first-frame calls
  const double updates = 5000.0 * 3 * 1000;  // three components with OnUpdate per object
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) w.Step(1.0f / 72.0f);
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    state.counters["ns_per_component_update"] = ns / updates;
  }
}
BENCHMARK(BM_StepFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

// Tearing a world down: n root objects with a component each, destroyed with the
// world. Linear in n (the per-root erase it replaced made 200,000 roots take seconds).
void BM_WorldTeardown(benchmark::State& state) {
  Register();
  Log::SetEcho(false);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<World>();
    for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<A>();
    state.ResumeTiming();
    w.reset();
  }
  state.SetComplexityN(n);
  state.counters["time_per_object"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldTeardown)->Arg(10'000)->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->Complexity();
}  // namespace

BENCHMARK_MAIN();
