// Ray casts, sphere casts and overlaps. Each query first pushes moved
// transforms into Bullet so it sees the scene as game code left it. Bullet's
// object-level filter keeps the layer test cheap; the collider-level test
// (layer of the collider's own object, trigger flag) runs per hit, because the
// parts of one body can sit on different layers.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine::detail {
namespace {

// Broad-phase filter shared by the three callbacks. One common bit is enough to pass: queryLayers
// 0b0110 with mask 0b0100 leaves 0b0100, so the object goes on to the per-hit test. A mask of -1
// becomes all ones and matches an object on any layer. Objects without a record or without
// colliders are dropped here.
bool ObjectPasses(const btBroadphaseProxy* p, int mask, bool hitTriggers) {
  auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
  auto* r = static_cast<const ObjectRec*>(o->getUserPointer());
  if (!r || r->colliders.empty()) return false;
  if (!(r->queryLayers & static_cast<uint32_t>(mask))) return false;
  return hitTriggers || !r->trigger;
}

// Maps a Bullet hit back to one collider of the object. Only a compound needs the reported index;
// otherwise -1 is passed to ColliderAt. The result can be null, and the callbacks hand it to
// PassesQuery before they use it.
ColliderRec* ColliderOfHit(const btCollisionObject* obj, const btCollisionWorld::LocalShapeInfo* info) {
  auto* o = static_cast<ObjectRec*>(obj->getUserPointer());
  if (!o) return nullptr;
  // Compound children report their index as the triangle index (part -1).
  return o->ColliderAt(o->compound && info ? info->m_triangleIndex : -1);
}

// Returns -1 when the collider has no mesh or Bullet gave no local shape info. Callers look up a
// texture coordinate only for values of 0 and up, which also guarantees that r and r->mesh are set
// there.
int TriangleOfHit(const ColliderRec* r, const btCollisionWorld::LocalShapeInfo* info) {
  if (!r || !r->mesh || !info) return -1;
  return info->m_triangleIndex;
}

/// Texture coordinate of a world point on triangle tri of a mesh collider.
Vector2 TextureCoordAt(const PhysicsScene& scene, const ColliderRec* r, int tri, const btVector3& world) {
  const CollisionMesh& mesh = *r->mesh;
  // A mesh without texture coordinates or an index outside the triangle list yields the default
  // coordinate. The mesh itself is already dereferenced above, so callers must pass a mesh
  // collider.
  if (mesh.uv.empty() || tri < 0 || tri >= mesh.triangleCount()) return {};
  // The vertices are stored in the shape's own space, so the world point is brought there before
  // it is compared with them.
  btVector3 p = scene.ShapePoseOf(r).invXform(world);
  auto vert = [&](int k) {
    // Both arrays are flat: corner 1 of triangle 2 reads meshIndices[7], and vertex 5 starts at
    // float 15. The texture coordinates below are found through mesh.triangles with the same 3 *
    // tri + k, so both index lists must keep the same triangle and corner order.
    int i = r->meshIndices[3 * tri + k];
    return btVector3(r->meshVertices[3 * i], r->meshVertices[3 * i + 1], r->meshVertices[3 * i + 2]);
  };
  btVector3 a = vert(0), b = vert(1), c = vert(2);
  btVector3 v0 = b - a, v1 = c - a, v2 = p - a;
  float d00 = v0.dot(v0), d01 = v0.dot(v1), d11 = v1.dot(v1), d20 = v2.dot(v0), d21 = v2.dot(v1);
  // Barycentric weights from dot products. With a = (0,0,0), b = (2,0,0), c = (0,2,0) and p =
  // (0.5,1,0), d00 = d11 = 4, d01 = 0, d20 = 1 and d21 = 2, so den = 16, v = 0.25, w = 0.5 and u =
  // 0.25.
  float den = d00 * d11 - d01 * d01;
  // den is the squared length of the cross product of the two edges, so it falls to zero for a
  // sliver or collapsed triangle. The first corner's coordinate is used then instead of dividing
  // by it.
  if (std::fabs(den) < 1e-20f) return mesh.uv[mesh.triangles[3 * tri]];
  float v = (d11 * d20 - d01 * d21) / den;
  float w = (d00 * d21 - d01 * d20) / den;
  float u = 1.0f - v - w;
  Vector2 ta = mesh.uv[mesh.triangles[3 * tri]], tb = mesh.uv[mesh.triangles[3 * tri + 1]],
          tc = mesh.uv[mesh.triangles[3 * tri + 2]];
  return {ta.x * u + tb.x * v + tc.x * w, ta.y * u + tb.y * v + tc.y * w};
}

// One accepted hit, kept in ray terms: fraction runs from 0 at the start to 1 at the end, and
// ToHit turns it into a point and a distance.
struct RayHitRecord {
  ColliderRec* rec = nullptr;
  float fraction = 1;
  btVector3 normal{0, 0, 0};
  int triangle = -1;
};

/// Closest or all hits along a ray, with our filters.
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const PhysicsScene& s, int m, bool trig, bool all)
      : scene(s), mask(m), hitTriggers(trig), collectAll(all) {}
  // Replaces Bullet's own group and mask comparison, so only ObjectPasses decides which objects
  // are tested.
  bool needsCollision(btBroadphaseProxy* p) const override { return ObjectPasses(p, mask, hitTriggers); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& rr, bool normalInWorldSpace) override {
    ColliderRec* r = ColliderOfHit(rr.m_collisionObject, rr.m_localShapeInfo);
    // The returned fraction tells Bullet how far along the ray it still has to look. Handing back
    // the current value rejects this hit without hiding anything behind it.
    if (!scene.PassesQuery(r, mask, hitTriggers)) return m_closestHitFraction;
    if (rr.m_hitFraction <= 0) return m_closestHitFraction;  // started inside the shape
    btVector3 n = normalInWorldSpace ? rr.m_hitNormalLocal
                                     : rr.m_collisionObject->getWorldTransform().getBasis() * rr.m_hitNormalLocal;
    RayHitRecord h{r, rr.m_hitFraction, n.safeNormalize(), TriangleOfHit(r, rr.m_localShapeInfo)};
    if (collectAll) {
      // One collider can report several hits, for example one for each mesh triangle crossed. Only
      // its nearest is kept: 0.6 followed by 0.4 leaves a single record at 0.4.
      auto it = std::find_if(hits.begin(), hits.end(), [&](const RayHitRecord& x) { return x.rec == r; });
      if (it == hits.end())
        hits.push_back(h);
      else if (h.fraction < it->fraction)
        *it = h;
      // m_closestHitFraction is never lowered in this mode, because a shorter ray would lose the
      // colliders farther along it.
      return m_closestHitFraction;
    }
    // In closest mode hits holds at most one record. Lowering m_closestHitFraction below shortens
    // the search, so a later report is a nearer one and may simply replace it.
    if (hits.empty())
      hits.push_back(h);
    else
      hits[0] = h;
    m_closestHitFraction = rr.m_hitFraction;
    m_collisionObject = rr.m_collisionObject;
    return rr.m_hitFraction;
  }
  const PhysicsScene& scene;
  int mask;
  bool hitTriggers;
  bool collectAll;
  std::vector<RayHitRecord> hits;
};

// length must be the one PrepareRay produced along with from and to, since the fraction is
// relative to that segment: fraction 0.25 of a length of 20 gives a distance of 5.
void ToHit(const PhysicsScene& scene, const RayHitRecord& h, const btVector3& from, const btVector3& to, float length,
           RaycastHit& out) {
  out = RaycastHit{};
  btVector3 p = from.lerp(to, h.fraction);
  out.point = FromBt(p);
  out.normal = FromBt(h.normal);
  out.distance = h.fraction * length;
  out.triangleIndex = h.triangle;
  if (h.triangle >= 0) out.textureCoord = TextureCoordAt(scene, h.rec, h.triangle, p);
  scene.FillHit(out, h.rec);
}

bool PrepareRay(const Ray& ray, float maxDistance, btVector3& from, btVector3& to, float& length) {
  length = std::min(maxDistance, Physics::kMaxQueryDistance);
  // Written as a negated comparison so that a NaN distance fails along with zero and negative
  // ones. The second test turns away a zero direction, which would give no segment to cast along.
  // An infinite distance has already been cut to kMaxQueryDistance.
  if (!(length > 0) || ray.direction.sqrMagnitude() < 0.5f) return false;
  from = ToBt(ray.origin);
  to = ToBt(ray.GetPoint(length));
  return true;
}

/// Colliders whose shapes overlap a probe shape (negative distance).
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const PhysicsScene& s, const btCollisionObject* p, int m, bool trig)
      : scene(s), probe(p), mask(m), hitTriggers(trig) {}
  bool needsCollision(btBroadphaseProxy* p) const override { return ObjectPasses(p, mask, hitTriggers); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet may also report points where the shapes are merely close or just touching; only a
    // negative distance is real penetration.
    if (cp.getDistance() >= 0) return 0;
    // The probe can arrive as either of the two wrappers, so the other side is picked by comparing
    // with the probe's address.
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
    ColliderRec* r = PhysicsScene::RecOfWrapper(other);
    if (!scene.PassesQuery(r, mask, hitTriggers)) return 0;
    // A pair of shapes can produce several contact points, but each collider is listed once, in
    // the order first reported.
    if (std::find(found.begin(), found.end(), r) == found.end()) found.push_back(r);
    return 0;
  }
  const PhysicsScene& scene;
  const btCollisionObject* probe;
  int mask;
  bool hitTriggers;
  std::vector<ColliderRec*> found;
};

/// First hit of a swept sphere, skipping the colliders it starts in.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const PhysicsScene& s, int m, bool trig, std::vector<ColliderRec*> skip)
      : scene(s), mask(m), hitTriggers(trig), startInside(std::move(skip)) {}
  bool needsCollision(btBroadphaseProxy* p) const override { return ObjectPasses(p, mask, hitTriggers); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& cr, bool normalInWorldSpace) override {
    ColliderRec* r = ColliderOfHit(cr.m_hitCollisionObject, cr.m_localShapeInfo);
    if (!scene.PassesQuery(r, mask, hitTriggers)) return m_closestHitFraction;
    // Skipped colliders leave the closest fraction alone, so one the sphere starts in cannot hide
    // the next one along the path.
    if (std::find(startInside.begin(), startInside.end(), r) != startInside.end()) return m_closestHitFraction;
    // Keeps the nearest hit whatever order they come in: after 0.3, a hit at 0.5 is ignored. On
    // equal fractions the first one stays.
    if (cr.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = cr.m_hitFraction;
    hit = r;
    point = cr.m_hitPointLocal;
    normal = normalInWorldSpace ? cr.m_hitNormalLocal
                                : cr.m_hitCollisionObject->getWorldTransform().getBasis() * cr.m_hitNormalLocal;
    triangle = TriangleOfHit(r, cr.m_localShapeInfo);
    return cr.m_hitFraction;
  }
  const PhysicsScene& scene;
  int mask;
  bool hitTriggers;
  std::vector<ColliderRec*> startInside;
  ColliderRec* hit = nullptr;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};
  int triangle = -1;
};

std::vector<ColliderRec*> OverlapRecs(btCollisionWorld* world, const PhysicsScene& scene, btCollisionShape* shape,
                                      const btTransform& pose, int mask, bool hitTriggers) {
  // The probe lives only for this call and is never added to the world. It borrows the shape, so
  // the caller must keep that alive until the call returns.
  btCollisionObject probe;
  probe.setCollisionShape(shape);
  probe.setWorldTransform(pose);
  OverlapCallback cb(scene, &probe, mask, hitTriggers);
  world->contactTest(&probe, cb);
  return cb.found;
}

}  // namespace

bool PhysicsScene::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int mask, QueryTriggerInteraction q) {
  SyncTransforms();
  btVector3 from, to;
  float length;
  if (!PrepareRay(ray, maxDistance, from, to, length)) return false;
  RayCallback cb(*this, mask, HitTriggers(q), false);
  world_->rayTest(from, to, cb);
  // On a miss, hit keeps whatever the caller had in it; it is written only when true is returned.
  if (cb.hits.empty()) return false;
  ToHit(*this, cb.hits[0], from, to, length, hit);
  return true;
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(const Ray& ray, float maxDistance, int mask,
                                                 QueryTriggerInteraction q) {
  SyncTransforms();
  std::vector<RaycastHit> out;
  btVector3 from, to;
  float length;
  if (!PrepareRay(ray, maxDistance, from, to, length)) return out;
  RayCallback cb(*this, mask, HitTriggers(q), true);
  world_->rayTest(from, to, cb);
  // Bullet reports objects in the order it comes across them, not by distance, so the
  // nearest-first order is made here.
  std::sort(cb.hits.begin(), cb.hits.end(),
            [](const RayHitRecord& a, const RayHitRecord& b) { return a.fraction < b.fraction; });
  out.resize(cb.hits.size());
  for (size_t i = 0; i < cb.hits.size(); ++i) ToHit(*this, cb.hits[i], from, to, length, out[i]);
  return out;
}

// Tests a single collider's shape directly instead of going through the world. A null collider, or
// one whose record has no owner or shape, counts as a miss.
bool PhysicsScene::RaycastCollider(const Collider* c, const Ray& ray, RaycastHit& hit, float maxDistance) {
  SyncTransforms();
  ColliderRec* r = c ? c->rec_ : nullptr;
  if (!r || !r->owner || !r->shape) return false;
  btTransform pose = ShapePoseOf(r);
  // An unbounded cast is cut just past the collider so the hit fraction stays precise.
  btVector3 mn, mx;
  r->shape->getAabb(pose, mn, mx);
  // Distance to the centre of the bounding box, plus half its diagonal, plus a margin of 1. With
  // the centre 10 away and a diagonal of 4 the reach is 13, while no point of the box is farther
  // than 12, so no hit is cut off.
  float reach = (0.5f * (mn + mx) - ToBt(ray.origin)).length() + 0.5f * (mx - mn).length() + 1.0f;
  btVector3 from, to;
  float length;
  if (!PrepareRay(ray, std::min(maxDistance, reach), from, to, length)) return false;
  // Mask -1 and triggers on: the caller named the collider, so neither its layer nor its trigger
  // flag should rule it out.
  RayCallback cb(*this, -1, true, false);
  btTransform fromT = btTransform::getIdentity(), toT = btTransform::getIdentity();
  fromT.setOrigin(from);
  toT.setOrigin(to);
  btCollisionWorld::rayTestSingle(fromT, toT, r->owner->obj.get(), r->shape.get(), pose, cb);
  if (cb.hits.empty()) return false;
  // The single-shape test reports the owner object; name the collider we asked about.
  cb.hits[0].rec = r;
  ToHit(*this, cb.hits[0], from, to, length, hit);
  return true;
}

bool PhysicsScene::SphereCast(Vector3 origin, float radius, Vector3 dir, RaycastHit& hit, float maxDistance, int mask,
                              QueryTriggerInteraction q) {
  SyncTransforms();
  Ray ray(origin, dir);
  btVector3 from, to;
  float length;
  if (!PrepareRay(ray, maxDistance, from, to, length)) return false;
  bool trig = HitTriggers(q);
  // A zero or negative radius becomes a tiny sphere, so the sweep has a valid shape.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btTransform fromT = btTransform::getIdentity(), toT = btTransform::getIdentity();
  fromT.setOrigin(from);
  toT.setOrigin(to);
  // The colliders to skip are gathered at the start position with the same mask and trigger
  // setting as the sweep, before the sweep begins.
  SweepCallback cb(*this, mask, trig, OverlapRecs(world_.get(), *this, &sphere, fromT, mask, trig));
  world_->convexSweepTest(&sphere, fromT, toT, cb, 0);
  if (!cb.hit) return false;
  hit = RaycastHit{};
  hit.point = FromBt(cb.point);
  hit.normal = FromBt(cb.normal.safeNormalize());
  // This is how far the sphere's centre travels, not the distance to the contact point: a sphere
  // of radius 1 cast straight at a wall 10 away reports 9.
  hit.distance = cb.m_closestHitFraction * length;
  hit.triangleIndex = cb.triangle;
  if (cb.triangle >= 0) hit.textureCoord = TextureCoordAt(*this, cb.hit, cb.triangle, cb.point);
  FillHit(hit, cb.hit);
  return true;
}

std::vector<Collider*> PhysicsScene::Overlap(btCollisionShape* shape, const btTransform& pose, int mask,
                                             QueryTriggerInteraction q, bool firstOnly) {
  SyncTransforms();
  std::vector<Collider*> out;
  for (ColliderRec* r : OverlapRecs(world_.get(), *this, shape, pose, mask, HitTriggers(q))) {
    out.push_back(r->c);
    // firstOnly shortens the result, not the search. The collider returned is the first one Bullet
    // reported, which need not be the nearest.
    if (firstOnly) break;
  }
  return out;
}

}  // namespace engine::detail
