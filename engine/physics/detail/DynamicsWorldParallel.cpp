// Islands solved on several threads. Bullet's own loop (buildAndProcessIslands
// with a callback that solves each island as it is found) runs on one thread;
// here the islands of a substep are first collected, then solved by a pool,
// one IslandSolver per thread. What makes this safe with Debian's Bullet
// (built without thread safety):
// - a dynamic body is in exactly one island, and the solver writes only the
//   bodies, contact points and joints of the island it solves;
// - a kinematic body is in every island it touches, and the solver writes its
//   index into the solver's bodies on it (btCollisionObject::m_companionId):
//   those islands are all solved on the stepping thread;
// - static bodies are only read (every solver maps them to a fixed body of
//   its own);
// - Bullet's profiler is compiled out, and its one global the solver writes,
//   a counter of split-impulse recoveries (gNumSplitImpulseRecoveries), is
//   read by nothing.
// Each island is seeded from itself (IslandSolver::SeedFor) and a solver keeps
// nothing else from one island to the next, so an island's result depends on
// the island alone: any thread count, any order, the same bits.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <algorithm>

#include "engine/physics/detail/ContactIslands.h"
#include "engine/physics/detail/DynamicsWorld.h"

namespace engine::detail {

namespace {
int IslandOf(const btTypedConstraint* c) {
  const int a = c->getRigidBodyA().getIslandTag();
  return a >= 0 ? a : c->getRigidBodyB().getIslandTag();
}

bool Kinematic(const btCollisionObject* o) { return o && o->isKinematicObject(); }
}  // namespace

class StackfallDynamicsWorld::Collector : public btSimulationIslandManager::IslandCallback {
 public:
  explicit Collector(StackfallDynamicsWorld* w) : world_(w) {}
  void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                     int islandId) override {
    world_->AddIsland(bodies, numBodies, manifolds, numManifolds, islandId);
  }

 private:
  StackfallDynamicsWorld* world_;
};

class StackfallDynamicsWorld::Solve : public WorkerPool::Job {
 public:
  Solve(StackfallDynamicsWorld* w, const btContactSolverInfo& info) : world_(w), info_(info) {}
  void Run(int worker, int task) override {
    IslandSolver& solver = worker == 0 ? *world_->solver_ : *world_->poolSolvers_[static_cast<size_t>(worker - 1)];
    for (int i = world_->taskStart_[static_cast<size_t>(task)]; i < world_->taskStart_[static_cast<size_t>(task) + 1];
         ++i)
      world_->SolveIsland(solver, world_->islands_[static_cast<size_t>(world_->order_[static_cast<size_t>(i)])], info_);
  }
  // The islands that touch a kinematic body, on the stepping thread while the
  // pool solves the others.
  void OnCaller() override {
    for (const Island& island : world_->islands_)
      if (island.serial) world_->SolveIsland(*world_->solver_, island, info_);
  }

 private:
  StackfallDynamicsWorld* world_;
  const btContactSolverInfo& info_;
};

StackfallDynamicsWorld::StackfallDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                               IslandSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), solver_(solver) {
  // Bullet's world made its own island manager and frees whichever it holds
  // (destructor, then btAlignedFree) when it goes.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = new (btAlignedAlloc(sizeof(ContactIslandManager), 16)) ContactIslandManager();
}

StackfallDynamicsWorld::~StackfallDynamicsWorld() = default;

void StackfallDynamicsWorld::SetThreads(int threads) {
  threads = std::max(1, threads);
  if (threads == threads_) return;
  threads_ = threads;
  pool_.reset();
  poolSolvers_.clear();
  if (threads_ == 1) return;
  pool_ = std::make_unique<WorkerPool>(threads_);
  for (int w = 1; w < threads_; ++w) poolSolvers_.push_back(std::make_unique<IslandSolver>());
}

void StackfallDynamicsWorld::AddIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                       int numManifolds, int islandId) {
  Island island;
  island.firstBody = static_cast<int>(bodies_.size());
  island.numBodies = numBodies;
  bodies_.insert(bodies_.end(), bodies, bodies + numBodies);
  // Bodies are one island only where they touch, so a manifold without points
  // may hold a body of another island (Bullet files it under its first body's):
  // the solver would set that body up too, from another thread. Only manifolds
  // with points are solved; they never leave their island.
  island.firstManifold = static_cast<int>(manifolds_.size());
  int points = 0;
  for (int m = 0; m < numManifolds; ++m) {
    btPersistentManifold* pm = manifolds[m];
    if (pm->getNumContacts() == 0) continue;
    manifolds_.push_back(pm);
    island.serial = island.serial || Kinematic(pm->getBody0()) || Kinematic(pm->getBody1());
    points += pm->getNumContacts();
  }
  island.numManifolds = static_cast<int>(manifolds_.size()) - island.firstManifold;
  // Joints were sorted by island; an island's are found by its id.
  auto first = std::lower_bound(constraints_.begin(), constraints_.end(), islandId,
                                [](const btTypedConstraint* c, int id) { return IslandOf(c) < id; });
  auto last = std::upper_bound(first, constraints_.end(), islandId,
                               [](int id, const btTypedConstraint* c) { return id < IslandOf(c); });
  std::pair range{first, last};
  island.firstConstraint = static_cast<int>(range.first - constraints_.begin());
  island.numConstraints = static_cast<int>(range.second - range.first);
  for (int i = 0; i < numBodies && !island.serial; ++i) island.serial = Kinematic(bodies[i]);
  for (auto c = range.first; c != range.second; ++c)
    island.serial = island.serial || Kinematic(&(*c)->getRigidBodyA()) || Kinematic(&(*c)->getRigidBodyB());
  // What the solver does: every row of every point (or joint) in every iteration.
  island.cost =
      (points + island.numConstraints * 3) *
          solver_->IterationsFor(bodies, numBodies, manifolds_.data() + island.firstManifold, island.numManifolds) +
      numBodies;
  islands_.push_back(island);
}

void StackfallDynamicsWorld::SolveIsland(IslandSolver& solver, const Island& island, const btContactSolverInfo& info) {
  btTypedConstraint** joints =
      island.numConstraints ? &constraints_[static_cast<size_t>(island.firstConstraint)] : nullptr;
  solver.solveGroup(&bodies_[static_cast<size_t>(island.firstBody)], island.numBodies,
                    manifolds_.data() + island.firstManifold, island.numManifolds, joints, island.numConstraints, info,
                    m_debugDrawer, m_dispatcher1);
}

// Large islands are tasks of their own, dearest first so that the last task
// to start is a small one; small islands are gathered into tasks of about
// batchCost each (a task costs a claim and a few cache misses).
void StackfallDynamicsWorld::PlanBatches() {
  order_.clear();
  taskStart_.clear();
  for (int i = 0; i < static_cast<int>(islands_.size()); ++i)
    if (!islands_[static_cast<size_t>(i)].serial) order_.push_back(i);
  std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) {
    return islands_[static_cast<size_t>(a)].cost > islands_[static_cast<size_t>(b)].cost;
  });
  int batch = 0;
  for (int i = 0; i < static_cast<int>(order_.size()); ++i) {
    if (batch == 0) taskStart_.push_back(i);
    batch += islands_[static_cast<size_t>(order_[static_cast<size_t>(i)])].cost;
    if (batch >= batchCost) batch = 0;
  }
  taskStart_.push_back(static_cast<int>(order_.size()));
}

void StackfallDynamicsWorld::solveConstraints(btContactSolverInfo& info) {
  solver_->step = ++substep_;
  if (!m_islandManager->getSplitIslands()) {
    ++solveStats_.serialSolves;
    btDiscreteDynamicsWorld::solveConstraints(info);
    return;
  }
  constraints_.assign(m_constraints.size() ? &m_constraints[0] : nullptr,
                      m_constraints.size() ? &m_constraints[0] + m_constraints.size() : nullptr);
  std::stable_sort(constraints_.begin(), constraints_.end(),
                   [](const btTypedConstraint* a, const btTypedConstraint* b) { return IslandOf(a) < IslandOf(b); });
  bodies_.clear();
  islands_.clear();
  manifolds_.clear();
  m_constraintSolver->prepareSolve(getNumCollisionObjects(), m_dispatcher1->getNumManifolds());
  Collector collector(this);
  m_islandManager->buildAndProcessIslands(m_dispatcher1, this, &collector);
  PlanBatches();
  Solve job(this, info);
  int parallel = 0, cost = 0;
  solveStats_.largestIsland = 0;
  for (const Island& island : islands_) {
    if (!island.serial) ++parallel, cost += island.cost;
    solveStats_.largestIsland = std::max(solveStats_.largestIsland, island.numBodies);
    solveStats_.solverWork += static_cast<uint64_t>(island.cost);
  }
  if (!pool_ || parallel < 2 || cost < batchCost) {
    // Waking the pool costs more than it saves here (a level at rest, one
    // tower falling): everything on this thread, in Bullet's order.
    ++solveStats_.serialSolves;
    for (const Island& island : islands_) SolveIsland(*solver_, island, info);
  } else {
    ++solveStats_.parallelSolves;
    for (auto& s : poolSolvers_) s->CopyRule(*solver_);
    pool_->Run(job, static_cast<int>(taskStart_.size()) - 1);
  }
  m_constraintSolver->allSolved(info, m_debugDrawer);
}

}  // namespace engine::detail
