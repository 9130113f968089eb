// The game on its real level (assets/scenes/Game.json as generated), headless:
// BM_LevelLoad: the game scene's load into a fresh world (parse, build every
// object and component, their creation steps), against 0.5 s.
// BM_LevelAtRest: the whole game from boot (the Go rig, the boot scene, the
// game scene loaded by the boot sequence, the opening skipped), then frames
// at rest in play on the start point with the towers streamed and asleep: logic + physics per 72 Hz frame
// (the null render back end draws nothing), against 1 ms, over the level
// clock's 10 minutes; with the largest distance any body moved in them (the
// towers must not drift). /0: the sections the start point streams in; /1:
// every section on, as the level loads.
// BM_LevelAtRestWithEnemies: the same level at rest on the start point with 6
// ambush zombies and 13 pixies alive (the 3 circling ones and 10 ambush pixies
// released 250 m out, so that all of them fly for the whole measure): the
// logic they add per frame, against 0.1 ms, from blocks of frames with the
// enemies on and off in turn (the same world, so only they differ).
// BM_MassChange: from play as above, the tuning menu's block-mass step
// (DataStorage::massUpdated): the one frame in which the tower handler hands
// the new mass to every section, timed, and how many blocks have it after it.
// BM_LevelWithEveryEnemy: the same level with every enemy at once (the 6
// ambush zombies and 13 pixies above, the giant switched on when the level has
// one) and the AI opponent playing and no balls: the ball factory switched
// off, so the opponent targets, turns and hops but its shots fire nothing and
// the player fires nothing. The whole frame (logic and the physics of a level
// at rest) over 60 s, against 1 ms of logic.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/XrSystem.h"
#include "game/core/platform/PlatformManager.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/ai/OpponentReport.h"
#include "game/gameplay/ai/Player_AI.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/enemies/AmbushPixieAI.h"
#include "game/gameplay/enemies/AmbushZombie_AI.h"
#include "game/gameplay/enemies/FlyingPixie.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "game/gameplay/towers/UndoSystem.h"
#include "tests/game/core/support/Opening.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 72.0f;

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  stackfall::RegisterModules();
  engine::Log::SetEcho(false);
  engine::ProjectSettings::Get();
  game::PlatformManager::SetPlatformForTests(game::Platform::Oculus_Go);
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

void BM_LevelLoad(benchmark::State& state) {
  Setup();
  const std::string path = engine::Assets::Root() + "/scenes/Game.json";
  std::vector<double> ms;
  size_t objects = 0;
  for (auto _ : state) {
    auto world = std::make_unique<engine::World>();
    engine::Random::Seed(1);
    const auto t0 = Clock::now();
    engine::Scene* scene = engine::SceneManager::LoadSceneFile(path, engine::LoadSceneMode::Single);
    const auto t1 = Clock::now();
    if (!scene) {
      state.SkipWithError("the game scene did not load");
      return;
    }
    ms.push_back(Ms(t1 - t0));
    objects = world->allObjects().size();
    state.PauseTiming();
    world.reset();  // teardown is not the load
    state.ResumeTiming();
  }
  std::printf(
      "\nLevel load (assets/scenes/Game.json, %zu objects): p50 %.1f ms, max %.1f ms over %zu loads (limit 500 ms)\n",
      objects, Percentile(ms, 0.5), Percentile(ms, 1.0), ms.size());
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LevelAtRest(benchmark::State& state) {
  Setup();
  auto world = std::make_unique<engine::World>();
  engine::Random::Seed(1);
  engine::xr::XrSystem::Current().devices().Configure(engine::xr::HeadsetFamily::Oculus_Go);
  engine::SceneManager::LoadScene(0);
  for (int i = 0; i < 12 * 72 && !(game::DataStorage::SPLASHES_DONE && game::DataStorage::instance.get()); ++i)
    world->Step(kFrame);
  if (!game::DataStorage::instance.get()) {
    state.SkipWithError("the game scene did not load from boot");
    return;
  }
  // Play, not the gallery: the opening skipped as the scripted runs skip it.
  if (!game::test::PlayThroughOpening()) {
    state.SkipWithError("the opening did not reach play");
    return;
  }
  // The start point's streaming pass, then the woken sections back asleep.
  world->RunFrames(3 * 72, kFrame);
  const bool everySection = state.range(0) == 1;
  if (everySection) {
    for (auto* h : engine::FindObjectsOfType<game::NestedTowerHandler>())
      for (auto& s : h->Structures)
        if (engine::Transform* t = s.get()) t->gameObject()->SetActive(true);
    world->RunFrames(3 * 72, kFrame);
  }
  std::vector<engine::Rigidbody*> all = engine::FindObjectsOfType<engine::Rigidbody>();
  std::vector<engine::Vector3> before;
  for (engine::Rigidbody* rb : all) before.push_back(rb->transform()->position());
  std::vector<double> ms;
  for (auto _ : state) {
    for (int i = 0; i < 10 * 60 * 72; ++i) {
      const auto t0 = Clock::now();
      world->Step(kFrame);
      ms.push_back(Ms(Clock::now() - t0));
    }
  }
  int awake = 0, bodies = 0;
  float drift = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    ++bodies;
    if (!all[i]->IsSleeping()) ++awake;
    drift = std::max(drift, engine::Vector3::Distance(all[i]->transform()->position(), before[i]));
  }
  const auto* ds = game::DataStorage::instance.get().get();
  std::printf(
      "\nAt rest in play on the start point, %s (%zu objects, %d active bodies, %d awake, %d zombies counted): per "
      "frame\n"
      "p50 %.3f ms, p99 %.3f ms, max %.3f ms over %zu frames (limit 1 ms); largest drift %.6f m\n",
      everySection ? "every section on" : "its sections streamed in", world->allObjects().size(), bodies, awake,
      ds ? static_cast<int>(ds->zombiesInScene.size()) : -1, Percentile(ms, 0.5), Percentile(ms, 0.99),
      Percentile(ms, 1.0), ms.size(), static_cast<double>(drift));
  state.counters["p50_ms"] = Percentile(ms, 0.5);
}
BENCHMARK(BM_LevelAtRest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The game from boot into play on the start point, its sections streamed in and asleep.
bool BootToRest(benchmark::State& state) {
  engine::Random::Seed(1);
  engine::xr::XrSystem::Current().devices().Configure(engine::xr::HeadsetFamily::Oculus_Go);
  engine::SceneManager::LoadScene(0);
  for (int i = 0; i < 12 * 72 && !(game::DataStorage::SPLASHES_DONE && game::DataStorage::instance.get()); ++i)
    engine::World::Current().Step(kFrame);
  if (!game::DataStorage::instance.get() || !game::test::PlayThroughOpening()) {
    state.SkipWithError("the game did not reach play from boot");
    return false;
  }
  engine::World::Current().RunFrames(3 * 72, kFrame);
  return true;
}

/// The ambush enemies of the enemy benchmarks: the level's circling pixies, 10
/// ambush pixies flying 250 m out and 6 zombies facing the rig, their roots
/// appended to enemies; returns the number of circling pixies.
int SpawnEnemies(const engine::TemplateRef& pixie, const engine::TemplateRef& zombie,
                 std::vector<engine::GameObject*>& enemies) {
  const size_t before = enemies.size();
  for (auto* f : engine::FindObjectsOfType<game::FlyingPixie>())
    enemies.push_back(f->transform()->root()->gameObject());
  const int circling = static_cast<int>(enemies.size() - before);
  for (int i = 0; i < 10; ++i) {
    const float a = 0.6283f * static_cast<float>(i);
    engine::GameObject* go =
        engine::Instantiate(pixie, {250.0f * std::cos(a), 2.0f, 250.0f * std::sin(a)}, engine::Quaternion::identity());
    go->GetComponent<game::AmbushPixieAI>()->Spawn(false);
    enemies.push_back(go);
  }
  // The zombies know the player, so each frame they turn to face the rig, as they do while they wait to be faced.
  auto* rig = engine::FindObjectOfType<game::PlayerController>();
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* go =
        engine::Instantiate(zombie, {-5.0f + 2.0f * static_cast<float>(i), 0.0f, 4.0f}, engine::Quaternion::identity());
    if (rig) go->GetComponent<game::AmbushZombie_AI>()->SetPlayer(rig->transform());
    enemies.push_back(go);
  }
  return circling;
}

void BM_LevelAtRestWithEnemies(benchmark::State& state) {
  Setup();
  auto world = std::make_unique<engine::World>();
  if (!BootToRest(state)) return;
  std::string err;
  const engine::TemplateRef pixie = engine::TemplateRef::Get("AmbushPixie", err);
  const engine::TemplateRef zombie = engine::TemplateRef::Get("AmbushZombie", err);
  if (!pixie || !zombie) {
    state.SkipWithError(("a template did not load: " + err).c_str());
    return;
  }
  std::vector<engine::GameObject*> enemies;
  const int circling = SpawnEnemies(pixie, zombie, enemies);
  world->RunFrames(72, kFrame);
  std::vector<double> on, off;
  constexpr int kBlock = 180;
  for (auto _ : state) {
    for (int block = 0; block < 8; ++block) {
      const bool active = block % 2 == 0;
      for (engine::GameObject* go : enemies) go->SetActive(active);
      world->Step(kFrame);  // the switch itself is not the cost of a frame
      for (int i = 0; i < kBlock; ++i) {
        const auto t0 = Clock::now();
        world->Step(kFrame);
        (active ? on : off).push_back(Ms(Clock::now() - t0));
      }
    }
  }
  for (engine::GameObject* go : enemies) go->SetActive(true);
  const int pixies = circling + static_cast<int>(engine::FindObjectsOfType<game::AmbushPixieAI>().size());
  double meanOn = 0, meanOff = 0;
  for (double v : on) meanOn += v / static_cast<double>(on.size());
  for (double v : off) meanOff += v / static_cast<double>(off.size());
  std::printf(
      "\nAt rest in play on the start point with 6 zombies and %d pixies alive (%d circling): per frame\n"
      "with them p50 %.4f ms, mean %.4f ms; without p50 %.4f ms, mean %.4f ms over %zu frames each:\n"
      "added logic p50 %.4f ms, mean %.4f ms (limit 0.1 ms)\n",
      pixies, circling, Percentile(on, 0.5), meanOn, Percentile(off, 0.5), meanOff, on.size(),
      Percentile(on, 0.5) - Percentile(off, 0.5), meanOn - meanOff);
  state.counters["added_ms"] = Percentile(on, 0.5) - Percentile(off, 0.5);
}
BENCHMARK(BM_LevelAtRestWithEnemies)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MassChange(benchmark::State& state) {
  Setup();
  auto world = std::make_unique<engine::World>();
  if (!BootToRest(state)) return;
  auto* ds = game::DataStorage::instance.get().get();
  // Every block of the level's towers, streamed-out sections included.
  std::vector<engine::Rigidbody*> blocks;
  for (auto* h : engine::FindObjectsOfType<game::NestedTowerHandler>())
    if (auto* store = h->m_undoSystem.get())
      for (auto& b : store->initialMap.BlockTransforms)
        if (engine::Transform* t = b.get())
          if (auto* rb = t->gameObject()->GetComponent<engine::Rigidbody>()) blocks.push_back(rb);
  std::vector<double> ms;
  int reached = 0, changes = 0;
  float sign = 1.0f;
  for (auto _ : state) {
    // The pointer button's step, up and down in turn so the mass stays near its own.
    ds->Block_Mass += sign * 0.010000001f;
    sign = -sign;
    ds->massUpdated = true;
    const auto t0 = Clock::now();
    world->Step(kFrame);
    ms.push_back(Ms(Clock::now() - t0));
    state.PauseTiming();
    reached = 0;
    for (engine::Rigidbody* rb : blocks) {
      const bool has = rb->mass() == ds->Block_Mass;
      reached += has ? 1 : 0;
      if (!has && changes == 0) std::printf("not reached: %s\n", rb->gameObject()->name().c_str());
    }
    ++changes;
    state.ResumeTiming();
  }
  std::printf(
      "\nBlock mass change from the tuning menu, %d changes: the handing-over frame p50 %.3f ms, max %.3f ms; "
      "%d of %zu blocks have the new mass after it\n",
      changes, Percentile(ms, 0.5), Percentile(ms, 1.0), reached, blocks.size());
  state.counters["p50_ms"] = Percentile(ms, 0.5);
  state.counters["blocks_reached"] = reached;
}
BENCHMARK(BM_MassChange)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_LevelWithEveryEnemy(benchmark::State& state) {
  Setup();
  auto world = std::make_unique<engine::World>();
  if (!BootToRest(state)) return;
  std::string err;
  const engine::TemplateRef pixie = engine::TemplateRef::Get("AmbushPixie", err);
  const engine::TemplateRef zombie = engine::TemplateRef::Get("AmbushZombie", err);
  auto* opponent = engine::FindObjectOfType<game::Player_AI>(true);
  if (!pixie || !zombie || !opponent) {
    state.SkipWithError(pixie && zombie ? "the level has no AI opponent" : ("a template did not load: " + err).c_str());
    return;
  }
  std::vector<engine::GameObject*> enemies;
  const int circling = SpawnEnemies(pixie, zombie, enemies);
  // The giant waits switched off until the player enters its zone; here it is switched on where it stands.
  int giants = 0;
  for (engine::GameObject* go : world->allObjects())
    if (!go->isDestroyed() && go->name() == "GiantZombie") {
      go->SetActive(true);
      ++giants;
    }
  // Before the opponent's tree wakes: its shot finds no factory and fires nothing.
  for (engine::GameObject* go : world->allObjects())
    if (!go->isDestroyed() && go->name() == "BallFactory") go->SetActive(false);
  opponent->SetPlaying(true);
  world->RunFrames(72, kFrame);
  std::vector<double> ms;
  size_t mostBalls = 0;
  for (auto _ : state) {
    for (int i = 0; i < 60 * 72; ++i) {
      const auto t0 = Clock::now();
      world->Step(kFrame);
      ms.push_back(Ms(Clock::now() - t0));
      mostBalls = std::max(mostBalls, engine::FindObjectsOfType<game::Ball>().size());
    }
  }
  double mean = 0;
  for (double v : ms) mean += v / static_cast<double>(ms.size());
  const bool playing = opponent->gameObject()->activeInHierarchy();
  nlohmann::json report;
  game::AddOpponentToReport(report);
  const nlohmann::json& ai = report["aiOpponent"];
  const int hops = ai.is_object() ? ai.value("hops", 0) : 0;
  std::printf(
      "\nThe level with 6 zombies, %d pixies (%d circling), %d giant(s) and the AI opponent %s (%d hops),\n"
      "%zu balls at most: per frame p50 %.3f ms, mean %.3f ms, p99 %.3f ms, "
      "max %.3f ms over %zu frames (limit 1 ms)\n",
      circling + 10, circling, giants, playing ? "playing" : "switched off", hops, mostBalls, Percentile(ms, 0.5), mean,
      Percentile(ms, 0.99), Percentile(ms, 1.0), ms.size());
  state.counters["p50_ms"] = Percentile(ms, 0.5);
  state.counters["mean_ms"] = mean;
}
BENCHMARK(BM_LevelWithEveryEnemy)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
