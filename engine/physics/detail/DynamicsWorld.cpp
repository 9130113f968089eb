#include "engine/physics/detail/DynamicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

// ------------------------------------------------------------ solver

namespace {
// Speeds (m/s, rad/s) above which a body is moving, not resting in a stack.
constexpr btScalar kFlying = 1.0f;
constexpr btScalar kTumbling = 2.0f;

// Whether the island's contacts are mostly new: the mean age (in substeps) of
// each manifold's first point is under age.
bool YoungContacts(btPersistentManifold** manifolds, int numManifolds, int age) {
  long total = 0;
  int counted = 0;
  for (int m = 0; m < numManifolds; ++m)
    if (manifolds[m]->getNumContacts() > 0) total += manifolds[m]->getContactPoint(0).getLifeTime(), ++counted;
  return counted == 0 || total < static_cast<long>(age) * counted;
}
}  // namespace

int IslandSolver::IterationsFor(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                int numManifolds) const {
  const int lo = std::max(1, std::min(minIterations, maxIterations));
  const int hi = std::max(lo, maxIterations);
  btScalar minY = std::numeric_limits<btScalar>::max(), maxY = -minY, thinnest = minY;
  int dynamic = 0, unmoved = 0;
  for (int i = 0; i < numBodies; ++i) {
    const btCollisionObject* o = bodies[i];
    if (o->isStaticOrKinematicObject()) continue;
    ++dynamic;
    unmoved += !StackfallDynamicsWorld::MovedSinceWake(o);
    // Bodies in flight carry no stack: only the bodies that rest count towards
    // the height, so a tower coming down gets the iterations of what still stands.
    if (const btRigidBody* b = btRigidBody::upcast(o))
      if (b->getLinearVelocity().length2() > kFlying * kFlying ||
          b->getAngularVelocity().length2() > kTumbling * kTumbling)
        continue;
    // The broadphase box is already up to date and costs nothing to read.
    const btBroadphaseProxy* p = o->getBroadphaseHandle();
    if (!p) continue;
    minY = std::min(minY, p->m_aabbMin.y());
    maxY = std::max(maxY, p->m_aabbMax.y());
    thinnest = std::min(thinnest, p->m_aabbMax.y() - p->m_aabbMin.y());
  }
  // An island of one layer (debris on the ground, a ball) has no stack for the
  // solver to carry. Towers woken at rest still get every iteration: their
  // contacts may be new (bodies made asleep were never solved), and a cold
  // start with few iterations lets a stack sink fast enough to count as moving.
  if (dynamic == 0 || thinnest <= 0 || maxY < minY) return lo;  // nothing rests
  const btScalar layers = std::ceil((maxY - minY) / thinnest - btScalar(0.01));
  const int wanted = static_cast<int>(std::ceil(hi * layers / std::max(btScalar(1), btScalar(fullHeight))));
  const int iterations = std::clamp(wanted, lo, hi);
  // Twice the iterations only while the contacts are new too: a tower that
  // slept after it had been solved keeps its contacts, warm, and needs none.
  if (freshIterationScale > 1 && layers > 1 && unmoved * 2 > dynamic &&
      YoungContacts(manifolds, numManifolds, freshContactAge))
    return static_cast<int>(std::ceil(iterations * freshIterationScale));
  return iterations;
}

btScalar IslandSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                  int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                  btDispatcher* dispatcher) {
  // The shuffle starts afresh in every island, so what an island gets does
  // not depend on which islands this solver solved before it.
  m_btSeed2 = SeedFor(bodies, numBodies, step);
  const int iterations = IterationsFor(bodies, numBodies, manifolds, numManifolds);
  if (iterations == info.m_numIterations)
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                           numConstraints, info, debugDrawer, dispatcher);
  btContactSolverInfo island = info;
  island.m_numIterations = iterations;
  return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                         numConstraints, island, debugDrawer, dispatcher);
}

unsigned long IslandSolver::SeedFor(btCollisionObject** bodies, int numBodies, uint32_t step) {
  uint64_t lowest = ~uint64_t(0);
  for (int i = 0; i < numBodies; ++i)
    lowest = std::min(lowest, static_cast<uint64_t>(static_cast<uint32_t>(bodies[i]->getWorldArrayIndex())));
  // splitmix64's finaliser: neighbouring bodies and substeps get unrelated seeds.
  uint64_t x = (lowest << 32) ^ step;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  x ^= x >> 31;
  return static_cast<unsigned long>(x & 0xffffffffu);
}

void IslandSolver::CopyRule(const IslandSolver& from) {
  maxIterations = from.maxIterations;
  minIterations = from.minIterations;
  fullHeight = from.fullHeight;
  freshIterationScale = from.freshIterationScale;
  freshContactAge = from.freshContactAge;
  step = from.step;
}

// Bullet's btRandInt2 on Bullet's own seed, step for step, so a run shuffles
// exactly as Bullet would: the linear congruential step, then the xor-fold
// for small ranges and the modulus.
void IslandSolver::Shuffle(btAlignedObjectArray<int>& order, int n) {
  unsigned long seed = m_btSeed2;
  for (int j = 0; j < n; ++j) {
    seed = (1664525L * seed + 1013904223L) & 0xffffffff;
    const unsigned long un = static_cast<unsigned long>(j + 1);
    unsigned long r = seed;
    if (un <= 0x00010000UL) {
      r ^= (r >> 16);
      if (un <= 0x00000100UL) {
        r ^= (r >> 8);
        if (un <= 0x00000010UL) {
          r ^= (r >> 4);
          if (un <= 0x00000004UL) {
            r ^= (r >> 2);
            if (un <= 0x00000002UL) r ^= (r >> 1);
          }
        }
      }
    }
    const int swap = static_cast<int>(r % un);
    const int tmp = order[j];
    order[j] = order[swap];
    order[swap] = tmp;
  }
  m_btSeed2 = seed;
}

btScalar IslandSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                            btPersistentManifold** manifolds, int numManifolds,
                                            btTypedConstraint** constraints, int numConstraints,
                                            const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  if (!(info.m_solverMode & SOLVER_RANDMIZE_ORDER))
    return btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  // The order Bullet would shuffle, in the order it shuffles them: joints
  // every iteration, contacts and their friction while contacts are solved.
  Shuffle(m_orderNonContactConstraintPool, m_tmpSolverNonContactConstraintPool.size());
  if (iteration < info.m_numIterations) {
    Shuffle(m_orderTmpConstraintPool, m_tmpSolverContactConstraintPool.size());
    Shuffle(m_orderFrictionConstraintPool, m_tmpSolverContactFrictionConstraintPool.size());
  }
  btContactSolverInfo shuffled = info;
  shuffled.m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  return btSequentialImpulseConstraintSolver::solveSingleIteration(
      iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, shuffled, debugDrawer);
}

// ------------------------------------------------------------ world

// Bullet integrates every non-static body's predicted pose in each step, asleep
// or not; a sleeping body has no velocity, so skipping it changes nothing and
// makes a level of sleeping towers cheap.
void StackfallDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
    body->applyDamping(timeStep);
    body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
  }
}

// Bullet's rule, with one change: a body that has stayed below its sleep
// thresholds ever since it was woken wants to sleep after restTimeToSleep
// rather than gDeactivationTime. A body that moves even once waits the full
// time, so debris is never frozen mid-tumble; a woken block whose support has
// gone is over the linear threshold (0.2 m/s) after three 0.01 s substeps of
// free fall, well inside restTimeToSleep.
void StackfallDynamicsWorld::updateActivationState(btScalar timeStep) {
  awakeBodies_ = 0;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); i++)
    if (btRigidBody* body = m_nonStaticRigidBodies[i]) {
      UpdateActivation(body, timeStep);
      awakeBodies_ += !body->isStaticOrKinematicObject() && body->getActivationState() != ISLAND_SLEEPING;
    }
  SleepPiles();
}

void StackfallDynamicsWorld::UpdateActivation(btRigidBody* body, btScalar timeStep) {
  if (body->getActivationState() == ISLAND_SLEEPING) {
    body->setUserIndex3(0);  // at rest when something next wakes it
    if (!body->isStaticOrKinematicObject()) {
      body->setAngularVelocity(btVector3(0, 0, 0));
      body->setLinearVelocity(btVector3(0, 0, 0));
    }
    return;
  }
  if (Lost(body, timeStep)) {
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
    ++lostBodies;
    return;
  }
  body->updateDeactivation(timeStep);
  const int state = body->getActivationState();
  if (state != DISABLE_DEACTIVATION && body->getDeactivationTime() == btScalar(0)) body->setUserIndex3(1);
  bool wants = false;
  if (state != DISABLE_DEACTIVATION && !gDisableDeactivation && gDeactivationTime != btScalar(0)) {
    const btScalar needed = MovedSinceWake(body) ? gDeactivationTime : restTimeToSleep;
    wants = state == WANTS_DEACTIVATION || body->getDeactivationTime() > needed;
  }
  if (wants) {
    if (body->isStaticOrKinematicObject())
      body->setActivationState(ISLAND_SLEEPING);
    else if (state == ACTIVE_TAG)
      body->setActivationState(WANTS_DEACTIVATION);
  } else if (state != DISABLE_DEACTIVATION) {
    body->setActivationState(ACTIVE_TAG);
  }
}

// Bullet puts an island to sleep only once every body in it wants to; in a
// pile of debris one block rocking on an edge, or one still sliding slowly,
// keeps every body of it awake (and solved) for as long as it moves. Once the
// rest of the island has rested for pileRestSeconds, the few slow ones are
// made to want sleep too, and Bullet sleeps the island at the next substep
// (unless something awake has touched it since: then it is a new island).
void StackfallDynamicsWorld::SleepPiles() {
  if (restlessShare <= 0 || gDisableDeactivation || gDeactivationTime == btScalar(0)) return;
  if (piles_.size() < static_cast<size_t>(m_collisionObjects.size()))
    piles_.resize(static_cast<size_t>(m_collisionObjects.size()));
  // The island tags are this substep's (Bullet's island manager set them
  // before the solver ran); sleeping islands are left out.
  auto pileOf = [this](const btRigidBody* body) -> PileCount* {
    const int tag = body->getIslandTag();
    if (body->isStaticOrKinematicObject() || body->getActivationState() == ISLAND_SLEEPING || tag < 0 ||
        tag >= static_cast<int>(piles_.size()))
      return nullptr;
    return &piles_[static_cast<size_t>(tag)];
  };
  pileTags_.clear();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
    const btRigidBody* body = m_nonStaticRigidBodies[i];
    PileCount* pile = pileOf(body);
    if (!pile) continue;
    if (pile->bodies++ == 0) pileTags_.push_back(body->getIslandTag());
    const int state = body->getActivationState();
    if (state == WANTS_DEACTIVATION && body->getDeactivationTime() >= pileRestSeconds)
      ++pile->resting;
    else if (state == DISABLE_DEACTIVATION || body->getLinearVelocity().length2() > restlessSpeed * restlessSpeed ||
             body->getAngularVelocity().length2() > restlessSpin * restlessSpin)
      pile->blocked = true;
    else
      ++pile->slowRestless;
  }
  bool any = false;
  for (int tag : pileTags_) {
    PileCount& pile = piles_[static_cast<size_t>(tag)];
    const int allowed = std::max(1, static_cast<int>(static_cast<btScalar>(pile.bodies) * restlessShare));
    pile.sleeps = !pile.blocked && pile.resting > 0 && pile.slowRestless > 0 && pile.slowRestless <= allowed;
    any = any || pile.sleeps;
    pilesSlept += pile.sleeps;
  }
  if (any)
    for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      const PileCount* pile = pileOf(body);
      if (pile && pile->sleeps && body->getActivationState() == ACTIVE_TAG)
        body->setActivationState(WANTS_DEACTIVATION);
    }
  for (int tag : pileTags_) piles_[static_cast<size_t>(tag)] = PileCount{};
}

btScalar StackfallDynamicsWorld::LowestStatic() const {
  btScalar lowest = std::numeric_limits<btScalar>::max();
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    const btCollisionObject* o = m_collisionObjects[i];
    if (!o->isStaticObject() || !o->getBroadphaseHandle()) continue;
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) continue;  // triggers hold nothing up
    lowest = std::min(lowest, o->getBroadphaseHandle()->m_aabbMin.y());
  }
  // With no static collider there is no level to leave.
  return lowest == std::numeric_limits<btScalar>::max() ? -lowest : lowest;
}

// A body counts as lost only once it is lostDepth below the lowest static box
// as it stands now; the search over every object runs only when a body is
// below the last bottom found, so it costs nothing in a level that keeps its
// debris.
// The time spent below is kept in the body's second user index (milliseconds).
bool StackfallDynamicsWorld::Lost(btRigidBody* body, btScalar timeStep) {
  if (body->isStaticOrKinematicObject() || lostDepth <= 0 || !body->getBroadphaseHandle() ||
      body->getActivationState() == DISABLE_DEACTIVATION)
    return false;
  const btScalar top = body->getBroadphaseHandle()->m_aabbMax.y();
  bool below = !lowestStaticKnown_ || top < lowestStatic_ - lostDepth;
  if (below) {
    lowestStatic_ = LowestStatic();
    lowestStaticKnown_ = true;
    below = top < lowestStatic_ - lostDepth;
  }
  if (!below) {
    if (body->getUserIndex2() != 0) body->setUserIndex2(0);
    return false;
  }
  body->setUserIndex2(body->getUserIndex2() + static_cast<int>(timeStep * 1000 + 0.5f));
  return body->getUserIndex2() >= static_cast<int>(lostSeconds * 1000);
}

}  // namespace engine::detail
