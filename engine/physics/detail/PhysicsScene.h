#pragma once
// Inside the physics layer: the Bullet world and our records of what is in
// it. Only the physics sources include this header (it names Bullet types).
//
// Records: every collider in the simulation has a ColliderRec; every Bullet
// collision object has an ObjectRec. A Rigidbody's object (BodyRec) holds the
// solid colliders on it and below it (down to the next body) as one shape; a
// collider without a body, and a trigger or mesh collider below a body, is an
// object of its own (Static, or Attached: a kinematic follower of its body).
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/DynamicsWorld.h"

namespace engine {
class Component;
class Collider;
class Rigidbody;
class Transform;
class GameObject;
struct CollisionMesh;
struct Ray;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct ObjectRec;
struct BodyRec;
class PhysicsScene;

struct ColliderRec {
  Collider* c = nullptr;
  Handle<Collider> handle;
  uint32_t id = 0;
  ObjectRec* owner = nullptr;
  /// Index among owner->colliders (the compound child index for bodies).
  int childIndex = 0;
  std::unique_ptr<btCollisionShape> shape;
  // Mesh colliders: scaled vertices and indices that Bullet's mesh points into.
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::shared_ptr<CollisionMesh> mesh;
  /// Lossy scale the shape was built with.
  Vector3 scale{1, 1, 1};
  /// Pose relative to the owner object's Bullet frame (compound children).
  btTransform local = btTransform::getIdentity();
  /// The collider is on a child object of its body (watched separately).
  bool onChildObject = false;
  size_t slot = 0;  // index in PhysicsScene::colliders_
};

enum class ObjKind { Static, Body, Attached };

struct ObjectRec {
  virtual ~ObjectRec() = default;
  ObjKind kind = ObjKind::Static;
  std::unique_ptr<btRigidBody> obj;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRec*> colliders;
  /// Body: itself. Attached: the body it follows. Static: null.
  BodyRec* body = nullptr;
  /// Bullet frame relative to the transform's pose (a single shape's centre).
  btTransform offset = btTransform::getIdentity();
  /// Union of the layer bits of its colliders' objects (queries filter by collider).
  uint32_t queryLayers = 0;
  int layer = 0;
  bool trigger = false;
  bool dynamic = false;
  bool inWorld = false;
  bool pendingAdd = false;
  Transform* transform = nullptr;
  size_t slot = 0;  // index in PhysicsScene::objects_

  ColliderRec* ColliderAt(int index) const {
    if (colliders.empty()) return nullptr;
    if (compound && index >= 0 && index < static_cast<int>(colliders.size())) return colliders[index];
    return colliders[0];
  }
};

struct BodyRec;
class BodyMotion : public btMotionState {
 public:
  BodyMotion(PhysicsScene* s, BodyRec* b) : scene_(s), body_(b) {}
  void getWorldTransform(btTransform& w) const override;
  void setWorldTransform(const btTransform& w) override;

 private:
  PhysicsScene* scene_;
  BodyRec* body_;
};

struct BodyRec : ObjectRec {
  Rigidbody* rb = nullptr;
  Handle<Rigidbody> handle;
  std::vector<ObjectRec*> attached;
  std::unique_ptr<BodyMotion> motion;
  btVector3 preVelocity{0, 0, 0};
  uint64_t preVelocityTick = 0;
  // Kinematic MovePosition/MoveRotation targets for the next step.
  bool hasMoveTarget = false;
  btTransform moveStart = btTransform::getIdentity();
  btTransform moveTarget = btTransform::getIdentity();
  // Continuous forces and torques of the next step (applied in every substep).
  btVector3 pendingForce{0, 0, 0};
  btVector3 pendingTorque{0, 0, 0};
  bool everAdded = false;
  /// Collecting colliders: the shape is built once at the end.
  bool building = false;
  uint64_t awakeStamp = ~uint64_t(0);
};

/// One collider pair touching in the current step, or remembered from the last.
struct PairState {
  uint64_t key = 0;
  Handle<Collider> a, b;  // a has the lower id
  Handle<Rigidbody> rbA, rbB;
  bool trigger = false;
  bool sleeping = false;
  Vector3 impulseOnA;
  Vector3 relVelA;
  uint32_t contactBegin = 0, contactCount = 0;
  /// The two sides' objects, to be read only while the scene's structure has
  /// not changed since `seenAt` (nothing removed from the world or freed).
  const ObjectRec* ownerA = nullptr;
  const ObjectRec* ownerB = nullptr;
  uint64_t seenAt = ~uint64_t(0);
};

/// A contact found in one Bullet tick, before the pairs are merged.
struct PairSample {
  uint64_t key;
  ColliderRec* a;
  ColliderRec* b;
  uint32_t tick;
  bool trigger;
  bool sleeping;
  btVector3 impulseOnA;
  btVector3 relVelA;
  uint32_t contactBegin, contactCount;
};

struct RawContact {
  Vector3 point;
  Vector3 normalOnA;  // from b towards a
  float separation;
};

class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();

  // Components
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void RebuildCollider(Collider* c);    // shape, trigger flag or layer changed
  void RehomeSubtree(Transform* root);  // parent changed: owners may differ
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void RefreshBody(BodyRec* b);  // kinematic flag, layer, constraints, mass changed

  // Rigidbody API
  void SetVelocity(BodyRec* b, const btVector3& v);
  void SetAngularVelocity(BodyRec* b, const btVector3& w);
  void ApplyDamping(BodyRec* b);
  void ApplyGravityFlag(BodyRec* b);
  void ApplyMass(BodyRec* b);
  void ApplyConstraints(BodyRec* b);
  void ApplyCcd(BodyRec* b);
  void AddForce(BodyRec* b, const btVector3& f, int mode, const btVector3* worldPoint);
  void AddTorque(BodyRec* b, const btVector3& t, int mode);
  void MoveBody(BodyRec* b, const btVector3* p, const btQuaternion* q);
  void Sleep(BodyRec* b);
  void Wake(BodyRec* b);
  void Touch(BodyRec* b);

  // Stepping
  void Step(float dt);
  void SyncTransforms();

  // Queries (Queries.cpp)
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int mask, QueryTriggerInteraction q);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q);
  bool RaycastCollider(const Collider* c, const Ray& ray, RaycastHit& hit, float maxDistance);
  bool SphereCast(Vector3 origin, float radius, Vector3 dir, RaycastHit& hit, float maxDistance, int mask,
                  QueryTriggerInteraction q);
  std::vector<Collider*> Overlap(btCollisionShape* shape, const btTransform& pose, int mask, QueryTriggerInteraction q,
                                 bool firstOnly);

  // Settings
  void IgnoreCollision(Collider* a, Collider* b, bool ignore);
  bool IsIgnored(uint32_t a, uint32_t b) const;
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const { return (collides_[a & 31] >> (b & 31)) & 1u; }
  void SetGravity(const btVector3& g);
  btVector3 gravity() const;
  bool queriesHitTriggers = true;
  const PhysicsSettings& settings() const { return settings_; }
  void SetSettings(const PhysicsSettings& s);
  PhysicsWorld::Stats stats;

  // Used by callbacks
  void OnBodyMoved(BodyRec* b, const btTransform& w);
  void PreTick(btScalar dt);
  void PostTick(btScalar dt);
  bool PairAllowed(const ObjectRec* a, const ObjectRec* b) const;
  static ColliderRec* RecOfWrapper(const btCollisionObjectWrapper* w);
  uint64_t tick() const { return tick_; }
  void CombineMaterials(btManifoldPoint& cp, const ColliderRec* a, const ColliderRec* b, const btCollisionObject* oa,
                        const btCollisionObject* ob) const;

  btDiscreteDynamicsWorld* bt();

  // Helpers shared by the sources
  btTransform PoseOf(const Transform* t) const;
  btTransform ShapePoseOf(const ColliderRec* r) const;  // world pose of one collider's shape
  bool PassesQuery(const ColliderRec* r, int mask, bool hitTriggers) const;
  bool HitTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  }
  void FillHit(RaycastHit& hit, const ColliderRec* r) const;

 private:
  friend class BodyMotion;
  // Records
  ColliderRec* NewColliderRec(Collider* c);
  void DeleteColliderRec(ColliderRec* r);
  ObjectRec* NewStatic(ColliderRec* r, ObjKind kind, BodyRec* body);
  void DeleteObject(ObjectRec* o);
  BodyRec* OwnerBodyOf(const Collider* c) const;
  void Place(ColliderRec* r, BodyRec* body);
  void Unplace(ColliderRec* r);
  bool BuildShape(ColliderRec* r);
  void RebuildBodyShape(BodyRec* b);
  void AddToWorld(ObjectRec* o);
  void FlushAdds();
  /// leaving: the object goes for good (wakes sleeping bodies around it);
  /// otherwise it is re-added at once (wakes what it touches, so contacts are found again).
  void RemoveFromWorld(ObjectRec* o, bool leaving = false);
  void WakeTouching(const ObjectRec* o);
  void WakeNeighbours(const ObjectRec* o);
  void ConfigureObjectFlags(ObjectRec* o);
  void UpdateStaticPose(ObjectRec* o);
  void TeleportBody(BodyRec* b);
  /// Moves the body to its transform's pose (nothing when it stands there);
  /// wake: also wakes it, as a teleport by game code does.
  void PlaceAtTransform(BodyRec* b, bool wake);
  void UpdateChildPose(ColliderRec* r);
  void UpdateAttached(BodyRec* b);
  void RemoveFromAwake(BodyRec* b);
  bool CanSkipStep() const;
  void ApplyMoveTargets(int substep, int substeps);
  void RefreshAllContactMaterials();

  // Contacts (Contacts.cpp)
  void GatherContacts();
  void FinishContacts();
  void CarrySleepingPairs();
  bool StillAsleep(PairState& s) const;
  void DeliverEvents();
  void Deliver(const PairState& s, int type, bool sideA);

  PhysicsSettings settings_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<IslandSolver> solver_;
  std::unique_ptr<StackfallDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<ColliderRec*> colliders_;
  std::vector<ObjectRec*> objects_;
  std::vector<Transform*> watched_;           // objects_[i]->transform, for the per-step scan
  std::vector<ColliderRec*> childColliders_;  // body parts on child objects
  std::vector<BodyRec*> kinematic_;
  std::vector<BodyRec*> awake_, awakeNext_, touched_;
  std::vector<BodyRec*> moving_;  // kinematic bodies with a move target
  std::vector<BodyRec*> forced_;  // bodies with pending continuous forces
  std::vector<ObjectRec*> pendingAdd_;
  bool writeBack_ = true;
  bool dirty_ = true;
  uint64_t tick_ = 0;
  uint64_t materialEdits_ = 0;
  /// Counts removals from the world and frees of records: a pair's cached
  /// owners are good only while it has not moved.
  uint64_t structureEdits_ = 0;
  uint32_t nextColliderId_ = 1;
  std::array<uint32_t, 32> collides_{};
  std::set<uint64_t> ignored_;

  std::vector<PairSample> samples_;
  std::vector<RawContact> raw_;
  std::vector<PairState> prev_, cur_, merged_, carried_;
  std::vector<RawContact> contacts_;
  struct Event {
    int type;        // 0 enter, 1 stay, 2 exit
    uint32_t index;  // into cur_ (enter/stay) or prev_ (exit)
  };
  std::vector<Event> events_;
  std::vector<Handle<Component>> recipients_;
  Collision collision_;
};

/// The tick in which Bullet last found this point (stamped when it is added or
/// refreshed). Bullet reads m_userPersistentData only to pass it to
/// gContactDestroyedCallback, which this layer never sets (and must not).
inline uint64_t ContactTick(const btManifoldPoint& pt) { return reinterpret_cast<uintptr_t>(pt.m_userPersistentData); }
inline void StampContact(btManifoldPoint& pt, uint64_t tick) {
  pt.m_userPersistentData = reinterpret_cast<void*>(static_cast<uintptr_t>(tick));
}

inline uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }

PhysicsScene& Scene();

}  // namespace engine::detail
