/*
 * Forwards the static physics calls to the object that Scene() returns, looked up anew on each
 * call and not kept here. On the way it converts vectors and rotations to Bullet types and back,
 * and builds temporary Bullet shapes for the overlap queries. The ray and sphere casts pass their
 * arguments on unchanged, so distance limits and filtering are applied further down.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {
using detail::Scene;
using detail::ToBt;

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return Scene().Raycast(ray, hit, maxDistance, layerMask, q);
}

// For callers that need only yes or no; the hit details are dropped.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return Scene().Raycast(Ray(origin, direction), hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
  return Scene().RaycastAll(ray, maxDistance, layerMask, q);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction q) {
  return Scene().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, q);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
  return Scene().SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, q);
}

namespace {
// Builds the box for OverlapBox and CheckBox, so both test the same volume. Negative half extents
// count by their size, and a zero one becomes 1e-4, so a flat box still has some thickness.
btBoxShape MakeProbeBox(Vector3 halfExtents) {
  btVector3 h(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
              std::max(std::fabs(halfExtents.z), 1e-4f));
  btBoxShape box(h);
  // The collision margin is a fifth of the smallest half extent, at most 0.04, so that it stays
  // small against a thin box. A smallest half extent of 0.1 gives 0.02; 1.0 would give 0.2 and is
  // cut to 0.04.
  box.setMargin(std::min(0.04f, 0.2f * h[h.minAxis()]));
  return box;
}
}  // namespace

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction q) {
  // The shape lives on the stack and is passed by address, so it is valid only for the duration of
  // this query.
  btBoxShape box = MakeProbeBox(halfExtents);
  return Scene().Overlap(&box, btTransform(ToBt(orientation.normalized()), ToBt(center)), layerMask, q, false);
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                       QueryTriggerInteraction q) {
  btBoxShape box = MakeProbeBox(halfExtents);
  return !Scene().Overlap(&box, btTransform(ToBt(orientation.normalized()), ToBt(center)), layerMask, q, true).empty();
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask, QueryTriggerInteraction q) {
  // A zero or negative radius becomes 1e-4, which makes the query practically a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  return Scene().Overlap(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, q, false);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) { Scene().IgnoreCollision(a, b, ignore); }

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
  // Ignored pairs are looked up by physics id, not by pointer. A null collider or an id of 0 gives
  // false before the scene is asked.
  return a && b && a->physicsId() && b->physicsId() && Scene().IsIgnored(a->physicsId(), b->physicsId());
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // The scene stores whether two layers collide, the opposite of ignoring, so the flag is negated
  // here and again in the getter below.
  Scene().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return !Scene().LayersCollide(layerA, layerB); }

Vector3 Physics::gravity() { return detail::FromBt(Scene().gravity()); }
void Physics::SetGravity(Vector3 g) { Scene().SetGravity(ToBt(g)); }
bool Physics::queriesHitTriggers() { return Scene().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Scene().queriesHitTriggers = hit; }
void Physics::SyncTransforms() { Scene().SyncTransforms(); }

}  // namespace engine
