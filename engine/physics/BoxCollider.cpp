/*
 * Adds the box's size to the shared Collider fields, registered with physics_limits::Extents and
 * kExtentsRule.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsLimits.h"

namespace engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>().Field("size", &BoxCollider::size_, &physics_limits::Extents, physics_limits::kExtentsRule);
}

}  // namespace engine
