/*
 * Every call here turns on rec_, the body's record in the physics scene. While it is null,
 * velocities and settings rest in the fields and the pose in the transform. With a record,
 * velocity and pose are read from the Bullet object, and most setters store their field first and
 * then have the scene apply it. Forces are not stored, so without a record they are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsLimits.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {
using detail::FromBt;
using detail::ToBt;

Vector3 Rigidbody::velocity() const { return rec_ ? FromBt(rec_->obj->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vector3 v) {
  if (rec_)
    detail::Scene().SetVelocity(rec_, ToBt(v));
  else
    velocity_ = v;
}

Vector3 Rigidbody::angularVelocity() const { return rec_ ? FromBt(rec_->obj->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(Vector3 w) {
  // Outside the world the limit is applied here and keeps the direction: with a limit of 7, (0,
  // 14, 0) is stored as (0, 7, 0).
  if (rec_)
    detail::Scene().SetAngularVelocity(rec_, ToBt(w));
  else
    angularVelocity_ = Vector3::ClampMagnitude(w, maxAngularVelocity_);
}

void Rigidbody::SetMass(float m) {
  // The negated test also refuses NaN, which m <= 0 would let through; the old mass stays.
  if (!(m > 0)) {
    Log::Error("Rigidbody on \"" + gameObject()->name() + "\": mass " + std::to_string(m) + " must be above zero");
    return;
  }
  mass_ = m;
  if (rec_) {
    detail::Scene().ApplyMass(rec_);
    // Must follow ApplyMass: Bullet holds gravity as a force worked out from the body's mass.
    detail::Scene().ApplyGravityFlag(rec_);
  }
}

void Rigidbody::SetDrag(float d) {
  drag_ = d;
  if (rec_) detail::Scene().ApplyDamping(rec_);
}

void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = d;
  if (rec_) detail::Scene().ApplyDamping(rec_);
}

void Rigidbody::SetUseGravity(bool g) {
  // Setting the same value again must not wake a sleeping body.
  if (g == useGravity_) return;
  useGravity_ = g;
  if (rec_) {
    detail::Scene().ApplyGravityFlag(rec_);
    // A sleeping body is not integrated, so one at rest in mid-air would hang there after gravity
    // is switched on.
    detail::Scene().Wake(rec_);
  }
}

void Rigidbody::SetIsKinematic(bool k) {
  if (k == isKinematic_) return;
  isKinematic_ = k;
  if (rec_) detail::Scene().RefreshBody(rec_);
}

void Rigidbody::SetConstraints(int c) {
  constraints_ = c;
  if (rec_) detail::Scene().ApplyConstraints(rec_);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
  collisionDetection_ = m;
  if (rec_) detail::Scene().ApplyCcd(rec_);
}

// Negative limits become 0, and so does NaN: the comparison fails and std::max returns its first
// argument.
void Rigidbody::SetMaxAngularVelocity(float w) { maxAngularVelocity_ = std::max(0.0f, w); }

Vector3 Rigidbody::position() const {
  if (!rec_) return transform()->position();
  // Bullet's transform is the body's pose times offset, so the inverse takes offset off again:
  // unrotated, an object at x = 5 with an offset of 2 gives 3.
  return FromBt((rec_->obj->getWorldTransform() * rec_->offset.inverse()).getOrigin());
}

Quaternion Rigidbody::rotation() const {
  if (!rec_) return transform()->rotation();
  return FromBt((rec_->obj->getWorldTransform() * rec_->offset.inverse()).getRotation());
}

void Rigidbody::MovePosition(Vector3 p) {
  if (!rec_) {
    transform()->SetPosition(p);
    return;
  }
  btVector3 v = ToBt(p);
  // The null pointer stands for the rotation, which this call does not set; MoveRotation does the
  // reverse.
  detail::Scene().MoveBody(rec_, &v, nullptr);
}

void Rigidbody::MoveRotation(Quaternion q) {
  if (!rec_) {
    transform()->SetRotation(q);
    return;
  }
  btQuaternion r = ToBt(q.normalized());
  detail::Scene().MoveBody(rec_, nullptr, &r);
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  if (rec_) detail::Scene().AddForce(rec_, ToBt(f), static_cast<int>(mode), nullptr);
}

// The force is turned to world axes once, by the rotation at the time of the call.
void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
  if (rec_) detail::Scene().AddTorque(rec_, ToBt(t), static_cast<int>(mode));
}

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 worldPoint, ForceMode mode) {
  if (!rec_) return;
  btVector3 p = ToBt(worldPoint);
  // Passing the point sets this apart from AddForce, which passes null.
  detail::Scene().AddForce(rec_, ToBt(f), static_cast<int>(mode), &p);
}

void Rigidbody::Sleep() {
  if (rec_) detail::Scene().Sleep(rec_);
}

void Rigidbody::WakeUp() {
  if (rec_) detail::Scene().Wake(rec_);
}

// Without a record the answer is the authored start state.
bool Rigidbody::IsSleeping() const { return rec_ ? !rec_->obj->isActive() : startAsleep_; }

void Rigidbody::OnEnable() { detail::Scene().AddBody(this); }

void Rigidbody::OnDisable() {
  if (rec_) detail::Scene().RemoveBody(this);
}

void Rigidbody::OnLayerChanged() {
  if (rec_) detail::Scene().RefreshBody(rec_);
}

void Rigidbody::OnTransformParentChanged() {
  if (rec_) detail::Scene().RehomeSubtree(transform());
}

// Fields bind straight to the members, so writes through them bypass the setters; the
// physics_limits entries carry the ranges instead. The two velocity fields are the stored values,
// which the setters leave unchanged while a record exists.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass_, &physics_limits::Mass, physics_limits::kMassRule)
      .Field("drag", &Rigidbody::drag_, &physics_limits::Drag, physics_limits::kDragRule)
      .Field("angularDrag", &Rigidbody::angularDrag_, &physics_limits::Drag, physics_limits::kDragRule)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("constraints", &Rigidbody::constraints_)
      .Field("collisionDetectionMode", &Rigidbody::collisionDetection_)
      .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_, &physics_limits::Spin, physics_limits::kSpinRule)
      .Field("startAsleep", &Rigidbody::startAsleep_)
      .Field("velocity", &Rigidbody::velocity_, &physics_limits::Velocity, physics_limits::kVelocityRule)
      .Field("angularVelocity", &Rigidbody::angularVelocity_, &physics_limits::Velocity, physics_limits::kVelocityRule)
      .Method("SetVelocity", &Rigidbody::SetVelocity)
      .Method("MovePosition", &Rigidbody::MovePosition);
}

}  // namespace engine
