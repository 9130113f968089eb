/*
 * Passes collider changes on to the physics scene, including the setters of the derived shapes. A
 * setter stores its value, then ShapeChanged asks for a rebuild if rec_ shows the collider is in
 * the world. Otherwise the value just waits until OnEnable adds the collider.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/PhysicsScene.h"

namespace engine {

void Collider::SetIsTrigger(bool t) {
  if (t == isTrigger_) return;
  isTrigger_ = t;
  ShapeChanged();
}

void Collider::SetCenter(Vector3 c) {
  if (c == center_) return;
  center_ = c;
  ShapeChanged();
}

void Collider::SetMaterial(std::shared_ptr<PhysicMaterial> m) {
  // A material swap needs no shape rebuild, so this bypasses ShapeChanged.
  material_ = std::move(m);
  PhysicMaterial::NoteEdit();  // contacts pick the new values up at the next step
}

Rigidbody* Collider::attachedRigidbody() const {
  // A missing link at any step means there is no body to report.
  if (!rec_ || !rec_->owner || !rec_->owner->body) return nullptr;
  return rec_->owner->body->rb;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!rec_) return false;
  return detail::Scene().RaycastCollider(this, ray, hit, maxDistance);
}

void Collider::ShapeChanged() {
  if (rec_) detail::Scene().RebuildCollider(this);
}

void Collider::OnEnable() { detail::Scene().AddCollider(this); }
void Collider::OnDisable() {
  if (rec_) detail::Scene().RemoveCollider(this);
}
void Collider::OnLayerChanged() { ShapeChanged(); }
void Collider::OnTransformParentChanged() {
  // A new parent can put a different body above this collider, so its place has to be worked out
  // again.
  if (rec_) detail::Scene().RehomeSubtree(transform());
}

void BoxCollider::SetSize(Vector3 s) {
  if (s == size_) return;
  size_ = s;
  ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  if (h == height_) return;
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  // Rejecting the value before storing it leaves the old direction and shape in force.
  if (axis < 0 || axis > 2) {
    Log::Error("CapsuleCollider on \"" + gameObject()->name() + "\": direction " + std::to_string(axis) +
               " is not 0 (X), 1 (Y) or 2 (Z)");
    return;
  }
  if (axis == direction_) return;
  direction_ = axis;
  ShapeChanged();
}

void MeshCollider::SetMesh(std::shared_ptr<CollisionMesh> m) {
  // Null skips validation and clears the mesh, while an invalid mesh leaves the previous one in
  // place. There is no equality test, so assigning the same mesh again still requests a rebuild.
  if (m) {
    std::string err = m->Validate();
    if (!err.empty()) {
      Log::Error("MeshCollider on \"" + gameObject()->name() + "\": " + err + "; mesh not set");
      return;
    }
  }
  mesh_ = std::move(m);
  ShapeChanged();
}

GameObject* RaycastHit::gameObject() const {
  // The body's object wins, so a hit on a child collider reports the object that carries the
  // Rigidbody.
  if (rigidbody) return rigidbody->gameObject();
  return collider ? collider->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
  GameObject* go = gameObject();
  return go ? go->transform() : nullptr;
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger_)
      .Field("center", &Collider::center_)
      .Field("material", &Collider::material_);
}

}  // namespace engine
