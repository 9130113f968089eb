/*
 * Ties each physics component class to the name it is registered under and to its place in the
 * execution order, where Rigidbody has a value of its own and the four collider types share one.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/ExecutionOrder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
  TypeList list;
  list.Add<Rigidbody>("Rigidbody", order::kRigidbody);
  list.Add<BoxCollider>("BoxCollider", order::kCollider);
  list.Add<SphereCollider>("SphereCollider", order::kCollider);
  list.Add<CapsuleCollider>("CapsuleCollider", order::kCollider);
  list.Add<MeshCollider>("MeshCollider", order::kCollider);
}

}  // namespace engine
