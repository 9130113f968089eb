/*
 * Registers the sphere's radius as a field, held to the extent limit, on top of Collider's own.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsLimits.h"

namespace engine {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>().Field("radius", &SphereCollider::radius_, &physics_limits::Extent, physics_limits::kExtentRule);
}

}  // namespace engine
