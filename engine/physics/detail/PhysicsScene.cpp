/*
 * Keeps a Bullet world in step with the game's objects: colliders and bodies become records that
 * own Bullet objects, poses flow from transforms into Bullet before a step and back after its last
 * substep. Step syncs transforms, returns early when nothing can change, and otherwise runs the
 * substeps, whose tick callbacks record velocities and gather contacts, before it delivers events.
 * Structural changes go through Place and Unplace, which build shapes and queue objects; the queue
 * enters Bullet at the end of the next sync. The work lists hold raw record pointers, so deleting
 * a record must also purge it from them.
 */
#include "engine/physics/detail/PhysicsScene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// A global inside Bullet: setting it changes the sleep delay of every Bullet world in the process.
extern btScalar gDeactivationTime;

namespace engine::detail {

namespace {
// Bullet's contact-added hook is a plain function pointer with no user data, so the callback finds
// its scene here. The scene constructed last is the one that receives the callbacks.
PhysicsScene* g_scene = nullptr;
ContactAddedCallback g_previousContactAdded = nullptr;

// Smallest half-extent or radius, so a collider scaled to zero still gives Bullet a shape with
// some volume.
constexpr float kMinExtent = 1e-4f;
// Casts see a box's edges rounded by its margin: keep it small (box against box
// contacts ignore it anyway).
constexpr float kBoxMargin = 0.01f;
// Below this tangential speed (m/s) a contact uses static friction.
constexpr float kStaticFrictionSpeed = 0.05f;

// Bullet hands a tick callback only the world; the scene comes back out of the user info stored
// when the callback was installed.
void PreTickCallback(btDynamicsWorld* w, btScalar dt) {
  static_cast<PhysicsScene*>(w->getWorldUserInfo())->PreTick(dt);
}
void PostTickCallback(btDynamicsWorld* w, btScalar dt) {
  static_cast<PhysicsScene*>(w->getWorldUserInfo())->PostTick(dt);
}

// Runs inside the narrowphase for a contact point. Materials are combined only when both sides
// resolve to a collider, but the tick stamp goes on every point that gets past the scene test.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                  int, int) {
  if (!g_scene) return false;
  ColliderRec* a = PhysicsScene::RecOfWrapper(w0);
  ColliderRec* b = PhysicsScene::RecOfWrapper(w1);
  if (a && b) g_scene->CombineMaterials(cp, a, b, w0->getCollisionObject(), w1->getCollisionObject());
  StampContact(cp, g_scene->tick());
  return false;
}

// Asked when Bullet is about to make a broadphase pair. The answer lasts as long as the pair does,
// so a rule changed later takes effect only after one of the objects is removed and added again.
struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const PhysicsScene* s) : scene(s) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // Both directions must agree, so an object added with group and mask 0 (a body without
    // colliders) pairs with nothing.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    auto* r0 = static_cast<const ObjectRec*>(o0->getUserPointer());
    auto* r1 = static_cast<const ObjectRec*>(o1->getUserPointer());
    // An object without a record is judged by the layer test alone.
    if (!r0 || !r1) return true;
    return scene->PairAllowed(r0, r1);
  }
  const PhysicsScene* scene;
};

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Drops every occurrence and keeps the order of the rest. A value that is not in the list changes
// nothing, so callers need not check first.
template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

btTransform Translate(const btVector3& v) {
  btTransform t = btTransform::getIdentity();
  t.setOrigin(v);
  return t;
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Positions count as equal within 1e-6 units (1e-12 squared). The inner absolute value is needed
// because q and -q are the same rotation: a dot product of -1 is as equal as 1.
bool SameTransform(const btTransform& a, const btTransform& b) {
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}
}  // namespace

PhysicsScene& Scene() { return PhysicsWorld::Get().scene(); }

// ------------------------------------------------------------ construction

PhysicsScene::PhysicsScene() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<IslandSolver>();
  // The world only borrows the four objects made above, so they have to outlive it.
  world_ = std::make_unique<StackfallDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Only awake bodies move; static colliders moved by game code update their own box.
  world_->setForceUpdateAllAabbs(false);
  // The last argument picks the slot: true installs the callback before each internal step, false
  // after it. Both calls also store the scene as the world's user info, which the callbacks read.
  world_->setInternalTickCallback(&PreTickCallback, this, true);
  world_->setInternalTickCallback(&PostTickCallback, this, false);
  filter_ = std::make_unique<PairFilter>(this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  g_previousContactAdded = gContactAddedCallback;
  gContactAddedCallback = &ContactAdded;
  // Every object of ours asks for the contact-added callback, which sets each
  // point's friction and bounce from the two materials; Bullet's own combined
  // values (computed just before) are overwritten, and predictive contacts,
  // which would skip the callback, are switched off (DynamicsWorld.h).
  g_scene = this;
  const ProjectSettings& ps = ProjectSettings::Get();
  collides_ = ps.collides;
  queriesHitTriggers = ps.queriesHitTriggers;
  materialEdits_ = PhysicMaterial::EditCount();
  // Needs the world and the solver, so it comes last. The argument is the member itself: inside
  // the call both names mean one object.
  SetSettings(settings_);
}

PhysicsScene::~PhysicsScene() {
  // Components are gone by now (the world frees objects first); only Bullet's
  // side is released here, and no component is touched.
  for (ObjectRec* o : objects_) {
    // An object still waiting in the add queue was never given to Bullet and must not be removed
    // from it.
    if (o->inWorld) world_->removeRigidBody(o->obj.get());
    delete o;
  }
  objects_.clear();
  // The shapes live in the collider records, so these are freed after the Bullet bodies that point
  // to them.
  for (ColliderRec* r : colliders_) delete r;
  colliders_.clear();
  // A scene constructed later has taken the global over; then the hook is left as it is.
  if (g_scene == this) {
    g_scene = nullptr;
    gContactAddedCallback = g_previousContactAdded;
  }
}

btDiscreteDynamicsWorld* PhysicsScene::bt() { return world_.get(); }

// Limits the values and pushes them into Bullet, the solver and the existing bodies. The dirty
// mark makes the next step run even if the whole world is at rest.
void PhysicsScene::SetSettings(const PhysicsSettings& s) {
  settings_ = s;
  // Step divides dt by this count, so it must be at least 1.
  settings_.substeps = std::max(1, s.substeps);
  btContactSolverInfo& info = world_->getSolverInfo();
  info.m_numIterations = std::max(1, s.solverIterations);
  info.m_leastSquaresResidualThreshold = std::max(0.0f, s.solverResidualThreshold);
  // One island per solver call, so that each gets iterations by its height.
  info.m_minimumSolverBatchSize = 1;
  solver_->maxIterations = info.m_numIterations;
  // The upper bound is at least 1 by now, which keeps the clamp range valid: with 10 iterations, a
  // minimum of 20 becomes 10 and a minimum of 0 becomes 1.
  solver_->minIterations = std::clamp(s.minSolverIterations, 1, info.m_numIterations);
  solver_->fullHeight = s.fullIterationHeight;
  world_->restTimeToSleep = std::max(0.0f, s.restTimeToSleep);
  // A positive thread count in the settings wins; zero or less falls back to the project's value.
  world_->SetThreads(PhysicsThreadsFor(s.threads > 0 ? s.threads : ProjectSettings::Get().physicsThreads));
  // A fixed order lets tall stacks lean the same way every iteration; shuffled
  // rows (seeded, so runs repeat) keep them upright.
  info.m_solverMode |= SOLVER_RANDMIZE_ORDER;
  info.m_restitutionVelocityThreshold = s.bounceThreshold;
  // Penetration deeper than a millimetre is pushed out without adding velocity,
  // so a hard landing does not bounce back off a material with no bounciness.
  info.m_splitImpulsePenetrationThreshold = -0.001f;
  gDeactivationTime = s.timeToSleep;
  // Bullet keeps these thresholds per body, so existing bodies are updated here; later ones get
  // them in ConfigureObjectFlags.
  for (ObjectRec* o : objects_)
    if (o->kind == ObjKind::Body) o->obj->setSleepingThresholds(s.linearSleepThreshold, s.angularSleepThreshold);
  dirty_ = true;
}

// Bullet's own call passes the new value on to active bodies only. The loop reaches the sleeping
// ones too, so they fall correctly once woken; it does not wake them.
void PhysicsScene::SetGravity(const btVector3& g) {
  world_->setGravity(g);
  for (ObjectRec* o : objects_)
    if (o->kind == ObjKind::Body) ApplyGravityFlag(static_cast<BodyRec*>(o));
  dirty_ = true;
}

btVector3 PhysicsScene::gravity() const { return world_->getGravity(); }

// ------------------------------------------------------------ helpers

btTransform PhysicsScene::PoseOf(const Transform* t) const {
  Quaternion q = t->rotation();
  return btTransform(ToBt(q), ToBt(t->position()));
}

// A collider without an owner is placed from its transform. In a compound, the pose is the body's
// times the part's local one. Otherwise the Bullet object's pose is already the shape's, because
// the collider's centre was folded into it when it was placed.
btTransform PhysicsScene::ShapePoseOf(const ColliderRec* r) const {
  const ObjectRec* o = r->owner;
  if (!o) return PoseOf(r->c->transform()) * Translate(ToBt(Vector3::Scale(r->c->center(), r->scale)));
  if (o->compound) return o->obj->getWorldTransform() * r->local;
  return o->obj->getWorldTransform();
}

// Climbs from the innermost shape outwards until one carries a record. A part of a compound finds
// its own collider this way, and a triangle finds the mesh it came from. The compound itself
// carries no record, so the last resort is to ask the object.
ColliderRec* PhysicsScene::RecOfWrapper(const btCollisionObjectWrapper* w) {
  for (const btCollisionObjectWrapper* p = w; p; p = p->m_parent)
    if (void* u = p->getCollisionShape()->getUserPointer()) return static_cast<ColliderRec*>(u);
  auto* o = static_cast<ObjectRec*>(w->getCollisionObject()->getUserPointer());
  return o ? o->ColliderAt(-1) : nullptr;
}

bool PhysicsScene::PairAllowed(const ObjectRec* a, const ObjectRec* b) const {
  if (a->body && a->body == b->body) return false;  // a body and its own followers
  if (a->kind == ObjKind::Static && b->kind == ObjKind::Static) return false;
  // Two objects that physics does not move matter to each other only if one is a trigger: a
  // kinematic body against a wall is dropped, against a trigger it is kept. Two static objects
  // were refused above even if one is a trigger.
  if (!a->dynamic && !b->dynamic && !a->trigger && !b->trigger) return false;
  // Bullet pairs whole objects, so one ignored combination of parts drops the pair for all the
  // parts of both.
  if (!ignored_.empty()) {
    for (const ColliderRec* ca : a->colliders)
      for (const ColliderRec* cb : b->colliders)
        if (IsIgnored(ca->id, cb->id)) return false;
  }
  return true;
}

bool PhysicsScene::IsIgnored(uint32_t a, uint32_t b) const { return ignored_.count(PairKey(a, b)) != 0; }

// Each mask bit stands for a layer: a collider on layer 3 passes if the mask contains 8. The layer
// is read from the game object at the time of the query.
bool PhysicsScene::PassesQuery(const ColliderRec* r, int mask, bool hitTriggers) const {
  if (!r || !r->c) return false;
  if (!((1u << (r->c->gameObject()->layer() & 31)) & static_cast<uint32_t>(mask))) return false;
  return hitTriggers || !r->c->isTrigger();
}

// A trigger or mesh that follows a body reports that body; a static collider reports none.
void PhysicsScene::FillHit(RaycastHit& hit, const ColliderRec* r) const {
  hit.collider = r->c;
  hit.rigidbody = (r->owner && r->owner->body) ? r->owner->body->rb : nullptr;
}

void PhysicsScene::CombineMaterials(btManifoldPoint& cp, const ColliderRec* a, const ColliderRec* b,
                                    const btCollisionObject* oa, const btCollisionObject* ob) const {
  const PhysicMaterial& ma = a->c->material() ? *a->c->material() : PhysicMaterial::Default();
  const PhysicMaterial& mb = b->c->material() ? *b->c->material() : PhysicMaterial::Default();
  // Bullet calls this for every point of every touching pair in every substep:
  // the sliding test is only worth its velocities when the frictions differ.
  bool sliding = false;
  // If every material has equal static and dynamic friction, the regime makes no difference and
  // the test is skipped.
  if (ma.staticFriction() != ma.dynamicFriction() || mb.staticFriction() != mb.dynamicFriction()) {
    btVector3 p = 0.5f * (cp.getPositionWorldOnA() + cp.getPositionWorldOnB());
    btVector3 rel(0, 0, 0);
    if (const btRigidBody* ra = btRigidBody::upcast(oa))
      rel += ra->getVelocityInLocalPoint(p - ra->getCenterOfMassPosition());
    if (const btRigidBody* rb = btRigidBody::upcast(ob))
      rel -= rb->getVelocityInLocalPoint(p - rb->getCenterOfMassPosition());
    const btVector3& n = cp.m_normalWorldOnB;
    // Taking out the part along the normal leaves the slip. A relative velocity of (3, -4, 0) on a
    // floor with normal (0, 1, 0) leaves (3, 0, 0), whose squared length 9 is far above the limit
    // of 0.0025, so the contact slides.
    btVector3 tangential = rel - n * rel.dot(n);
    sliding = tangential.length2() > kStaticFrictionSpeed * kStaticFrictionSpeed;
  }
  // Both materials use the same regime, chosen once for the contact, before their values are
  // combined.
  float fa = sliding ? ma.dynamicFriction() : ma.staticFriction();
  float fb = sliding ? mb.dynamicFriction() : mb.staticFriction();
  cp.m_combinedFriction = std::max(0.0f, PhysicMaterial::Combine(fa, fb, ma.frictionCombine(), mb.frictionCombine()));
  // At most 1: a contact may return all of its energy but never add to it,
  // whatever the (unlimited) tuning values of the two materials.
  cp.m_combinedRestitution = std::clamp(
      PhysicMaterial::Combine(ma.bounciness(), mb.bounciness(), ma.bounceCombine(), mb.bounceCombine()), 0.0f, 1.0f);
}

// Pairs at rest do not go through the narrowphase, so their stored points would keep the friction
// and bounce from before a material edit. PreTick calls this when the edit count has changed.
void PhysicsScene::RefreshAllContactMaterials() {
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    auto* o0 = static_cast<ObjectRec*>(m->getBody0()->getUserPointer());
    auto* o1 = static_cast<ObjectRec*>(m->getBody1()->getUserPointer());
    if (!o0 || !o1) continue;
    for (int k = 0; k < m->getNumContacts(); ++k) {
      btManifoldPoint& pt = m->getContactPoint(k);
      // The point's indices pick the part on each side, so a compound's points each get their own
      // collider's material.
      ColliderRec* a = o0->ColliderAt(pt.m_index0);
      ColliderRec* b = o1->ColliderAt(pt.m_index1);
      if (a && b) CombineMaterials(pt, a, b, m->getBody0(), m->getBody1());
    }
  }
}

// ------------------------------------------------------------ records

ColliderRec* PhysicsScene::NewColliderRec(Collider* c) {
  auto* r = new ColliderRec;
  r->c = c;
  r->handle = Handle<Collider>(c);
  // Zero means no id yet. The id belongs to the component and outlives the record, so a collider
  // that is removed and added again is still matched by its ignored pairs.
  if (c->id_ == 0) c->id_ = nextColliderId_++;
  r->id = c->id_;
  r->slot = colliders_.size();
  colliders_.push_back(r);
  c->rec_ = r;
  return r;
}

// Expects a record already unplaced, since its shape is freed here. The last record moves into the
// freed slot: with slots 0 to 4 and r in 1, record 4 moves to 1. If r is the last one, it is
// written onto itself and then popped. The list's order is not kept.
void PhysicsScene::DeleteColliderRec(ColliderRec* r) {
  ++structureEdits_;
  ColliderRec* last = colliders_.back();
  colliders_[r->slot] = last;
  last->slot = r->slot;
  colliders_.pop_back();
  if (r->c) r->c->rec_ = nullptr;
  delete r;
}

// Objects enter Bullet at the next step or query, not at once: a body whose
// colliders arrive one by one (a scene load, an activation) is added once, with
// its whole shape, and bodies enter in the order they were made.
void PhysicsScene::AddToWorld(ObjectRec* o) {
  // Repeated calls are harmless: an object has at most one live entry in the queue.
  if (o->inWorld || o->pendingAdd) return;
  o->pendingAdd = true;
  pendingAdd_.push_back(o);
  dirty_ = true;
}

void PhysicsScene::FlushAdds() {
  for (size_t i = 0; i < pendingAdd_.size(); ++i) {
    ObjectRec* o = pendingAdd_[i];
    // RemoveFromWorld leaves a null where an object was withdrawn before it got in.
    if (!o || !o->pendingAdd) continue;
    o->pendingAdd = false;
    // Layer 5 gives group 32; the mask is that layer's row of the collision table, read now rather
    // than when the object was queued.
    int group = 1 << (o->layer & 31);
    int mask = static_cast<int>(collides_[o->layer & 31]);
    if (o->colliders.empty()) group = mask = 0;  // a body with no shape touches nothing
    world_->addRigidBody(o->obj.get(), group, mask);
    o->inWorld = true;
  }
  pendingAdd_.clear();
}

// Works for objects in the world, in the queue or in neither. The flag chooses how neighbours are
// found: by overlapping boxes, which also reaches sleeping bodies with no stored contacts, or by
// existing contact points.
void PhysicsScene::RemoveFromWorld(ObjectRec* o, bool leaving) {
  ++structureEdits_;
  if (o->pendingAdd) {
    o->pendingAdd = false;
    std::replace(pendingAdd_.begin(), pendingAdd_.end(), o, static_cast<ObjectRec*>(nullptr));
  }
  if (!o->inWorld) return;
  // Bullet does not wake bodies that lose a support; we do, or a tower would
  // float when a block under it is switched off.
  if (leaving)
    WakeNeighbours(o);
  else
    WakeTouching(o);
  // Has to follow the waking: Bullet destroys the object's manifolds along with its pairs, and
  // WakeTouching reads them.
  world_->removeRigidBody(o->obj.get());
  o->inWorld = false;
  dirty_ = true;
}

// Wakes the dynamic body on either side of each contact, which includes the object itself if it is
// dynamic.
void PhysicsScene::WakeTouching(const ObjectRec* o) {
  const btCollisionObject* self = o->obj.get();
  for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    // A manifold without points only means that the two boxes overlap, not that the objects touch.
    if (m->getNumContacts() == 0 || (m->getBody0() != self && m->getBody1() != self)) continue;
    for (const btCollisionObject* c : {m->getBody0(), m->getBody1()})
      if (!c->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(c)->activate(true);
  }
}

// Looks for sleeping dynamic bodies by box, not by contact. They are collected first and activated
// once the tree walk is over. The object's shape must still be valid, so this runs before parts
// are taken away.
void PhysicsScene::WakeNeighbours(const ObjectRec* o) {
  if (o->colliders.empty()) return;
  struct Collect : btBroadphaseAabbCallback {
    const btCollisionObject* self = nullptr;
    std::vector<btCollisionObject*> found;
    bool process(const btBroadphaseProxy* p) override {
      auto* obj = static_cast<btCollisionObject*>(p->m_clientObject);
      if (obj != self && !obj->isStaticOrKinematicObject() && !obj->isActive()) found.push_back(obj);
      return true;
    }
  } cb;
  cb.self = o->obj.get();
  btVector3 mn, mx;
  o->obj->getCollisionShape()->getAabb(o->obj->getWorldTransform(), mn, mx);
  // Resting bodies may sit a little apart. With a top face at y = 1 the search reaches 1.05, so a
  // block whose box starts at 1.02 is found.
  btVector3 pad(0.05f, 0.05f, 0.05f);
  broadphase_->aabbTest(mn - pad, mx + pad, cb);
  for (btCollisionObject* obj : cb.found) obj->activate(true);
}

// Derives mass, flags, motion state and per-body settings from the record's kind and its
// components. NewStatic and RebuildBodyShape call it while the object is outside the world,
// because Bullet sorts static from moving objects when they are added.
void PhysicsScene::ConfigureObjectFlags(ObjectRec* o) {
  btRigidBody* body = o->obj.get();
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  bool kinematic =
      o->kind == ObjKind::Attached || (o->kind == ObjKind::Body && static_cast<BodyRec*>(o)->rb->isKinematic());
  if (o->kind == ObjKind::Body) {
    ApplyMass(static_cast<BodyRec*>(o));  // before the flags: Bullet marks mass 0 as static
  } else {
    body->setMassProps(0, btVector3(0, 0, 0));
  }
  if (o->kind == ObjKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (o->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Replaces the whole flag word, so the static mark that a mass of 0 left behind does not stay on
  // a kinematic body.
  body->setCollisionFlags(flags);
  o->dynamic = o->kind == ObjKind::Body && !kinematic;
  if (o->kind == ObjKind::Body) {
    auto* b = static_cast<BodyRec*>(o);
    // Without a motion state OnBodyMoved is not called for a kinematic body; Step writes its
    // transform itself when it has a move target.
    body->setMotionState(o->dynamic ? b->motion.get() : nullptr);
    ApplyGravityFlag(b);
    ApplyDamping(b);
    ApplyConstraints(b);
    ApplyCcd(b);
    body->setSleepingThresholds(settings_.linearSleepThreshold, settings_.angularSleepThreshold);
    if (kinematic) {
      // This runs again at every shape rebuild, so the body may already be listed.
      if (std::find(kinematic_.begin(), kinematic_.end(), b) == kinematic_.end()) kinematic_.push_back(b);
    } else {
      EraseValue(kinematic_, b);
    }
  }
}

// Makes a Bullet object for a single collider: static when there is no body, or a kinematic
// follower for a trigger or mesh under one. Either way it watches the collider's own transform,
// not the body's.
ObjectRec* PhysicsScene::NewStatic(ColliderRec* r, ObjKind kind, BodyRec* body) {
  auto* o = new ObjectRec;
  o->kind = kind;
  o->body = body;
  o->colliders = {r};
  o->transform = r->c->transform();
  o->layer = r->c->gameObject()->layer();
  o->queryLayers = 1u << (o->layer & 31);
  o->trigger = r->c->isTrigger();
  r->owner = o;
  r->childIndex = 0;
  // The collider's centre goes into the object's pose below, so nothing is left for the local one.
  r->local = btTransform::getIdentity();
  btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, r->shape.get());
  ci.m_startWorldTransform = PoseOf(o->transform) * Translate(ToBt(Vector3::Scale(r->c->center(), r->scale)));
  o->obj = std::make_unique<btRigidBody>(ci);
  o->obj->setUserPointer(o);
  o->slot = objects_.size();
  objects_.push_back(o);
  // Runs parallel to objects_: the same index means the same object, which lets SyncTransforms
  // scan the transforms alone. Both lists must be changed together.
  watched_.push_back(o->transform);
  if (body) body->attached.push_back(o);
  ConfigureObjectFlags(o);
  AddToWorld(o);
  return o;
}

void PhysicsScene::DeleteObject(ObjectRec* o) {
  ++structureEdits_;
  RemoveFromWorld(o, true);
  ObjectRec* last = objects_.back();
  objects_[o->slot] = last;
  watched_[o->slot] = last->transform;
  last->slot = o->slot;
  objects_.pop_back();
  watched_.pop_back();
  // Otherwise UpdateAttached would later follow a pointer to a deleted record.
  if (o->kind == ObjKind::Attached && o->body) EraseValue(o->body->attached, o);
  if (o->kind == ObjKind::Body) {
    auto* b = static_cast<BodyRec*>(o);
    RemoveFromAwake(b);
    EraseValue(kinematic_, b);
  }
  delete o;
}

// Covers more than the awake lists: a deleted body left in any of these five would be used by the
// next step.
void PhysicsScene::RemoveFromAwake(BodyRec* b) {
  EraseValue(awake_, b);
  EraseValue(awakeNext_, b);
  EraseValue(touched_, b);
  EraseValue(moving_, b);
  EraseValue(forced_, b);
}

// Finds the nearest body at or above the collider. A Rigidbody without a record is passed over,
// which is what lets RemoveBody hand its parts to the next body up by clearing the record pointer
// first.
BodyRec* PhysicsScene::OwnerBodyOf(const Collider* c) const {
  for (const Transform* t = c->transform(); t; t = t->parent()) {
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>())
      if (rb->rec_) return rb->rec_;
  }
  return nullptr;
}

void PhysicsScene::Place(ColliderRec* r, BodyRec* body) {
  r->owner = nullptr;
  // A collider whose shape cannot be built keeps its record but has no owner, so it touches
  // nothing until it is rebuilt.
  if (!BuildShape(r)) return;
  Collider* c = r->c;
  // Bullet's no-response flag holds for a whole object, so a trigger cannot share the solid parts'
  // object, and its triangle mesh shape cannot be part of a body moved by forces.
  bool separate = !body || c->isTrigger() || c->shapeType() == Collider::ShapeType::Mesh;
  if (separate) {
    NewStatic(r, body ? ObjKind::Attached : ObjKind::Static, body);
    return;
  }
  r->owner = body;
  r->onChildObject = c->transform() != body->transform;
  body->colliders.push_back(r);
  if (r->onChildObject) childColliders_.push_back(r);
  // While building is set, the caller is moving several parts: AddBody makes the shape once at the
  // end, and RemoveBody deletes the body instead.
  if (!body->building) RebuildBodyShape(body);
}

void PhysicsScene::Unplace(ColliderRec* r) {
  ObjectRec* o = r->owner;
  r->owner = nullptr;
  if (!o) return;
  if (o->kind == ObjKind::Body) {
    auto* b = static_cast<BodyRec*>(o);
    // Whatever rested on this part must wake while the part's shape still
    // stands in the world: bodies made asleep have no contacts to find it by.
    if (b->inWorld) WakeNeighbours(b);
    EraseValue(b->colliders, r);
    EraseValue(childColliders_, r);
    if (!b->building) RebuildBodyShape(b);
  } else {
    // A static or attached object exists for this one collider, so it goes with it.
    DeleteObject(o);
  }
}

void PhysicsScene::AddCollider(Collider* c) {
  if (c->rec_) return;
  ColliderRec* r = NewColliderRec(c);
  Place(r, OwnerBodyOf(c));
}

void PhysicsScene::RemoveCollider(Collider* c) {
  ColliderRec* r = c->rec_;
  if (!r) return;
  Unplace(r);
  DeleteColliderRec(r);
}

// The old owner must let go first, because BuildShape frees the shape it uses. The record and its
// id stay, and the owner is looked up afresh.
void PhysicsScene::RebuildCollider(Collider* c) {
  ColliderRec* r = c->rec_;
  if (!r) return;
  Unplace(r);
  Place(r, OwnerBodyOf(c));
}

// After a change of parent, each collider with a record looks for its body again and moves to it.
void PhysicsScene::RehomeSubtree(Transform* root) {
  for (Collider* c : root->gameObject()->GetComponentsInChildren<Collider>(true))
    if (c->rec_) RebuildCollider(c);
}

void PhysicsScene::AddBody(Rigidbody* rb) {
  if (rb->rec_) return;
  auto* b = new BodyRec;
  b->kind = ObjKind::Body;
  // A body is its own owner, so PairAllowed can match it with its followers by comparing one
  // pointer.
  b->body = b;
  b->rb = rb;
  b->handle = Handle<Rigidbody>(rb);
  b->transform = rb->transform();
  b->layer = rb->gameObject()->layer();
  b->motion = std::make_unique<BodyMotion>(this, b);
  // Bullet wants a shape at construction; this empty one stands in until RebuildBodyShape sets the
  // real one.
  b->compound = std::make_unique<btCompoundShape>(false, 0);
  btRigidBody::btRigidBodyConstructionInfo ci(rb->mass(), nullptr, b->compound.get());
  ci.m_startWorldTransform = PoseOf(b->transform);
  b->obj = std::make_unique<btRigidBody>(ci);
  b->obj->setUserPointer(b);
  b->slot = objects_.size();
  objects_.push_back(b);
  watched_.push_back(b->transform);
  // Must be set before the loop below: OwnerBodyOf recognises a body by its record.
  rb->rec_ = b;
  // Colliders already in the world below this body now belong to it.
  b->building = true;
  for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(false)) {
    // Colliders under a nested body find that one first and stay with it.
    if (c->rec_ && OwnerBodyOf(c) == b) {
      Unplace(c->rec_);
      Place(c->rec_, b);
    }
  }
  b->building = false;
  RebuildBodyShape(b);
  // A body that starts asleep goes round SetVelocity, which would put it on the touched list and
  // wake it for a non-zero velocity.
  if (!b->everAdded && rb->startAsleep()) {
    b->obj->setLinearVelocity(btVector3(0, 0, 0));
    b->obj->setAngularVelocity(btVector3(0, 0, 0));
    b->obj->setActivationState(ISLAND_SLEEPING);
  } else {
    SetVelocity(b, ToBt(rb->velocity_));
    SetAngularVelocity(b, ToBt(rb->angularVelocity_));
  }
  b->everAdded = true;
}

void PhysicsScene::RemoveBody(Rigidbody* rb) {
  BodyRec* b = rb->rec_;
  if (!b) return;
  // Cleared first, so that OwnerBodyOf no longer finds this body when the parts look for a new
  // home.
  rb->rec_ = nullptr;
  rb->velocity_ = Vector3::zero();
  rb->angularVelocity_ = Vector3::zero();
  // Before the parts leave: afterwards the body has no shape to look around with.
  if (b->inWorld) WakeNeighbours(b);
  // Parts that stay in the world (a body component destroyed alone) move to the
  // next body up or become static; parts of a switched-off object leave with it.
  std::vector<ColliderRec*> parts = b->colliders;
  // The parts are collected in a separate list because Unplace removes them from both of the
  // body's lists. An attached object holds exactly one collider.
  for (ObjectRec* a : b->attached) parts.push_back(a->colliders[0]);
  b->building = true;
  for (ColliderRec* r : parts) Unplace(r);
  b->building = false;
  for (ColliderRec* r : parts) {
    Collider* c = r->c;
    if (c->isActiveAndEnabled() && !c->isDestroyed() && !c->gameObject()->isDestroyed())
      Place(r, OwnerBodyOf(c));
    else
      DeleteColliderRec(r);
  }
  DeleteObject(b);
}

// The layer reaches Bullet as group and mask only when a body is added, so a change goes through
// the rebuild, which takes the body out and queues it again.
void PhysicsScene::RefreshBody(BodyRec* b) {
  b->layer = b->rb->gameObject()->layer();
  RebuildBodyShape(b);
}

bool PhysicsScene::BuildShape(ColliderRec* r) {
  Collider* c = r->c;
  Vector3 s = Abs(c->transform()->lossyScale());
  // Sizes use the absolute scale, but centres and mesh vertices need the signed one, so that a
  // mirrored object is mirrored in physics too.
  r->scale = c->transform()->lossyScale();
  // The shape goes first because it points into the vertex array, which in turn points into the
  // stored mesh data.
  r->shape.reset();
  r->meshArray.reset();
  r->mesh.reset();
  switch (c->shapeType()) {
    case Collider::ShapeType::Box: {
      // A size of 2 under a scale of -3 gives a half-extent of 3.
      Vector3 size = Vector3::Scale(static_cast<BoxCollider*>(c)->size(), s) * 0.5f;
      btVector3 half(std::max(size.x, kMinExtent), std::max(size.y, kMinExtent), std::max(size.z, kMinExtent));
      auto box = std::make_unique<btBoxShape>(half);
      // Bullet keeps its margin inside the box; thin boxes need a thinner one.
      box->setMargin(std::min(kBoxMargin, 0.1f * half[half.minAxis()]));
      r->shape = std::move(box);
      break;
    }
    case Collider::ShapeType::Sphere: {
      // A Bullet sphere cannot be stretched, so the largest axis decides.
      float rad = static_cast<SphereCollider*>(c)->radius() * std::max({s.x, s.y, s.z});
      r->shape = std::make_unique<btSphereShape>(std::max(rad, kMinExtent));
      break;
    }
    case Collider::ShapeType::Capsule: {
      auto* cap = static_cast<CapsuleCollider*>(c);
      int axis = cap->direction();
      float axisScale = s[axis];
      // The two axes across the capsule; the larger one scales the radius.
      float otherScale = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      float rad = std::max(cap->radius() * otherScale, kMinExtent);
      // The height includes both round ends, while Bullet wants the straight part only. Height 2
      // with radius 0.5 leaves 1; if the sideways scale of 3 makes the radius 1.5, the result
      // would be -1 and is cut to 0, which is a sphere.
      float cyl = std::max(cap->height() * axisScale - 2.0f * rad, 0.0f);
      if (axis == 0)
        r->shape = std::make_unique<btCapsuleShapeX>(rad, cyl);
      else if (axis == 2)
        r->shape = std::make_unique<btCapsuleShapeZ>(rad, cyl);
      else
        r->shape = std::make_unique<btCapsuleShape>(rad, cyl);
      break;
    }
    case Collider::ShapeType::Mesh: {
      auto mesh = static_cast<MeshCollider*>(c)->mesh();
      if (!mesh) return false;
      std::string err = mesh->Validate();
      if (!err.empty()) {
        Log::Error("MeshCollider on \"" + c->gameObject()->name() + "\": " + err + "; the collider touches nothing");
        return false;
      }
      r->mesh = mesh;
      r->meshVertices.clear();
      for (const Vector3& v : mesh->vertices) {
        Vector3 sv = Vector3::Scale(v, r->scale);
        r->meshVertices.insert(r->meshVertices.end(), {sv.x, sv.y, sv.z});
      }
      r->meshIndices.assign(mesh->triangles.begin(), mesh->triangles.end());
      // Bullet keeps pointers to the vertices and indices and copies neither, so both stay in the
      // record and must not be resized while the shape lives.
      r->meshArray = std::make_unique<btTriangleIndexVertexArray>(
          mesh->triangleCount(), r->meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
          static_cast<int>(mesh->vertices.size()), r->meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
      r->shape = std::make_unique<btBvhTriangleMeshShape>(r->meshArray.get(), true);
      break;
    }
  }
  // This is the mark by which RecOfWrapper gets from a touched shape to its collider.
  r->shape->setUserPointer(r);
  return true;
}

// Takes the body out of the world, gives it a shape made from its present colliders and queues it
// again. Poses are read from the transforms, so the body also ends up where its transform is.
void PhysicsScene::RebuildBodyShape(BodyRec* b) {
  RemoveFromWorld(b);
  auto& cs = b->colliders;
  b->compound.reset();
  btCollisionShape* shape = nullptr;
  btTransform pose = PoseOf(b->transform);
  // A lone collider on the body's own object is used directly, and its centre becomes the offset
  // between transform and Bullet pose: an unrotated, unscaled body at (10, 0, 0) with centre (0,
  // 1, 0) sits at (10, 1, 0) in Bullet. Its centre of mass is then the collider's centre, while a
  // compound's is the transform's origin.
  if (cs.size() == 1 && !cs[0]->onChildObject) {
    shape = cs[0]->shape.get();
    cs[0]->childIndex = 0;
    cs[0]->local = btTransform::getIdentity();
    b->offset = Translate(ToBt(Vector3::Scale(cs[0]->c->center(), cs[0]->scale)));
  } else {
    // The first argument turns on Bullet's tree over the parts, here from nine parts on. A body
    // with no colliders gets an empty compound.
    b->compound = std::make_unique<btCompoundShape>(cs.size() > 8, static_cast<int>(cs.size()));
    btTransform inv = pose.inverse();
    for (size_t i = 0; i < cs.size(); ++i) {
      ColliderRec* r = cs[i];
      r->childIndex = static_cast<int>(i);
      // From part to body: the collider's world pose, moved by its scaled centre and expressed in
      // the body's frame.
      r->local = inv * PoseOf(r->c->transform()) * Translate(ToBt(Vector3::Scale(r->c->center(), r->scale)));
      b->compound->addChildShape(r->local, r->shape.get());
    }
    b->offset = btTransform::getIdentity();
    shape = b->compound.get();
  }
  b->obj->setCollisionShape(shape);
  btTransform w = pose * b->offset;
  b->obj->setWorldTransform(w);
  // Bullet derives a kinematic body's velocity from the gap between the two poses; setting both
  // means that the new placement is not taken for motion.
  b->obj->setInterpolationWorldTransform(w);
  // Queries consider the layers of all parts, while the collision group below uses the layer of
  // the body's own object.
  b->queryLayers = 0;
  for (ColliderRec* r : cs) b->queryLayers |= 1u << (r->c->gameObject()->layer() & 31);
  b->layer = b->rb->gameObject()->layer();
  ConfigureObjectFlags(b);
  AddToWorld(b);
}

// ------------------------------------------------------------ body settings

void PhysicsScene::ApplyMass(BodyRec* b) {
  btRigidBody* body = b->obj.get();
  if (b->rb->isKinematic()) {
    body->setMassProps(0, btVector3(0, 0, 0));
  } else {
    float m = b->rb->mass();
    // Stays in use when the compound is empty and has no extent to compute from: mass 5 gives 0.5
    // about each axis.
    btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);
    const btCollisionShape* s = body->getCollisionShape();
    if (s && !(b->compound && b->compound->getNumChildShapes() == 0)) s->calculateLocalInertia(m, inertia);
    body->setMassProps(m, inertia);
  }
  // Setting the mass changes only the local values; the world-space tensor is brought up to date
  // here.
  body->updateInertiaTensor();
}

void PhysicsScene::ApplyGravityFlag(BodyRec* b) {
  btRigidBody* body = b->obj.get();
  if (b->rb->useGravity()) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(world_->getGravity());
  } else {
    // The flag only keeps the world from setting gravity on this body. The value it already has
    // would go on acting, so it is zeroed as well.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsScene::ApplyDamping(BodyRec* b) {
  // Bullet scales velocity by (1 - d)^dt; d = 1 - e^-drag gives e^(-drag dt).
  auto toBullet = [](float drag) { return btScalar(1.0f - std::exp(-std::max(0.0f, drag))); };
  // Drag 1 gives d of about 0.632, which leaves about 37 percent of the speed after one second.
  // Negative drag counts as 0.
  b->obj->setDamping(toBullet(b->rb->drag()), toBullet(b->rb->angularDrag()));
}

// Bullet multiplies linear and angular changes by these factors, so a 0 freezes the axis.
// SetVelocity and AddForce apply the same factors to what they are given.
void PhysicsScene::ApplyConstraints(BodyRec* b) {
  int c = b->rb->constraints();
  b->obj->setLinearFactor(
      btVector3((c & kFreezePositionX) ? 0 : 1, (c & kFreezePositionY) ? 0 : 1, (c & kFreezePositionZ) ? 0 : 1));
  b->obj->setAngularFactor(
      btVector3((c & kFreezeRotationX) ? 0 : 1, (c & kFreezeRotationY) ? 0 : 1, (c & kFreezeRotationZ) ? 0 : 1));
}

void PhysicsScene::ApplyCcd(BodyRec* b) {
  btRigidBody* body = b->obj.get();
  // A threshold of 0 turns the sweep off; a body without colliders has no size to derive one from.
  if (b->rb->collisionDetectionMode() == CollisionDetectionMode::Discrete || b->colliders.empty()) {
    body->setCcdMotionThreshold(0);
    body->setCcdSweptSphereRadius(0);
    return;
  }
  btVector3 mn, mx;
  // Measured at the identity pose, so the body's current rotation does not inflate the box.
  body->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 half = 0.5f * (mx - mn);
  // Half the thinnest side. A box 1 unit thick gives 0.5: it is swept once it moves more than 0.25
  // in a substep, with a sphere of radius 0.4.
  float r = half[half.minAxis()];
  // Sweep a sphere inside the body whenever it moves more than half its thickness in a substep.
  body->setCcdMotionThreshold(0.5f * r);
  body->setCcdSweptSphereRadius(0.8f * r);
}

// ------------------------------------------------------------ body API

void PhysicsScene::Touch(BodyRec* b) {
  if (std::find(touched_.begin(), touched_.end(), b) == touched_.end()) touched_.push_back(b);
  dirty_ = true;
}

void PhysicsScene::SetVelocity(BodyRec* b, const btVector3& v) {
  if (!b->dynamic) return;
  b->obj->setLinearVelocity(v * b->obj->getLinearFactor());
  // A zero velocity does not wake a sleeping body.
  if (v.length2() > 0) b->obj->activate(true);
  Touch(b);
}

void PhysicsScene::SetAngularVelocity(BodyRec* b, const btVector3& w) {
  if (!b->dynamic) return;
  btVector3 av = w * b->obj->getAngularFactor();
  float maxW = b->rb->maxAngularVelocity();
  // Scales the vector and keeps its axis: a spin of 14 under a limit of 7 is halved.
  if (av.length2() > maxW * maxW) av *= maxW / av.length();
  b->obj->setAngularVelocity(av);
  if (av.length2() > 0) b->obj->activate(true);
  Touch(b);
}

// Forces and accelerations wait for the step, while impulses and velocity changes act on the body
// at once. All of them wake it, and a body that is not dynamic ignores them.
void PhysicsScene::AddForce(BodyRec* b, const btVector3& f, int mode, const btVector3* worldPoint) {
  if (!b->dynamic) return;
  btRigidBody* body = b->obj.get();
  btVector3 rel = worldPoint ? *worldPoint - body->getCenterOfMassPosition() : btVector3(0, 0, 0);
  float m = b->rb->mass();
  switch (static_cast<ForceMode>(mode)) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
      // Bullet divides by the mass again, so an acceleration is multiplied by it here and acts
      // alike on light and heavy bodies.
      btVector3 force = static_cast<ForceMode>(mode) == ForceMode::Acceleration ? f * m : f;
      // Held until the step so that every substep of the fixed step feels it.
      b->pendingForce += force * body->getLinearFactor();
      if (worldPoint) b->pendingTorque += rel.cross(force * body->getLinearFactor()) * body->getAngularFactor();
      if (std::find(forced_.begin(), forced_.end(), b) == forced_.end()) forced_.push_back(b);
      break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
      btVector3 j = static_cast<ForceMode>(mode) == ForceMode::VelocityChange ? f * m : f;
      if (worldPoint)
        body->applyImpulse(j, rel);
      else
        body->applyCentralImpulse(j);
      break;
    }
  }
  body->activate(true);
  Touch(b);
}

void PhysicsScene::AddTorque(BodyRec* b, const btVector3& t, int mode) {
  if (!b->dynamic) return;
  btRigidBody* body = b->obj.get();
  // Turns a wanted angular change into the torque that causes it. The vector goes into the body's
  // axes, is divided by the inverse inertia there and is turned back: 3 about an axis with inverse
  // inertia 0.5 becomes 6. An axis with inverse 0 cannot be turned and yields 0.
  auto inertiaTimes = [&](const btVector3& v) {
    // World inertia times v, from the local diagonal.
    const btMatrix3x3& basis = body->getWorldTransform().getBasis();
    btVector3 inv = body->getInvInertiaDiagLocal();
    btVector3 local = basis.transpose() * v;
    for (int i = 0; i < 3; ++i) local[i] = inv[i] != 0 ? local[i] / inv[i] : 0;
    return basis * local;
  };
  switch (static_cast<ForceMode>(mode)) {
    case ForceMode::Force:
      b->pendingTorque += t * body->getAngularFactor();
      if (std::find(forced_.begin(), forced_.end(), b) == forced_.end()) forced_.push_back(b);
      break;
    case ForceMode::Acceleration:
      b->pendingTorque += inertiaTimes(t) * body->getAngularFactor();
      if (std::find(forced_.begin(), forced_.end(), b) == forced_.end()) forced_.push_back(b);
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body->applyTorqueImpulse(inertiaTimes(t));
      break;
  }
  body->activate(true);
  Touch(b);
}

// A kinematic body only gets a target, reached over the substeps of the next step; other bodies
// are put there at once. A null position or rotation keeps the body's current one.
void PhysicsScene::MoveBody(BodyRec* b, const btVector3* p, const btQuaternion* q) {
  btRigidBody* body = b->obj.get();
  // Callers speak of the transform's pose, so the offset is taken off here and put back on the
  // target.
  btTransform cur = body->getWorldTransform() * b->offset.inverse();
  btTransform target(q ? *q : cur.getRotation(), p ? *p : cur.getOrigin());
  if (b->rb->isKinematic()) {
    // The start is taken only once per step: a second call before the step replaces the target,
    // and the motion still begins at the original pose.
    if (!b->hasMoveTarget) b->moveStart = body->getWorldTransform();
    b->moveTarget = target * b->offset;
    if (!b->hasMoveTarget) moving_.push_back(b);
    b->hasMoveTarget = true;
    body->activate(true);
    dirty_ = true;
    return;
  }
  btTransform w = target * b->offset;
  body->setWorldTransform(w);
  body->setInterpolationWorldTransform(w);
  world_->updateSingleAabb(body);
  b->transform->SetWorldPoseFromPhysics(FromBt(target.getOrigin()), FromBt(target.getRotation()));
  body->activate(true);
  UpdateAttached(b);
  Touch(b);
}

void PhysicsScene::Sleep(BodyRec* b) {
  if (!b->dynamic) return;
  // A pose set on the transform since the last sync is taken over now: the
  // sync would otherwise teleport the body there in the next step and wake it.
  if (b->transform->hasChanged) PlaceAtTransform(b, false);
  // Cleared so that a later wake starts from rest instead of resuming the old motion.
  b->obj->setLinearVelocity(btVector3(0, 0, 0));
  b->obj->setAngularVelocity(btVector3(0, 0, 0));
  b->obj->setActivationState(ISLAND_SLEEPING);
  dirty_ = true;
}

void PhysicsScene::Wake(BodyRec* b) {
  b->obj->activate(true);
  Touch(b);
}

// ------------------------------------------------------------ syncing

void PhysicsScene::UpdateStaticPose(ObjectRec* o) {
  ColliderRec* r = o->colliders[0];
  btTransform w = PoseOf(o->transform) * Translate(ToBt(Vector3::Scale(r->c->center(), r->scale)));
  o->obj->setWorldTransform(w);
  o->obj->setInterpolationWorldTransform(w);
  // Bullet passes over a pair whose two objects are both asleep, so a follower left asleep could
  // miss what it has moved into.
  if (o->kind == ObjKind::Attached) o->obj->activate(true);
  if (o->inWorld) world_->updateSingleAabb(o->obj.get());
  dirty_ = true;
}

void PhysicsScene::TeleportBody(BodyRec* b) { PlaceAtTransform(b, true); }

void PhysicsScene::PlaceAtTransform(BodyRec* b, bool wake) {
  btTransform w = PoseOf(b->transform) * b->offset;
  btRigidBody* body = b->obj.get();
  if (SameTransform(w, body->getWorldTransform())) return;  // moved back where it was
  body->setWorldTransform(w);
  body->setInterpolationWorldTransform(w);
  if (wake) body->activate(true);
  if (b->inWorld) world_->updateSingleAabb(body);
  // A teleport cancels a pending move, whose interpolation would otherwise drag the body back in
  // the next substep.
  b->hasMoveTarget = false;
  EraseValue(moving_, b);
  UpdateAttached(b);
  Touch(b);
}

void PhysicsScene::UpdateChildPose(ColliderRec* r) {
  // Only colliders on child objects get here. Their body has a compound, since RebuildBodyShape
  // uses a bare shape only for a collider on the body's own object.
  auto* b = static_cast<BodyRec*>(r->owner);
  btTransform local = PoseOf(b->transform).inverse() * PoseOf(r->c->transform()) *
                      Translate(ToBt(Vector3::Scale(r->c->center(), r->scale)));
  // If body and part moved together, their relation is unchanged and nothing needs waking.
  if (SameTransform(local, r->local)) return;
  r->local = local;
  b->compound->updateChildTransform(r->childIndex, local, true);
  if (b->inWorld) world_->updateSingleAabb(b->obj.get());
  b->obj->activate(true);
  Touch(b);
}

void PhysicsScene::UpdateAttached(BodyRec* b) {
  for (ObjectRec* o : b->attached) UpdateStaticPose(o);
}

void PhysicsScene::SyncTransforms() {
  // Two passes: several records may watch one transform (a body and a trigger
  // on the same object), so flags are cleared only after all have looked.
  std::vector<ObjectRec*> moved;
  std::vector<ColliderRec*> movedParts;
  for (size_t i = 0; i < watched_.size(); ++i)
    if (watched_[i]->hasChanged) moved.push_back(objects_[i]);
  for (ColliderRec* r : childColliders_)
    if (r->c->transform()->hasChanged) movedParts.push_back(r);
  // Even with nothing moved, objects queued since the last sync still have to enter Bullet.
  if (moved.empty() && movedParts.empty()) {
    if (!pendingAdd_.empty()) FlushAdds();
    return;
  }
  std::vector<Collider*> rebuild;
  for (ObjectRec* o : moved) {
    if (o->kind == ObjKind::Body) {
      auto* b = static_cast<BodyRec*>(o);
      // Covers the parts on the body's own object; parts on child objects are tested in their own
      // loop below.
      bool rescaled = false;
      for (ColliderRec* r : b->colliders)
        if (!r->onChildObject && !(r->c->transform()->lossyScale() == r->scale)) rescaled = true;
      if (rescaled) {
        for (ColliderRec* r : b->colliders) rebuild.push_back(r->c);
      }
      TeleportBody(b);
      continue;
    }
    ColliderRec* r = o->colliders[0];
    // A new scale needs a new shape, and a different body above needs a new home. A plain move
    // needs neither and takes the cheap path.
    if (!(r->c->transform()->lossyScale() == r->scale) || OwnerBodyOf(r->c) != o->body) {
      rebuild.push_back(r->c);
      continue;
    }
    UpdateStaticPose(o);
  }
  for (ColliderRec* r : movedParts) {
    if (!(r->c->transform()->lossyScale() == r->scale) || OwnerBodyOf(r->c) != r->owner->body) {
      rebuild.push_back(r->c);
      continue;
    }
    UpdateChildPose(r);
  }
  // Must come before the rebuilds, which can delete static and attached records that the list
  // still points to.
  for (ObjectRec* o : moved) o->transform->hasChanged = false;
  for (ColliderRec* r : movedParts) r->c->transform()->hasChanged = false;
  // A part can be listed twice, through its rescaled body and as a moved child; the second rebuild
  // just repeats the first.
  std::vector<Handle<Collider>> handles(rebuild.begin(), rebuild.end());
  for (auto& h : handles)
    if (Collider* c = h.get()) RebuildCollider(c);
  for (auto& h : handles)
    if (Collider* c = h.get()) c->transform()->hasChanged = false;
  // Last, after the rebuilds: a body made this frame enters Bullet once, with
  // its final shape and pose, instead of once per collider as they arrived.
  FlushAdds();
}

// Bullet reads this when the motion state is set; returning the body's own pose means that setting
// it moves nothing.
void BodyMotion::getWorldTransform(btTransform& w) const { w = body_->obj->getWorldTransform(); }

// The argument is Bullet's interpolated pose; the simulated one is used instead.
void BodyMotion::setWorldTransform(const btTransform&) { scene_->OnBodyMoved(body_, body_->obj->getWorldTransform()); }

// Called for each awake dynamic body after a substep. It limits the spin that forces and contacts
// may have raised, lists the body as awake and, in the last substep, writes the transform and
// takes the followers along.
void PhysicsScene::OnBodyMoved(BodyRec* b, const btTransform& w) {
  btRigidBody* body = b->obj.get();
  float maxW = b->rb->maxAngularVelocity();
  btVector3 av = body->getAngularVelocity();
  if (av.length2() > maxW * maxW) body->setAngularVelocity(av * (maxW / av.length()));
  // Bullet reports a body in each substep, but the stamp lets only the first report of a step add
  // it to the list.
  if (b->awakeStamp != stats.steps) {
    b->awakeStamp = stats.steps;
    awakeNext_.push_back(b);
  }
  // Poses from the earlier substeps stay inside Bullet.
  if (!writeBack_) return;
  btTransform pose = w * b->offset.inverse();
  b->transform->SetWorldPoseFromPhysics(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
  if (!b->attached.empty()) UpdateAttached(b);
}

// ------------------------------------------------------------ stepping

bool PhysicsScene::CanSkipStep() const {
  if (dirty_ || !awake_.empty() || !touched_.empty() || !moving_.empty() || !forced_.empty()) return false;
  // Kinematic bodies have no motion state and so do not show up in the awake list; they have to be
  // asked directly.
  for (const BodyRec* b : kinematic_)
    if (b->obj->isActive()) return false;
  return true;
}

void PhysicsScene::ApplyMoveTargets(int substep, int substeps) {
  // Each pose is computed from the start, not from the previous substep, so no error builds up:
  // with 4 substeps t is 0.25, 0.5, 0.75 and 1, and the last lands on the target.
  float t = float(substep + 1) / float(substeps);
  for (BodyRec* b : moving_) {
    btTransform w;
    w.setOrigin(b->moveStart.getOrigin().lerp(b->moveTarget.getOrigin(), t));
    w.setRotation(b->moveStart.getRotation().slerp(b->moveTarget.getRotation(), t));
    b->obj->setWorldTransform(w);  // not the interpolation pose: Bullet derives the body's velocity
    b->obj->activate(true);
  }
  // Bullet clears forces at the end of each stepSimulation call, so they are applied again for
  // every substep.
  for (BodyRec* b : forced_) {
    b->obj->applyCentralForce(b->pendingForce);
    b->obj->applyTorque(b->pendingTorque);
  }
  if (!forced_.empty()) world_->ForcesApplied();
}

void PhysicsScene::PreTick(btScalar) {
  // Counts substeps, not steps; contact points are stamped with it.
  ++tick_;
  if (PhysicMaterial::EditCount() != materialEdits_) {
    materialEdits_ = PhysicMaterial::EditCount();
    RefreshAllContactMaterials();
  }
  // Keeps the velocities as they are before the solver changes them. The three lists cover bodies
  // awake in the last step, those woken in an earlier substep of this one and those changed by
  // game code. The tick beside each value shows which substep it belongs to.
  auto snap = [this](const std::vector<BodyRec*>& list) {
    for (BodyRec* b : list) {
      b->preVelocity = b->obj->getLinearVelocity();
      b->preVelocityTick = tick_;
    }
  };
  snap(awake_);
  snap(awakeNext_);
  snap(touched_);
}

void PhysicsScene::PostTick(btScalar) { GatherContacts(); }

void PhysicsScene::Step(float dt) {
  // Thread CPU time, not wall-clock: on a shared core the time another process
  // runs does not count as ours.
  // The wall clock beside it: the solver's pool threads work for the step too.
  struct AddTime {
    double& total;
    double& wall;
    double from = ThreadSeconds();
    std::chrono::steady_clock::time_point wallFrom = std::chrono::steady_clock::now();
    // Runs on the early return as well, so skipped steps are timed too.
    ~AddTime() {
      total += ThreadSeconds() - from;
      wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallFrom).count();
    }
  } addTime{stats.stepSeconds, stats.stepWallSeconds};
  ++stats.steps;
  // Comes before the skip test, because a moved transform or a rebuilt shape sets the dirty mark
  // that the test reads.
  SyncTransforms();
  if (CanSkipStep()) {
    ++stats.skippedSteps;
    return;
  }
  // Cleared before the substeps, so that a change made during them or during event delivery makes
  // the next step run.
  dirty_ = false;
  samples_.clear();
  raw_.clear();
  int n = settings_.substeps;
  float sub = dt / float(n);
  for (int k = 0; k < n; ++k) {
    ApplyMoveTargets(k, n);
    writeBack_ = k == n - 1;
    // With 0 as the maximum Bullet accumulates no time and advances by exactly the given amount in
    // one internal step: a dt of 0.02 in 4 substeps makes four calls of 0.005.
    world_->stepSimulation(sub, 0, sub);
  }
  for (BodyRec* b : moving_) {
    btTransform pose = b->obj->getWorldTransform() * b->offset.inverse();
    b->transform->SetWorldPoseFromPhysics(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    b->hasMoveTarget = false;
    UpdateAttached(b);
  }
  moving_.clear();
  for (BodyRec* b : forced_) b->pendingForce = b->pendingTorque = btVector3(0, 0, 0);
  forced_.clear();
  awake_.swap(awakeNext_);
  awakeNext_.clear();
  // Reset before the events go out, so a body touched while they are delivered stays listed for
  // the next step.
  touched_.clear();
  stats.awakeBodies = static_cast<int>(awake_.size());
  stats.parallelSolves = world_->solveStats().parallelSolves;
  FinishContacts();
  DeliverEvents();
}

// ------------------------------------------------------------ settings

void PhysicsScene::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b) {
    Log::Error("Physics::IgnoreCollision needs two colliders");
    return;
  }
  // A collider may be named here before it has a record; its id is then given early and kept.
  if (a->id_ == 0) a->id_ = nextColliderId_++;
  if (b->id_ == 0) b->id_ = nextColliderId_++;
  uint64_t key = PairKey(a->id_, b->id_);
  // No change means no removal, so existing contacts stay.
  if (ignore == (ignored_.count(key) != 0)) return;
  if (ignore)
    ignored_.insert(key);
  else
    ignored_.erase(key);
  // Re-adding drops the pair (and its contacts) or lets the broadphase find it again.
  for (Collider* c : {a, b}) {
    // A collider without an owner has no object to add again; the filter will look the pair up
    // when one is made.
    if (!c->rec_ || !c->rec_->owner) continue;
    ObjectRec* o = c->rec_->owner;
    RemoveFromWorld(o);
    AddToWorld(o);
  }
}

void PhysicsScene::SetLayerCollision(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  // Both rows are kept equal because the pair filter needs both sides to agree.
  auto set = [&](int i, int j) {
    if (collide)
      collides_[i] |= 1u << j;
    else
      collides_[i] &= ~(1u << j);
  };
  set(a, b);
  set(b, a);
  std::vector<ObjectRec*> affected;
  // Bullet got its masks when these objects were added, so they must go in again. Objects still
  // queued are left out, as FlushAdds reads the new table anyway.
  for (ObjectRec* o : objects_)
    if (o->inWorld && (o->layer == a || o->layer == b)) affected.push_back(o);
  for (ObjectRec* o : affected) {
    RemoveFromWorld(o);
    AddToWorld(o);
  }
}

}  // namespace engine::detail
