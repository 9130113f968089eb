#pragma once
// The result of a ray cast or sphere cast. Its pointers name live objects at
// the time of the query; keep a Handle to anything used in a later frame.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// Whether a query reports trigger colliders: as the project setting says
/// (Physics::queriesHitTriggers), never, or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
  /// Where the ray (or the swept sphere) touched the surface, in world space.
  Vector3 point;
  /// Surface normal at the hit, pointing out of the hit collider.
  Vector3 normal;
  /// Distance along the ray from its origin to the hit (for a sphere cast: how
  /// far the sphere's centre travelled).
  float distance = 0;
  /// Texture coordinate at the hit on a mesh collider, else (0, 0).
  Vector2 textureCoord;
  /// Triangle index of the hit on a mesh collider, else -1.
  int triangleIndex = -1;
  Collider* collider = nullptr;
  /// The body the hit collider belongs to, or null for a static collider.
  Rigidbody* rigidbody = nullptr;

  /// The hit object: the body's object when the collider belongs to a body,
  /// else the collider's own object.
  GameObject* gameObject() const;
  /// The hit object's transform.
  Transform* transform() const;
};

}  // namespace engine
