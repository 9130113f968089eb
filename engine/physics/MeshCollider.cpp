/*
 * Adds the mesh to the scene-file fields declared by the base collider.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) { t.Base<Collider>().Field("mesh", &MeshCollider::mesh_); }

}  // namespace engine
