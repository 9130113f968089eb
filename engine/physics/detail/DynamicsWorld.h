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
#include <btBulletDynamicsCommon.h>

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

  /// Iterations this island gets (public so that tests can check the rule).
  int IterationsFor(btCollisionObject** bodies, int numBodies) const;

  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;

 protected:
  /// Bullet's iteration with its shuffled order: the same shuffle, drawn from
  /// the same random sequence, but inline (Bullet calls a function per row per
  /// iteration, a tenth of a collapse's time).
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                                int numConstraints, const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

 private:
  void Shuffle(btAlignedObjectArray<int>& order, int n);
};

class StackfallDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  /// Seconds at rest after which a body that has not moved since it was woken
  /// falls asleep again (bodies that moved wait gDeactivationTime).
  btScalar restTimeToSleep = 0.1f;
  btScalar fallenTimeToSleep = 0.0f;
  static bool HasFallen(const btCollisionObject* o);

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
};

}  // namespace engine::detail
