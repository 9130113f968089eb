// Two benchmarks of the physics layer on the game's blocks (0.5 m, 0.011 kg,
// spin cap 100 rad/s, continuous collision as the tower handler sets it) and
// ball (0.015 kg, 15.2 m/s).
//
// BM_LayerAgainstBullet: 2,000 blocks in towers of 10-20, rows of 12, authored
//   asleep, built twice: in our layer (an engine world, a contact-counting
//   component on every block) and as a plain Bullet world of the same bodies
//   stepped by the same world and solver subclasses with the same settings and
//   the same spin clamp. Both worlds live side by side and every step is timed
//   on both, the side that goes first alternating; the ratio is taken per step
//   and its median printed, beside the two solvers' work. Phases: at rest with
//   100 figures moving (kinematic bodies, so Bullet must step), then the 3 s
//   after one ball per row hits (p50/p99/max per step).
// BM_LevelCollapse: the game's worst case, in our layer only, frame by frame
//   at 72 Hz: the densest group of sections a teleport point streams in
//   (about 1,200 blocks: half of a 2,400-block level), every section woken by
//   20 balls at once, with the game's section and block hooks; p50/p99/max
//   per frame over the 10 s after the balls, and the bodies awake.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/physics/BenchStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/PhysicsScene.h"

extern btScalar gDeactivationTime;

namespace {
using namespace engine;

constexpr float kBlock = 0.5f;
constexpr float kBlockMass = 0.011f;
constexpr float kBlockSpin = 100.0f;  // the game's blocks
constexpr float kBallMass = 0.015f;
constexpr float kBallRadius = 0.09375f;
constexpr float kBallSpeed = 15.2f;
constexpr float kBallSpin = 7.0f;  // the engine's default
constexpr float kStep = 0.02f;
constexpr float kFrame = 1.0f / 72.0f;

using bench::Figures;
using bench::Percentiles;
using bench::ThreadMs;

// ================================================================ layer vs plain

constexpr int kBlocks = 2000;
constexpr int kTowersPerRow = 12;
constexpr int kFigures = 100;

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
// Figures walk on the floor between the rows, touching nothing that moves.
Vector3 FigurePlace(int i, int step) {
  float phase = static_cast<float>((step + i * 7) % 100) / 100.0f;
  return {static_cast<float>(i % 25) * 1.0f + phase * 0.5f, 1.0f, (i / 25) * 3.0f + 1.5f};
}

/// What the game's block helpers do on every block: a contact hook.
class ContactCounter : public Component {
 public:
  int enters = 0, exits = 0;
  void OnCollisionEnter(const Collision&) override { ++enters; }
  void OnCollisionExit(const Collision&) override { ++exits; }
};

struct LayerLevel {
  std::unique_ptr<World> world;
  std::vector<Rigidbody*> figures;
  explicit LayerLevel(const Level& level) {
    world = std::make_unique<World>();
    world->CreateScene("bench");
    // One solver thread, as the plain side has: the layer's own cost, not the pool's gain.
    PhysicsSettings one = PhysicsWorld::Get().settings();
    one.threads = 1;
    PhysicsWorld::Get().SetSettings(one);
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition({10, -0.5f, 20});
    floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    const FieldDecl* asleep = TypeRegistry::Find("Rigidbody")->FindField("startAsleep");
    for (const TowerSpec& t : level.towers) {
      for (int i = 0; i < t.height; ++i) {
        GameObject* go = GameObject::Create("Cube");
        go->SetActive(false);
        go->transform()->SetPosition({t.x, kBlock * (static_cast<float>(i) + 0.5f), t.z});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(kBlockMass);
        rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        rb->SetMaxAngularVelocity(kBlockSpin);
        LoadContext ctx;
        asleep->load(rb, Json(true), ctx);
        go->AddComponent<BoxCollider>()->SetSize({kBlock, kBlock, kBlock});
        go->AddComponent<ContactCounter>();
        go->SetActive(true);
      }
    }
    for (int i = 0; i < kFigures; ++i) {
      GameObject* go = GameObject::Create("Figure");
      go->transform()->SetPosition(FigurePlace(i, 0));
      auto* rb = go->AddComponent<Rigidbody>();
      rb->SetIsKinematic(true);
      auto* cap = go->AddComponent<CapsuleCollider>();
      cap->SetRadius(0.2f);
      cap->SetHeight(1.6f);
      figures.push_back(rb);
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
  void Step(int n) {
    for (size_t i = 0; i < figures.size(); ++i) figures[i]->MovePosition(FigurePlace(static_cast<int>(i), n));
    world->Step(kStep);
  }
  int Awake() { return PhysicsWorld::Get().stats().awakeBodies; }
};

// The motion state of a plain body: clamps the spin as our layer does after
// every integration, and nothing else.
class ClampedMotion : public btMotionState {
 public:
  ClampedMotion(btRigidBody** body, float maxSpin) : body_(body), maxSpin_(maxSpin) {}
  void getWorldTransform(btTransform& w) const override { w = start; }
  void setWorldTransform(const btTransform&) override {
    btRigidBody* b = *body_;
    btVector3 w = b->getAngularVelocity();
    if (w.length2() > maxSpin_ * maxSpin_) b->setAngularVelocity(w * (maxSpin_ / w.length()));
  }
  btTransform start = btTransform::getIdentity();

 private:
  btRigidBody** body_;
  float maxSpin_;
};

struct PlainBody {
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<ClampedMotion> motion;
  btRigidBody* raw = nullptr;
};

struct PlainLevel {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  detail::IslandSolver solver;
  detail::StackfallDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape floorShape{btVector3(100, 0.5f, 100)};
  btBoxShape blockShape{btVector3(0.25f, 0.25f, 0.25f)};
  btSphereShape ballShape{kBallRadius};
  btCapsuleShape figureShape{0.2f, 1.2f};
  std::vector<std::unique_ptr<PlainBody>> bodies;
  std::vector<btRigidBody*> figures;
  PhysicsSettings s;

  explicit PlainLevel(const Level& level) {
    // The settings our layer uses (PhysicsSettings, applied by PhysicsScene::SetSettings).
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world.getSolverInfo();
    info.m_numIterations = s.solverIterations;
    info.m_solverMode |= SOLVER_RANDMIZE_ORDER;
    info.m_restitutionVelocityThreshold = s.bounceThreshold;
    info.m_splitImpulsePenetrationThreshold = -0.001f;
    info.m_minimumSolverBatchSize = 1;
    solver.maxIterations = s.solverIterations;
    solver.minIterations = s.minSolverIterations;
    solver.fullHeight = s.fullIterationHeight;
    world.restTimeToSleep = s.restTimeToSleep;
    gDeactivationTime = s.timeToSleep;
    floorShape.setMargin(0.01f);
    blockShape.setMargin(0.01f);
    Add(&floorShape, 0, {10, -0.5f, 20}, false, 0);
    for (const TowerSpec& t : level.towers)
      for (int i = 0; i < t.height; ++i) {
        btRigidBody* b =
            Add(&blockShape, kBlockMass, {t.x, kBlock * (static_cast<float>(i) + 0.5f), t.z}, true, kBlockSpin);
        b->setActivationState(ISLAND_SLEEPING);
      }
    for (int i = 0; i < kFigures; ++i) {
      Vector3 p = FigurePlace(i, 0);
      btRigidBody* b = Add(&figureShape, 0, {p.x, p.y, p.z}, false, 0);
      b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b->setActivationState(DISABLE_DEACTIVATION);
      figures.push_back(b);
    }
    StepOnce(0);
  }
  // Bullet's world still points at the bodies until they are removed: remove
  // them all first, free them after.
  ~PlainLevel() {
    for (auto& b : bodies) world.removeRigidBody(b->raw);
    bodies.clear();
  }
  btRigidBody* Add(btCollisionShape* shape, float mass, btVector3 pos, bool ccd, float maxSpin) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    auto rec = std::make_unique<PlainBody>();
    if (mass > 0) {
      rec->motion = std::make_unique<ClampedMotion>(&rec->raw, maxSpin);
      rec->motion->start.setOrigin(pos);
    }
    btRigidBody::btRigidBodyConstructionInfo ci(mass, rec->motion.get(), shape, inertia);
    ci.m_startWorldTransform.setOrigin(pos);
    ci.m_friction = std::sqrt(0.6f);  // Bullet multiplies the two: 0.6 per contact, as our default material
    ci.m_angularDamping = 1.0f - std::exp(-0.05f);
    ci.m_linearSleepingThreshold = s.linearSleepThreshold;
    ci.m_angularSleepingThreshold = s.angularSleepThreshold;
    rec->body = std::make_unique<btRigidBody>(ci);
    rec->raw = rec->body.get();
    if (ccd) {
      btVector3 mn, mx;
      shape->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 half = 0.5f * (mx - mn);
      rec->raw->setCcdMotionThreshold(0.5f * half[half.minAxis()]);
      rec->raw->setCcdSweptSphereRadius(0.8f * half[half.minAxis()]);
    }
    world.addRigidBody(rec->raw, 1, -1);
    bodies.push_back(std::move(rec));
    return bodies.back()->raw;
  }
  void LaunchBalls(int rows) {
    for (int r = 0; r < rows; ++r) {
      Vector3 p = BallStart(r);
      btRigidBody* b = Add(&ballShape, kBallMass, {p.x, p.y, p.z}, true, kBallSpin);
      b->setLinearVelocity(btVector3(kBallSpeed, 0, 0));
    }
  }
  void StepOnce(int n) {
    // Kinematic figures move to their next place over the step, a part in each
    // substep, as MovePosition does in our layer.
    for (int k = 0; k < s.substeps; ++k) {
      const float t = static_cast<float>(k + 1) / static_cast<float>(s.substeps);
      for (size_t i = 0; i < figures.size(); ++i) {
        Vector3 from = FigurePlace(static_cast<int>(i), n - 1), to = FigurePlace(static_cast<int>(i), n);
        Vector3 p = from + (to - from) * t;
        btTransform w = btTransform::getIdentity();
        w.setOrigin(btVector3(p.x, p.y, p.z));
        figures[i]->setWorldTransform(w);
        figures[i]->activate(true);
      }
      world.stepSimulation(kStep / s.substeps, 0, kStep / s.substeps);
    }
  }
  int Awake() {
    int n = 0;
    for (auto& b : bodies) n += b->raw->isActive() && b->raw->getInvMass() > 0;
    return n;
  }
};

struct Paired {
  std::vector<double> ours, plain, ratio;
  uint64_t oursWork = 0, plainWork = 0;  // the solvers' rows times iterations
};

uint64_t SolverWork(const detail::StackfallDynamicsWorld& w) { return w.solveStats().solverWork; }
uint64_t SolverWork() {
  return SolverWork(*static_cast<detail::StackfallDynamicsWorld*>(PhysicsWorld::Get().scene().bt()));
}

// Steps both worlds n times, timing each step on both sides; the side that
// goes first alternates so that neither always finds the caches warm.
Paired StepBoth(LayerLevel& ours, PlainLevel& plain, int n, int& step) {
  Paired p;
  const uint64_t oursWork = SolverWork(), plainWork = SolverWork(plain.world);
  for (int i = 0; i < n; ++i, ++step) {
    double a, b;
    if (step % 2 == 0) {
      const double t0 = ThreadMs();
      ours.Step(step);
      const double t1 = ThreadMs();
      plain.StepOnce(step);
      const double t2 = ThreadMs();
      a = t1 - t0;
      b = t2 - t1;
    } else {
      const double t0 = ThreadMs();
      plain.StepOnce(step);
      const double t1 = ThreadMs();
      ours.Step(step);
      const double t2 = ThreadMs();
      b = t1 - t0;
      a = t2 - t1;
    }
    p.ours.push_back(a);
    p.plain.push_back(b);
    p.ratio.push_back(b > 0 ? a / b : 1.0);
  }
  p.oursWork = SolverWork() - oursWork;
  p.plainWork = SolverWork(plain.world) - plainWork;
  return p;
}

void Append(std::vector<double>& to, const std::vector<double>& from) { to.insert(to.end(), from.begin(), from.end()); }

void BM_LayerAgainstBullet(benchmark::State& state) {
  RegisterPhysicsTypes();
  TypeRegistry::Register<ContactCounter>("ContactCounter");
  Level level = MakeLevel();
  Paired rest, hit;
  int awake = 0, awakePlain = 0;
  for (auto _ : state) {
    Random::Seed(1);
    LayerLevel ours(level);
    PlainLevel plain(level);
    int step = 1;
    Paired r = StepBoth(ours, plain, 150, step);
    ours.LaunchBalls(level.rows);
    plain.LaunchBalls(level.rows);
    Paired h = StepBoth(ours, plain, 150, step);
    awake = ours.Awake();
    awakePlain = plain.Awake();
    Append(rest.ours, r.ours), Append(rest.plain, r.plain), Append(rest.ratio, r.ratio);
    Append(hit.ours, h.ours), Append(hit.plain, h.plain), Append(hit.ratio, h.ratio);
    hit.oursWork += h.oursWork, hit.plainWork += h.plainWork;
    state.counters["rest_ms"] = Percentiles(r.ours).p50;
    state.counters["hit_p50_ms"] = Percentiles(h.ours).p50;
    state.counters["ratio"] = Percentiles(h.ratio).p50;
  }
  Figures ro = Percentiles(rest.ours), rp = Percentiles(rest.plain), rr = Percentiles(rest.ratio);
  Figures ho = Percentiles(hit.ours), hp = Percentiles(hit.plain), hr = Percentiles(hit.ratio);
  std::printf(
      "\nLayer against plain Bullet: %d blocks in towers of 10-20, %d figures moving; same world and solver\n"
      "subclasses, settings and spin clamp on both sides; ratio per step (ours / plain), first side alternating\n",
      kBlocks, kFigures);
  std::printf("at rest, figures moving:   ours p50 %.3f ms  plain %.3f ms  ratio p50 %.3f\n", ro.p50, rp.p50, rr.p50);
  std::printf("3 s after one ball a row:  ours p50 %.2f / p99 %.2f / max %.2f ms\n", ho.p50, ho.p99, ho.max);
  std::printf("                           plain p50 %.2f / p99 %.2f / max %.2f ms\n", hp.p50, hp.p99, hp.max);
  std::printf("ratio per step:            p50 %.3f (target at most 1.05); bodies awake at the end %d / %d\n", hr.p50,
              awake, awakePlain);
  // The two collapses part after the first contacts (a chaotic pile; the
  // sides round friction and spin differently), so one side may have more
  // awake and more to solve: the solvers' work says how much of the ratio is
  // a different collapse rather than the layer.
  const double work = hit.plainWork ? static_cast<double>(hit.oursWork) / static_cast<double>(hit.plainWork) : 1.0;
  std::printf("solver work after the hits (rows x iterations): ours / plain %.3f; ratio per step over it %.3f\n", work,
              hr.p50 / work);
}
BENCHMARK(BM_LayerAgainstBullet)->Iterations(3)->Unit(benchmark::kMillisecond);

// ================================================================ worst collapse

constexpr int kSections = 12;
constexpr int kTowersX = 3, kTowersZ = 2;
constexpr float kTowerSpacing = 2.0f;  // the closest two 20-block towers may stand
constexpr float kSectionSpacing = 9.0f;
constexpr int kBalls = 20;

/// The game's block hooks: the impact sound reads the contact (enter), a block
/// asleep when a contact ends wakes.
class BlockHooks : public Component {
 public:
  Rigidbody* rb = nullptr;
  static inline double sink = 0;
  void OnCollisionEnter(const Collision& c) override {
    if (c.gameObject && c.gameObject->name().find("Cube") != std::string::npos && c.relativeVelocity.magnitude() > 2 &&
        !c.contacts.empty())
      sink += c.contacts[0].point.x;
  }
  void OnCollisionExit(const Collision&) override {
    if (rb && rb->IsSleeping()) rb->WakeUp();
  }
};

/// The game's section: a ball entering its volume wakes every block; every
/// fifth frame it looks at each block's speed.
class SectionHooks : public Component {
 public:
  std::vector<Handle<Rigidbody>> bodies;
  int interval = 0, reports = 0;
  void OnTriggerEnter(Collider* other) override {
    if (other && other->gameObject()->name() == "Ball")
      for (auto& h : bodies)
        if (Rigidbody* r = h.get()) r->WakeUp();
  }
  void OnUpdate() override {
    if (interval <= 0) {
      interval = 5;
      for (auto& h : bodies)
        if (Rigidbody* r = h.get())
          if (r->velocity().magnitude() > 0.5f) ++reports;
    }
    --interval;
  }
};

/// The game's ball: no gravity until its first contact; idle on the floor, it
/// is damped and gone 3.3 s later.
class BallHooks : public Component {
 public:
  Rigidbody* rb = nullptr;
  bool idle = false;
  float timer = 2.5f;
  void OnCollisionEnter(const Collision&) override { rb->SetUseGravity(true); }
  void OnCollisionStay(const Collision& c) override {
    if (!idle && c.gameObject && c.gameObject->name() == "floor" && rb->velocity().magnitude() < 0.75f) idle = true;
  }
  void OnUpdate() override {
    if (!idle) return;
    rb->SetVelocity(rb->velocity() * 0.8f);
    timer -= kFrame;
    if (timer < -0.8f) {
      Destroy(gameObject());
      idle = false;
    }
  }
};

struct CollapseRun {
  std::vector<double> frames;
  int blocks = 0, towers = 0, fallen = 0;
  int awakeAt[4] = {0, 0, 0, 0};  // 1, 2, 5 and 10 s after the balls
};

CollapseRun RunCollapse() {
  CollapseRun run;
  World world;
  world.CreateScene("collapse");
  Random::Seed(1);
  GameObject* floor = GameObject::Create("floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
  const FieldDecl* asleep = TypeRegistry::Find("Rigidbody")->FindField("startAsleep");
  std::vector<Vector3> aims;
  std::vector<Transform*> tops;
  std::vector<Vector3> topStart;
  const int perRow = 4;
  int heightIndex = 0;
  for (int si = 0; si < kSections; ++si) {
    GameObject* sec = GameObject::Create("Section" + std::to_string(si));
    Vector3 base{static_cast<float>(si % perRow) * kSectionSpacing, 0,
                 static_cast<float>(si / perRow) * kSectionSpacing};
    sec->transform()->SetPosition(base);
    auto* hooks = sec->AddComponent<SectionHooks>();
    auto* volume = sec->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize({(kTowersX - 1) * kTowerSpacing + 2, 11, (kTowersZ - 1) * kTowerSpacing + 2});
    volume->SetCenter({(kTowersX - 1) * kTowerSpacing * 0.5f, 5.5f, (kTowersZ - 1) * kTowerSpacing * 0.5f});
    for (int tx = 0; tx < kTowersX; ++tx)
      for (int tz = 0; tz < kTowersZ; ++tz) {
        int h = 14 + (heightIndex++ % 7);
        GameObject* tower = GameObject::Create("Tower", sec->transform());
        tower->transform()->SetLocalPosition({tx * kTowerSpacing, 0, tz * kTowerSpacing});
        for (int i = 0; i < h; ++i) {
          GameObject* go = GameObject::Create("Cube", tower->transform());
          go->SetActive(false);
          go->transform()->SetLocalPosition({0, kBlock * (static_cast<float>(i) + 0.5f), 0});
          auto* rb = go->AddComponent<Rigidbody>();
          rb->SetMass(kBlockMass);
          rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
          rb->SetMaxAngularVelocity(kBlockSpin);
          LoadContext ctx;
          asleep->load(rb, Json(true), ctx);
          go->AddComponent<BoxCollider>()->SetSize({kBlock, kBlock, kBlock});
          go->AddComponent<BlockHooks>()->rb = rb;
          go->SetActive(true);
          hooks->bodies.emplace_back(rb);
          ++run.blocks;
          if (i == h - 1) {
            tops.push_back(go->transform());
            topStart.push_back(go->transform()->position());
          }
        }
        ++run.towers;
        if (tx == 1 && tz == 0)
          aims.push_back(base + Vector3{tx * kTowerSpacing, kBlock * static_cast<float>(h) * 0.6f, 0});
      }
  }
  world.Step(kFrame);
  world.Step(kFrame);
  for (int b = 0; b < kBalls; ++b) {
    size_t section = static_cast<size_t>(b) % aims.size();
    Vector3 target = aims[section] + Vector3{0, static_cast<float>(b / static_cast<int>(aims.size())), 0};
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition(target + Vector3{0, 0, -3});
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->SetMass(kBallMass);
    rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    rb->SetUseGravity(false);
    ball->AddComponent<SphereCollider>()->SetRadius(kBallRadius);
    ball->AddComponent<BallHooks>()->rb = rb;
    rb->SetVelocity({0, 0, kBallSpeed});
  }
  const int frames = 720;  // 10 s
  const int marks[4] = {72, 144, 360, 720};
  for (int f = 1; f <= frames; ++f) {
    const double t0 = ThreadMs();
    world.Step(kFrame);
    run.frames.push_back(ThreadMs() - t0);
    for (int m = 0; m < 4; ++m)
      if (f == marks[m]) run.awakeAt[m] = PhysicsWorld::Get().stats().awakeBodies;
  }
  for (size_t i = 0; i < tops.size(); ++i) run.fallen += Vector3::Distance(tops[i]->position(), topStart[i]) > 0.5f;
  return run;
}

void BM_LevelCollapse(benchmark::State& state) {
  RegisterPhysicsTypes();
  TypeRegistry::Register<BlockHooks>("BlockHooks");
  TypeRegistry::Register<SectionHooks>("SectionHooks");
  TypeRegistry::Register<BallHooks>("BallHooks");
  std::vector<double> frames;
  CollapseRun last;
  for (auto _ : state) {
    last = RunCollapse();
    Append(frames, last.frames);
    state.counters["p99_ms"] = Percentiles(last.frames).p99;
  }
  Figures f = Percentiles(frames);
  std::printf(
      "\nWorst collapse: %d blocks in %d sections of %d towers of 14-20, %.0f m apart, every section woken by\n"
      "%d balls at once; 72 Hz frames over the 10 s after the balls (a fixed step in 0 or 1 of them)\n",
      last.blocks, kSections, kTowersX * kTowersZ, kTowerSpacing, kBalls);
  std::printf("ms per frame:  p50 %.2f / p99 %.2f / max %.2f  (frame 11.1 ms at 90 Hz)\n", f.p50, f.p99, f.max);
  std::printf("bodies awake after 1 / 2 / 5 / 10 s: %d / %d / %d / %d; tower tops fallen %d of %d\n", last.awakeAt[0],
              last.awakeAt[1], last.awakeAt[2], last.awakeAt[3], last.fallen, last.towers);
}
BENCHMARK(BM_LevelCollapse)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
