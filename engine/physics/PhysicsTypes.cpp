#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {
// Bodies are enabled before the colliders of the same batch (a scene load or an
// activation), so colliders join their body's shape at once instead of entering
// the world as static colliders first.
constexpr int kRigidbodyPriority = -1000;
constexpr int kColliderPriority = -900;

// The fields every collider declares (member pointers of the base class).
struct BaseFields {
  bool Collider::*isTrigger;
  Vector3 Collider::*center;
  std::shared_ptr<PhysicMaterial> Collider::*material;
};

template <class T>
TypeBuilder<T>& ColliderFields(TypeBuilder<T>& b, const BaseFields& f) {
  return b.template Field<bool>("isTrigger", f.isTrigger)
      .template Field<Vector3>("center", f.center)
      .template Field<std::shared_ptr<PhysicMaterial>>("material", f.material);
}
}  // namespace

void RegisterPhysicsTypes() {
  const BaseFields base{&Collider::isTrigger_, &Collider::center_, &Collider::material_};
  TypeRegistry::Register<Rigidbody>("Rigidbody")
      .Priority(kRigidbodyPriority)
      .Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("constraints", &Rigidbody::constraints_)
      .Field("collisionDetectionMode", &Rigidbody::collisionDetection_)
      .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_)
      .Field("startAsleep", &Rigidbody::startAsleep_)
      .Field("velocity", &Rigidbody::velocity_)
      .Field("angularVelocity", &Rigidbody::angularVelocity_);

  auto box = TypeRegistry::Register<BoxCollider>("BoxCollider").Priority(kColliderPriority);
  ColliderFields(box, base).Field("size", &BoxCollider::size_);
  auto sphere = TypeRegistry::Register<SphereCollider>("SphereCollider").Priority(kColliderPriority);
  ColliderFields(sphere, base).Field("radius", &SphereCollider::radius_);
  auto capsule = TypeRegistry::Register<CapsuleCollider>("CapsuleCollider").Priority(kColliderPriority);
  ColliderFields(capsule, base)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
  auto mesh = TypeRegistry::Register<MeshCollider>("MeshCollider").Priority(kColliderPriority);
  ColliderFields(mesh, base).Field("mesh", &MeshCollider::mesh_);
}

}  // namespace engine
