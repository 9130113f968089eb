// The physics layer against plain Bullet on a generated level: 2,000 blocks of
// 0.5 m in towers of 10-20, rows of 12 towers, all authored asleep on one floor.
// Each iteration builds the level twice (our layer in an engine world with a
// contact-counting component on every block, and a plain Bullet world with the
// identical bodies and the same solver and sleep settings), then measures
//   rest: 150 fixed steps with nothing moving (our layer then skips Bullet);
//   rest with one body awake far away (Bullet must step; the towers sleep);
//   hit:  the 150 fixed steps (3 s) after one ball per row hits its first tower.
// It prints ms per step for both and the ratio of ours to plain Bullet (the
// benchmark's own time is that of a whole iteration: both levels built and run).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

extern btScalar gDeactivationTime;

namespace {
using namespace engine;

constexpr int kBlocks = 2000;
constexpr int kTowersPerRow = 12;
constexpr float kBlock = 0.5f;
constexpr float kBlockMass = 0.011f;
constexpr float kBallMass = 0.015f;
constexpr float kBallRadius = 0.09375f;
constexpr float kBallSpeed = 15.2f;
constexpr float kStep = 0.02f;
constexpr int kPhaseSteps = 150;

struct TowerSpec {
  float x, z;
  int height;
};

struct Level {
  std::vector<TowerSpec> towers;
  int rows = 0;
};

Level MakeLevel() {
  Level l;
  std::vector<int> heights;
  uint32_t seed = 12345;  // a fixed level; the layout is the same in every run
  int total = 0;
  while (total < kBlocks) {
    seed = seed * 1664525u + 1013904223u;
    int h = std::min(10 + static_cast<int>((seed >> 16) % 11), kBlocks - total);
    heights.push_back(h);
    total += h;
  }
  for (size_t i = 0; i < heights.size(); ++i) {
    int row = static_cast<int>(i) / kTowersPerRow, col = static_cast<int>(i) % kTowersPerRow;
    l.towers.push_back({col * 2.0f, row * 3.0f, heights[i]});
    l.rows = row + 1;
  }
  return l;
}

Vector3 BallStart(int row) { return {-0.6f, 2.6f, row * 3.0f}; }

// ---------------------------------------------------------------- our layer

/// What the game's block helpers do on every block: a contact hook.
class ContactCounter : public Component {
 public:
  int enters = 0, exits = 0;
  void OnCollisionEnter(const Collision&) override { ++enters; }
  void OnCollisionExit(const Collision&) override { ++exits; }
};

struct LayerLevel {
  std::unique_ptr<World> world;
  explicit LayerLevel(const Level& level) {
    world = std::make_unique<World>();
    world->CreateScene("bench");
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition({10, -0.5f, 20});
    floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    const FieldDecl* asleep = TypeRegistry::Find("Rigidbody")->FindField("startAsleep");
    for (const TowerSpec& t : level.towers) {
      for (int i = 0; i < t.height; ++i) {
        GameObject* go = GameObject::Create("Cube");
        go->SetActive(false);
        go->transform()->SetPosition({t.x, kBlock * (i + 0.5f), t.z});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(kBlockMass);
        rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        LoadContext ctx;
        asleep->load(rb, Json(true), ctx);
        go->AddComponent<BoxCollider>()->SetSize({kBlock, kBlock, kBlock});
        go->AddComponent<ContactCounter>();
        go->SetActive(true);
      }
    }
    world->Step(kStep);  // enters the bodies into Bullet
  }
  void LaunchBalls(int rows) {
    for (int r = 0; r < rows; ++r) {
      GameObject* ball = GameObject::Create("Ball");
      ball->transform()->SetPosition(BallStart(r));
      auto* rb = ball->AddComponent<Rigidbody>();
      rb->SetMass(kBallMass);
      rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
      ball->AddComponent<SphereCollider>()->SetRadius(kBallRadius);
      rb->SetVelocity({kBallSpeed, 0, 0});
    }
  }
  void Step() { world->Step(kStep); }
  int Awake() { return PhysicsWorld::Get().stats().awakeBodies; }
  void WakeSomethingFarAway() {
    GameObject* drifter = GameObject::Create("drifter");
    drifter->transform()->SetPosition({-60, 5, -60});
    auto* rb = drifter->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    drifter->AddComponent<SphereCollider>();
    rb->SetVelocity({0, 0, -1});
  }
};

// ---------------------------------------------------------------- plain Bullet

struct PlainLevel {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape floorShape{btVector3(100, 0.5f, 100)};
  btBoxShape blockShape{btVector3(0.25f, 0.25f, 0.25f)};
  btSphereShape ballShape{kBallRadius};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  PhysicsSettings s;

  explicit PlainLevel(const Level& level) {
    // The settings our layer uses (PhysicsWorld's PhysicsSettings and PhysicsScene).
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world.getSolverInfo();
    info.m_numIterations = s.solverIterations;
    info.m_solverMode |= SOLVER_RANDMIZE_ORDER;
    info.m_restitutionVelocityThreshold = s.bounceThreshold;
    info.m_splitImpulsePenetrationThreshold = -0.001f;
    gDeactivationTime = s.timeToSleep;
    floorShape.setMargin(0.01f);
    blockShape.setMargin(0.01f);
    Add(&floorShape, 0, {10, -0.5f, 20}, false);
    for (const TowerSpec& t : level.towers)
      for (int i = 0; i < t.height; ++i) {
        btRigidBody* b = Add(&blockShape, kBlockMass, {t.x, kBlock * (i + 0.5f), t.z}, true);
        b->setActivationState(ISLAND_SLEEPING);
      }
    StepOnce();
  }
  btRigidBody* Add(btCollisionShape* shape, float mass, btVector3 pos, bool ccd) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    ci.m_startWorldTransform.setOrigin(pos);
    ci.m_friction = std::sqrt(0.6f);  // Bullet multiplies the two: 0.6 per contact, as our default material
    ci.m_angularDamping = 1.0f - std::exp(-0.05f);
    ci.m_linearSleepingThreshold = s.linearSleepThreshold;
    ci.m_angularSleepingThreshold = s.angularSleepThreshold;
    auto body = std::make_unique<btRigidBody>(ci);
    if (ccd) {
      btVector3 mn, mx;
      shape->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 half = 0.5f * (mx - mn);
      body->setCcdMotionThreshold(0.5f * half[half.minAxis()]);
      body->setCcdSweptSphereRadius(0.8f * half[half.minAxis()]);
    }
    world.addRigidBody(body.get(), 1, -1);
    bodies.push_back(std::move(body));
    return bodies.back().get();
  }
  void WakeSomethingFarAway() {
    btRigidBody* b = Add(&ballShape, 1.0f, {-60, 5, -60}, false);
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setGravity(btVector3(0, 0, 0));
    b->setLinearVelocity(btVector3(0, 0, -1));
  }
  void LaunchBalls(int rows) {
    for (int r = 0; r < rows; ++r) {
      Vector3 p = BallStart(r);
      btRigidBody* b = Add(&ballShape, kBallMass, {p.x, p.y, p.z}, true);
      b->setLinearVelocity(btVector3(kBallSpeed, 0, 0));
    }
  }
  void StepOnce() {
    for (int k = 0; k < s.substeps; ++k) world.stepSimulation(kStep / s.substeps, 0, kStep / s.substeps);
  }
  int Awake() {
    int n = 0;
    for (auto& b : bodies) n += b->isActive() && b->getInvMass() > 0;
    return n;
  }
};

// ---------------------------------------------------------------- measuring

template <class F>
double MsPerStep(F&& step) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kPhaseSteps; ++i) step();
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count() / kPhaseSteps;
}

struct Samples {
  std::vector<double> rest, restPlain, awakeRest, awakeRestPlain, hit, hitPlain;
  int awake = 0, awakePlain = 0;
};
Samples g_samples;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_TowerLevel(benchmark::State& state) {
  RegisterPhysicsTypes();
  TypeRegistry::Register<ContactCounter>("ContactCounter");
  Level level = MakeLevel();
  for (auto _ : state) {
    Random::Seed(1);
    double rest, restPlain, awakeRest, awakeRestPlain, hit, hitPlain;
    int awake, awakePlain;
    {
      auto plain = std::make_unique<PlainLevel>(level);
      restPlain = MsPerStep([&] { plain->StepOnce(); });
      plain->WakeSomethingFarAway();
      awakeRestPlain = MsPerStep([&] { plain->StepOnce(); });
      plain->LaunchBalls(level.rows);
      hitPlain = MsPerStep([&] { plain->StepOnce(); });
      awakePlain = plain->Awake();
    }
    {
      LayerLevel ours(level);
      rest = MsPerStep([&] { ours.Step(); });
      ours.WakeSomethingFarAway();
      awakeRest = MsPerStep([&] { ours.Step(); });
      ours.LaunchBalls(level.rows);
      hit = MsPerStep([&] { ours.Step(); });
      awake = ours.Awake();
    }
    g_samples.rest.push_back(rest);
    g_samples.restPlain.push_back(restPlain);
    g_samples.awakeRest.push_back(awakeRest);
    g_samples.awakeRestPlain.push_back(awakeRestPlain);
    g_samples.hit.push_back(hit);
    g_samples.hitPlain.push_back(hitPlain);
    g_samples.awake = awake;
    g_samples.awakePlain = awakePlain;
    state.counters["rest_ms"] = rest;
    state.counters["rest_stepping_ms"] = awakeRest;
    state.counters["hit_ms"] = hit;
    state.counters["hit_plain_ms"] = hitPlain;
    state.counters["ratio"] = hit / hitPlain;
  }
}
BENCHMARK(BM_TowerLevel)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Samples& s = g_samples;
  if (s.hit.empty()) return 0;
  double rest = Median(s.rest), restPlain = Median(s.restPlain);
  double hit = Median(s.hit), hitPlain = Median(s.hitPlain);
  std::printf("\nPhysics level: %d blocks in towers of 10-20, one ball per row (medians of %zu runs)\n", kBlocks,
              s.hit.size());
  std::printf("ms per step at rest:                 %.3f  (plain Bullet %.3f; target below 0.3)\n", rest, restPlain);
  double stepping = Median(s.awakeRest), steppingPlain = Median(s.awakeRestPlain);
  std::printf("  same, one body awake elsewhere:    %.3f  (plain Bullet %.3f; ratio %.3f)\n", stepping, steppingPlain,
              stepping / steppingPlain);
  std::printf("ms per step in the 3 s after the hits: %.3f  (plain Bullet %.3f; %d / %d bodies awake at the end)\n",
              hit, hitPlain, s.awake, s.awakePlain);
  std::printf("ratio of our step to plain Bullet:   %.3f  (target at most 1.15)\n", hit / hitPlain);
  return 0;
}
