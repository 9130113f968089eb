#pragma once
// Scene queries and world-wide physics settings of the current world. Queries
// are safe at any time on the game thread, inside contact callbacks too; they
// first move colliders whose transforms game code has changed, so they see
// the scene as it is now. Colliders that already overlap a cast's start are
// ignored. Layer masks have bit i set for layer i.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
 public:
  /// Every layer but layer 2 ("Ignore Raycast").
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);
  static constexpr int kAllLayers = -1;
  /// Casts longer than this are cut to it (float precision of the hit fraction).
  static constexpr float kMaxQueryDistance = 10000.0f;

  /// Closest hit along the ray within maxDistance.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kMaxQueryDistance,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kMaxQueryDistance,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// Every collider the ray hits (one hit each, its nearest), nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kMaxQueryDistance,
                                            int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// Sweeps a sphere of radius from origin along direction; the first hit.
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance = kMaxQueryDistance, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kMaxQueryDistance,
                         int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// Colliders overlapping a box (half extents, rotated), in no particular order.
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::identity(), int layerMask = kAllLayers,
                                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  /// Whether any collider overlaps the box.
  static bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
                       int layerMask = kAllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  /// Stops (or restores) contacts between two colliders. For colliders that are
  /// parts of bodies it applies to the two bodies as a whole. Queries are not affected.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);
  /// Changes this world's copy of the project's layer collision matrix.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static Vector3 gravity();
  static void SetGravity(Vector3 g);
  /// Whether queries with UseGlobal report triggers (from the project settings).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  /// Moves colliders whose transforms changed now (queries and steps do it themselves).
  static void SyncTransforms();
};

}  // namespace engine
