#include "engine/physics/PhysicsTypes.h"

#include "engine/core/ExecutionOrder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {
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
      .Priority(order::kRigidbody)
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

  auto box = TypeRegistry::Register<BoxCollider>("BoxCollider").Priority(order::kCollider);
  ColliderFields(box, base).Field("size", &BoxCollider::size_);
  auto sphere = TypeRegistry::Register<SphereCollider>("SphereCollider").Priority(order::kCollider);
  ColliderFields(sphere, base).Field("radius", &SphereCollider::radius_);
  auto capsule = TypeRegistry::Register<CapsuleCollider>("CapsuleCollider").Priority(order::kCollider);
  ColliderFields(capsule, base)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
  auto mesh = TypeRegistry::Register<MeshCollider>("MeshCollider").Priority(order::kCollider);
  ColliderFields(mesh, base).Field("mesh", &MeshCollider::mesh_);
}

}  // namespace engine
