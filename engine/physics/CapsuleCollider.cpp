/*
 * Adds the capsule's own fields to the shared Collider ones; radius and height are registered with
 * physics_limits::Extent and kExtentRule, direction with neither.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsLimits.h"

namespace engine {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Base<Collider>()
      .Field("radius", &CapsuleCollider::radius_, &physics_limits::Extent, physics_limits::kExtentRule)
      .Field("height", &CapsuleCollider::height_, &physics_limits::Extent, physics_limits::kExtentRule)
      .Field("direction", &CapsuleCollider::direction_);
}

}  // namespace engine
