/*
 * Registers the sphere's radius for reflection, on top of what Collider declares.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Base<Collider>()
      .Field("radius", &SphereCollider::radius_);
}

}  // namespace engine
