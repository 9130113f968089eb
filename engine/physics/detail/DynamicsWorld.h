#pragma once
// The Bullet world and solver the physics layer steps (and the benchmark's
// plain Bullet world too, so that both do the same work). Only physics sources
// and the physics benchmark include this header (it names Bullet types).
//
// Three savings over Bullet's own classes, all for levels of block towers:
// - sleeping bodies are not integrated (they have no velocity);
// - a body woken while at rest (a section woken by a ball, a support removed)
//   that stays at rest falls asleep again after restTimeToSleep instead of the
//   full time to sleep, so the towers a ball did not hit cost a few steps;
// - each island gets solver iterations by its height: a 20-block tower needs
//   every iteration to stand, debris lying on the ground only a few.
//
// A substep with no dynamic body awake skips what cannot change anything
// (DynamicsWorldQuiet.cpp): a level at rest, where only kinematic bodies move.
//
// Islands are solved on several threads (DynamicsWorldParallel.cpp), each by a
// solver of its own seeded from the island, and the pairs of two blocks are
// tested on them too (DynamicsWorldNarrowphase.cpp), so the result is the same
// on any number of threads.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/detail/WorkerPool.h"

namespace engine::detail {

/// The solver: one island at a time (the world's solver info must have
/// m_minimumSolverBatchSize 1), each with iterations by its height.
class IslandSolver : public btSequentialImpulseConstraintSolver {
 public:
  /// Iterations of an island as tall as fullHeight bodies or taller.
  int maxIterations = 50;
  /// Iterations of an island one body tall.
  int minIterations = 10;
  /// Height, in bodies, from which an island gets maxIterations; lower islands
  /// get proportionally fewer (never below minIterations).
  float fullHeight = 20.0f;

  /// The world's substep count, set by the world before it solves: with the
  /// island's lowest body it seeds the shuffle of each island.
  uint32_t step = 0;

  /// Iterations of an island whose contacts are new (a tower woken for the
  /// first time since it was made asleep), times the iterations of its height:
  /// solved from a cold start, a stack sinks into its own contacts.
  float freshIterationScale = 2.0f;
  /// ... while its contacts are younger than this on average, in substeps (a
  /// tower that slept after it had been solved keeps its contacts, warm).
  int freshContactAge = 8;

  /// Iterations this island gets.
  int IterationsFor(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                    int numManifolds) const;

  /// The shuffle's seed for an island: from its lowest body (the body's index
  /// in the world) and the substep, never from the thread or the order in
  /// which islands are solved.
  static unsigned long SeedFor(btCollisionObject** bodies, int numBodies, uint32_t step);

  /// Takes the iteration rule of another solver (the pool's solvers follow
  /// the world's own).
  void CopyRule(const IslandSolver& from);

  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

 protected:
  /// Bullet's iteration with its shuffled order: the same shuffle, drawn from
  /// the same random sequence, but inline (Bullet calls a function per row per
  /// iteration, a tenth of a collapse's time).
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                                int numConstraints, const btContactSolverInfo& info,
                                btIDebugDraw* debugDrawer) override;

 private:
  void Shuffle(btAlignedObjectArray<int>& order, int n);
};

class StackfallDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  StackfallDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, IslandSolver* solver,
                         btCollisionConfiguration* config);
  ~StackfallDynamicsWorld() override;

  /// Threads that solve the islands of a substep (the stepping thread counts;
  /// 1 solves them one after another on it, through Bullet's own loop). Call
  /// between steps.
  void SetThreads(int threads);
  int threads() const { return threads_; }

  /// Islands cheaper than this (contact points times iterations) are solved
  /// in batches; a substep whose islands cost less in all is solved on the
  /// stepping thread without waking the pool.
  int batchCost = 4000;

  /// A substep that follows one with fewer dynamic bodies awake than this
  /// tests its pairs on the stepping thread alone (DynamicsWorldNarrowphase.cpp):
  /// waking the pool costs more than the few awake pairs take. The result is
  /// the same either way.
  int minAwakeOnThreads = 300;

  struct SolveStats {
    uint64_t parallelSolves = 0;  // substeps solved with the pool woken
    uint64_t serialSolves = 0;    // substeps solved on the stepping thread alone
    uint64_t quietSubsteps = 0;   // substeps with no dynamic body awake (DynamicsWorldQuiet.cpp)
    uint64_t quietWoken = 0;      // substeps begun quiet in which a kinematic body touched a dynamic one
    int largestIsland = 0;        // dynamic bodies in the largest island the last substep solved
    uint64_t solverWork = 0;      // each island's cost (rows times iterations, plus bodies), summed
  };
  const SolveStats& solveStats() const { return solveStats_; }

  /// Seconds at rest after which a body that has not moved since it was woken
  /// falls asleep again (bodies that moved wait gDeactivationTime).
  btScalar restTimeToSleep = 0.1f;

  /// A dynamic body that stays this far (m) below the lowest static collider
  /// for lostSeconds has left the level (debris off its edge): nothing is
  /// below it to land on, so it falls asleep where it is instead of falling,
  /// awake, for ever.
  btScalar lostDepth = 10.0f;
  btScalar lostSeconds = 1.0f;
  /// Bodies put to sleep that way so far.
  uint64_t lostBodies = 0;

  /// A pile that a few bodies keep awake: an island in which at most
  /// restlessShare of the dynamic bodies (and at least one) do not yet want
  /// to sleep, none of them faster than restlessSpeed / restlessSpin, while
  /// every other body has been below the sleep thresholds for
  /// pileRestSeconds, falls asleep whole. Bullet sleeps an island only once
  /// every body in it wants to: a block rocking on an edge kept a pile of 170
  /// awake (and solved) for many seconds.
  btScalar restlessShare = 0.1f;
  btScalar restlessSpeed = 0.5f;
  btScalar restlessSpin = 1.0f;
  btScalar pileRestSeconds = 1.0f;
  /// Islands put to sleep that way so far.
  uint64_t pilesSlept = 0;

  /// Substeps in which no dynamic body is awake (a level at rest, where only
  /// kinematic bodies move) skip what cannot change anything: Bullet's passes
  /// over every body and every pair, its islands and its solver. The result
  /// is the same, bit for bit, as with this off (DynamicsWorldQuiet.cpp).
  bool quietSubsteps = true;

  /// Call after applying forces to bodies for the next substep (Bullet's
  /// applyCentralForce and the like): that substep then clears the forces of
  /// every body, as Bullet does, instead of only those of bodies awake.
  void ForcesApplied() { forcesApplied_ = true; }

  /// Whether the body has gone over its sleep thresholds since it was last
  /// asleep (true too for a body that has never slept).
  static bool MovedSinceWake(const btCollisionObject* o) { return o->getUserIndex3() != 0; }

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override;
  // Continuous collision keeps Bullet's swept-sphere clamp (a fast body stops
  // at the time of impact) but not its predictive contacts: those are solved
  // before the bodies touch and eat the bounce of the material.
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
  void updateActivationState(btScalar timeStep) override;
  void solveConstraints(btContactSolverInfo& info) override;
  void performDiscreteCollisionDetection() override;
  // The quiet substep's side (DynamicsWorldQuiet.cpp): each does Bullet's own
  // work unless the substep is quiet.
  void saveKinematicState(btScalar timeStep) override;
  void applyGravity() override;
  void internalSingleStepSimulation(btScalar timeStep) override;
  void synchronizeMotionStates() override;
  void clearForces() override;

 private:
  struct Island {
    int firstBody = 0, numBodies = 0;
    int firstManifold = 0, numManifolds = 0;  // in manifolds_: those with points
    int firstConstraint = 0, numConstraints = 0;
    int cost = 0;
    /// It touches a kinematic body, which Bullet's solver writes (its index
    /// into the solver's bodies) in every island it is in: stepping thread.
    bool serial = false;
  };
  class Collector;
  class Solve;
  class Narrowphase;
  void AddIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                 int islandId);
  void SolveIsland(IslandSolver& solver, const Island& island, const btContactSolverInfo& info);
  void PlanBatches();
  bool Lost(btRigidBody* body, btScalar timeStep);
  void UpdateActivation(btRigidBody* body, btScalar timeStep);
  void SleepPiles();
  bool FindStirring();
  void QuietSubstep(btScalar timeStep);
  bool DispatchStirringPairs();
  void FinishSubstep(btScalar timeStep);
  btScalar LowestStatic() const;

  IslandSolver* solver_;
  int threads_ = 1;
  std::unique_ptr<WorkerPool> pool_;
  std::vector<std::unique_ptr<IslandSolver>> poolSolvers_;  // [w - 1] for pool thread w
  uint32_t substep_ = 0;
  SolveStats solveStats_;
  int awakeBodies_ = 0;  // dynamic bodies not asleep after the last substep (0 after a quiet one)
  // The quiet substep: whether this one is, the objects not asleep in it (in
  // the world's order) and their broadphase proxies (sorted, with a 64-bit
  // filter in front), and bodies asleep whose wake state is still to reset.
  bool quiet_ = false;
  bool forcesApplied_ = false;
  std::vector<btCollisionObject*> stirring_;
  std::vector<const btBroadphaseProxy*> stirringProxies_;
  uint64_t stirringFilter_ = 0;
  std::vector<btCollisionObject*> asleepToReset_;
  std::vector<btBroadphasePair*> stirringPairs_;
  btManifoldArray pairManifolds_;
  // The bottom of the lowest static collider's box, found again whenever a
  // body seems to have fallen below it (statics may have moved since).
  btScalar lowestStatic_ = 0;
  bool lowestStaticKnown_ = false;
  // Per island tag, for SleepPiles: its dynamic bodies, those that rest, those
  // still restless but slow.
  struct PileCount {
    int bodies = 0, resting = 0, slowRestless = 0;
    bool blocked = false;  // a body that may not sleep, or one too fast
    bool sleeps = false;   // decided: the island goes to sleep
  };
  std::vector<PileCount> piles_;
  std::vector<int> pileTags_;
  // This substep's islands, in Bullet's order, and the tasks they are cut into.
  std::vector<btCollisionObject*> bodies_;
  std::vector<btTypedConstraint*> constraints_;
  std::vector<btPersistentManifold*> manifolds_;  // the islands' manifolds with points, island by island
  std::vector<Island> islands_;
  std::vector<int> order_;      // islands solved by the pool, a task's islands together
  std::vector<int> taskStart_;  // task t solves order_[taskStart_[t] .. taskStart_[t + 1])
  // Per pair of the broadphase: whether the stepping thread tests it (in order).
  std::vector<uint8_t> inOrder_;
};

}  // namespace engine::detail
