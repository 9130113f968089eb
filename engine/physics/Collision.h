#pragma once
// What a contact callback is told (OnCollisionEnter/Stay/Exit). The physics
// layer fills one Collision per call; it is valid only during that call
// (take handles of what you need later). Calls arrive after each physics
// step, on the collider's object and on its body's object. When the other
// side left the world (disabled, switched off, destroyed) the survivor gets
// one exit at the next step; once the other was destroyed its pointers here
// are null, and OnTriggerExit receives null likewise.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  /// World position of the contact (midway between the two surfaces).
  Vector3 point;
  /// Contact normal, pointing from the other collider towards this one.
  Vector3 normal;
  /// Signed distance between the surfaces (negative: overlapping).
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  /// The other collider. In an exit it is null once the other was destroyed
  /// (freed); after a deactivation or disable it names the switched-off collider.
  Collider* collider = nullptr;
  /// The other collider's object (null when the collider is null).
  GameObject* gameObject = nullptr;
  /// The other collider's body, or null for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// The other body's transform if it has a body, else the other collider's.
  Transform* transform = nullptr;
  /// Total impulse the solver applied to this side over the physics step (N s),
  /// along the contact normals. Zero for an exit.
  Vector3 impulse;
  /// Velocity of this side's body relative to the other's, taken before the
  /// solver ran in this step (zero for statics; in an exit, the value of the
  /// last step in which they touched).
  Vector3 relativeVelocity;
  /// Touching points of this step (empty for an exit).
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  /// Contact i; i must be below contactCount().
  const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine
