// Quiet substeps. In a level at rest every block sleeps while a few kinematic
// bodies (pickups bobbing, pixies circling, the giant walking) move every
// frame, so Bullet steps in full: it walks every body several times, every
// pair of the broadphase, builds the islands of the whole level and finds
// them all asleep. A substep that starts with no dynamic body awake does only
// what can change something:
// - the kinematic bodies' saved state, boxes and sleep rule;
// - the broadphase as Bullet runs it;
// - the narrowphase of the pairs that hold an object not asleep, in the pair
//   array's order (Bullet's callback does nothing for a pair of two sleeping
//   objects, so the manifolds are made in the same order);
// - and, if one of those pairs has a manifold with a dynamic body in it (a
//   kinematic body touching a block wakes it), the rest of the substep as
//   Bullet does it: islands, solver, integration, sleep rules.
// What is skipped would have done nothing: with every dynamic body asleep
// there is nothing to predict, integrate or solve, no island to wake, and a
// body asleep already had its velocity and forces cleared when it fell asleep.
// Bodies made asleep between substeps (put to sleep by game code, or added
// asleep) still have their wake state reset at the end, as Bullet's loop would.
#include <algorithm>

#include "engine/physics/detail/DynamicsWorld.h"

namespace engine::detail {

namespace {
bool Dynamic(const btCollisionObject* o) { return !o->isStaticOrKinematicObject(); }

uint64_t FilterBit(const btBroadphaseProxy* p) {
  return uint64_t(1) << ((reinterpret_cast<uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull >> 58);
}
}  // namespace

// One pass over every object, unless the last substep ended with a dynamic
// body awake: those not asleep, and whether the substep can be quiet.
// Bullet's own settings that would make it do more (every box updated, every
// motion state synchronised) and forces applied from outside rule it out.
bool StackfallDynamicsWorld::FindStirring() {
  stirring_.clear();
  asleepToReset_.clear();
  const bool allowed = quietSubsteps && !forcesApplied_ && !m_forceUpdateAllAabbs && !m_synchronizeAllMotionStates &&
                       m_constraints.size() == 0 && m_actions.size() == 0;
  forcesApplied_ = false;
  // The last substep ended with dynamic bodies awake: this one is not quiet
  // (a body put to sleep since only makes it a full substep, which is always
  // right), so a collapse does not pay for the scan.
  if (!allowed || awakeBodies_ > 0) return false;
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (o->getActivationState() == ISLAND_SLEEPING) {
      if (!o->isStaticObject() && MovedSinceWake(o) && btRigidBody::upcast(o)) asleepToReset_.push_back(o);
      continue;
    }
    if (Dynamic(o)) return false;
    stirring_.push_back(o);
  }
  stirringProxies_.clear();
  stirringFilter_ = 0;
  for (const btCollisionObject* o : stirring_)
    if (const btBroadphaseProxy* p = o->getBroadphaseHandle()) {
      stirringProxies_.push_back(p);
      stirringFilter_ |= FilterBit(p);
    }
  std::sort(stirringProxies_.begin(), stirringProxies_.end());
  return true;
}

void StackfallDynamicsWorld::saveKinematicState(btScalar timeStep) {
  quiet_ = FindStirring();
  if (!quiet_) {
    btDiscreteDynamicsWorld::saveKinematicState(timeStep);
    return;
  }
  for (btCollisionObject* o : stirring_)
    if (btRigidBody* body = btRigidBody::upcast(o); body && body->isKinematicObject())
      body->saveKinematicState(timeStep);
}

// Bullet gives gravity to awake bodies only, and kinematic ones take none.
void StackfallDynamicsWorld::applyGravity() {
  if (!quiet_) btDiscreteDynamicsWorld::applyGravity();
}

void StackfallDynamicsWorld::internalSingleStepSimulation(btScalar timeStep) {
  if (!quiet_) {
    btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
    return;
  }
  QuietSubstep(timeStep);
}

void StackfallDynamicsWorld::QuietSubstep(btScalar timeStep) {
  if (m_internalPreTickCallback) (*m_internalPreTickCallback)(this, timeStep);
  btDispatcherInfo& dispatchInfo = getDispatchInfo();
  dispatchInfo.m_timeStep = timeStep;
  dispatchInfo.m_stepCount = 0;
  dispatchInfo.m_debugDraw = getDebugDrawer();
  createPredictiveContacts(timeStep);
  // Bullet updates the boxes of active objects only (m_forceUpdateAllAabbs is
  // off), in the world's order.
  for (btCollisionObject* o : stirring_)
    if (o->isActive()) updateSingleAabb(o);
  computeOverlappingPairs();
  if (DispatchStirringPairs()) {
    // Something dynamic is touched: Bullet's own rest of the substep.
    ++solveStats_.quietWoken;
    quiet_ = false;
    calculateSimulationIslands();
    getSolverInfo().m_timeStep = timeStep;
    solveConstraints(getSolverInfo());
    integrateTransforms(timeStep);
    updateActions(timeStep);
    updateActivationState(timeStep);
    if (m_internalTickCallback) (*m_internalTickCallback)(this, timeStep);
    return;
  }
  ++solveStats_.quietSubsteps;
  getSolverInfo().m_timeStep = timeStep;
  ++substep_;  // the substep count seeds the solver's shuffle: it counts quiet substeps too
  updateActions(timeStep);
  FinishSubstep(timeStep);
  if (m_internalTickCallback) (*m_internalTickCallback)(this, timeStep);
}

// The narrowphase of every pair that holds an object not asleep, in the pair
// array's order; whether any of their manifolds holds a dynamic body.
bool StackfallDynamicsWorld::DispatchStirringPairs() {
  btOverlappingPairCache* cache = m_broadphasePairCache->getOverlappingPairCache();
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  auto stirs = [this](const btBroadphaseProxy* p) {
    return (stirringFilter_ & FilterBit(p)) && std::binary_search(stirringProxies_.begin(), stirringProxies_.end(), p);
  };
  stirringPairs_.clear();
  for (int i = 0; i < pairs.size(); ++i)
    if (stirs(pairs[i].m_pProxy0) || stirs(pairs[i].m_pProxy1)) stirringPairs_.push_back(&pairs[i]);
  auto* dispatcher = static_cast<btCollisionDispatcher*>(m_dispatcher1);
  btNearCallback near = dispatcher->getNearCallback();
  // The narrowphase neither adds nor removes pairs, so the pointers hold.
  for (btBroadphasePair* pair : stirringPairs_) near(*pair, *dispatcher, getDispatchInfo());
  for (btBroadphasePair* pair : stirringPairs_) {
    if (!pair->m_algorithm) continue;
    pairManifolds_.resize(0);
    pair->m_algorithm->getAllContactManifolds(pairManifolds_);
    for (int m = 0; m < pairManifolds_.size(); ++m)
      if (Dynamic(pairManifolds_[m]->getBody0()) || Dynamic(pairManifolds_[m]->getBody1())) return true;
  }
  return false;
}

// Bullet's sleep rule for the objects not asleep (kinematic ones: nothing
// dynamic is awake, so no pile is either), and the reset of the wake state
// of bodies that fell asleep between substeps.
void StackfallDynamicsWorld::FinishSubstep(btScalar timeStep) {
  awakeBodies_ = 0;
  for (btCollisionObject* o : stirring_)
    if (btRigidBody* body = btRigidBody::upcast(o); body && !body->isStaticObject()) UpdateActivation(body, timeStep);
  for (btCollisionObject* o : asleepToReset_)
    if (o->getActivationState() == ISLAND_SLEEPING) o->setUserIndex3(0);
}

// Bullet synchronises the motion states of awake dynamic bodies only.
void StackfallDynamicsWorld::synchronizeMotionStates() {
  if (!quiet_) btDiscreteDynamicsWorld::synchronizeMotionStates();
}

// Bullet clears the forces of every body; in a quiet substep only objects not
// asleep can carry one (gravity goes to awake bodies, and whoever applies
// forces from outside says so, which rules the quiet substep out).
void StackfallDynamicsWorld::clearForces() {
  if (!quiet_) {
    btDiscreteDynamicsWorld::clearForces();
    return;
  }
  for (btCollisionObject* o : stirring_)
    if (btRigidBody* body = btRigidBody::upcast(o)) body->clearForces();
  quiet_ = false;
}

}  // namespace engine::detail
