// Islands by touch (see ContactIslands.h). Everything here is read on the
// stepping thread, from state every thread count shares (velocities, sleep
// states, the manifolds and pairs in their arrays' order), so the islands, and
// with them every result, are the same on any number of threads.
#include "engine/physics/detail/ContactIslands.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine::detail {

namespace {
bool Merges(const btCollisionObject* a, const btCollisionObject* b) {
  return a->mergesSimulationIslands() && b->mergesSimulationIslands();
}

bool Asleep(const btCollisionObject* o) { return o->getActivationState() == ISLAND_SLEEPING; }

// Over its sleep thresholds: it may leave a sleeping body without support (or
// strike it) before the two have contact points.
bool Moving(const btCollisionObject* o) {
  const btRigidBody* body = btRigidBody::upcast(o);
  if (!body || Asleep(o)) return false;
  const btScalar lin = body->getLinearSleepingThreshold(), ang = body->getAngularSleepingThreshold();
  return body->getLinearVelocity().length2() > lin * lin || body->getAngularVelocity().length2() > ang * ang;
}
}  // namespace

void ContactIslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
  // Bullet's own tagging: dynamic bodies numbered in the world's order.
  int index = 0;
  btCollisionObjectArray& objects = world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* o = objects[i];
    if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
    o->setCompanionId(-1);
    o->setHitFraction(btScalar(1));
  }
  initUnionFind(index);
  UniteTouching(dispatcher);
  UniteByBoxes(world);
}

void ContactIslandManager::UniteTouching(btDispatcher* dispatcher) {
  for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (manifold->getNumContacts() > 0 && Merges(a, b)) getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
  }
}

void ContactIslandManager::UniteByBoxes(btCollisionWorld* world) {
  btOverlappingPairCache* cache = world->getPairCache();
  const btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
  for (int i = 0; i < cache->getNumOverlappingPairs(); ++i) {
    const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    // Two bodies at rest, awake, are one island only where they touch; so are
    // two moving ones (neither can fall asleep while it moves).
    const bool unite = (Asleep(a) && Asleep(b)) || Moving(a) != Moving(b);
    if (unite && Merges(a, b)) getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
  }
}

}  // namespace engine::detail
