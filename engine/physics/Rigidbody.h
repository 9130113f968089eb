#pragma once
// A rigid body: the object (with the colliders on it and on its children down
// to the next body) is moved by the simulation. Velocity and pose are read and
// written at any time on the game thread; writes apply at the next physics step
// (forces) or at once (velocities, sleep). Setting the object's transform moves
// the body there before the next step (a teleport, velocity kept).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

void RegisterPhysicsTypes();
namespace detail {
class PhysicsScene;
struct BodyRec;
}  // namespace detail

/// How AddForce and AddTorque apply their argument.
enum class ForceMode {
  Force = 0,           // continuous, in newtons: integrated over the next step, scaled by 1/mass
  Impulse = 1,         // instant, in N s: velocity changes by value/mass at once
  VelocityChange = 2,  // instant: velocity changes by the value at once, mass ignored
  Acceleration = 3,    // continuous: integrated over the next step, mass ignored
};

/// Axes the simulation may not move or turn the body along (combine with |).
enum RigidbodyConstraints : int {
  kFreezeNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = 14,
  kFreezeRotation = 112,
  kFreezeAll = 126,
};

enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };
template <>
struct EnumNames<CollisionDetectionMode> {
  static constexpr std::pair<const char*, CollisionDetectionMode> kNames[] = {
      {"Discrete", CollisionDetectionMode::Discrete},
      {"Continuous", CollisionDetectionMode::Continuous},
      {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
      {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}};
};

class Rigidbody : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<Rigidbody>& t);

  Vector3 velocity() const;
  /// Wakes the body.
  void SetVelocity(Vector3 v);
  /// Radians per second about each world axis.
  Vector3 angularVelocity() const;
  /// Wakes the body; clamped to maxAngularVelocity.
  void SetAngularVelocity(Vector3 w);

  float mass() const { return mass_; }
  /// Values at or below zero are refused with an error line.
  void SetMass(float m);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool g);
  /// A kinematic body is moved only by game code (its transform, MovePosition)
  /// and pushes dynamic bodies without being pushed.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool k);
  int constraints() const { return constraints_; }
  void SetConstraints(int c);
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode m);
  /// Radians per second (default 7); the simulation clamps the spin to it.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float w);
  /// Authored: the body enters the world asleep (a tower built at rest).
  bool startAsleep() const { return startAsleep_; }

  /// World pose of the body as the simulation has it.
  Vector3 position() const;
  Quaternion rotation() const;
  /// Kinematic bodies: moves to p during the next step, pushing what is in the way.
  /// Dynamic bodies: places the body at p before the next step.
  void MovePosition(Vector3 p);
  void MoveRotation(Quaternion q);

  void AddForce(Vector3 f, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 f, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 t, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 f, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

  /// Puts the body to sleep now (velocities zeroed), where its transform
  /// stands: a pose set on the transform this frame is taken over at once
  /// rather than by the next step's sync, which would wake the body. Anything
  /// awake that touches it wakes it again in the next step.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  /// Whether the body is in the physics world (its object active).
  bool isSimulated() const { return rec_ != nullptr; }

  // Engine hooks: the physics layer adds and removes the body here.
  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;
  void OnTransformParentChanged() override;

 private:
  friend class detail::PhysicsScene;
  friend void RegisterPhysicsTypes();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  int constraints_ = kFreezeNone;
  CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
  float maxAngularVelocity_ = 7.0f;
  bool startAsleep_ = false;
  // Kept while the body is out of the world, applied when it enters.
  Vector3 velocity_{};
  Vector3 angularVelocity_{};
  detail::BodyRec* rec_ = nullptr;
};

}  // namespace engine
