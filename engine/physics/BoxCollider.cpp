/*
 * Registers the box's size field in addition to the Collider base's fields.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Base<Collider>()
      .Field("size", &BoxCollider::size_);
}

}  // namespace engine
