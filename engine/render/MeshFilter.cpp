/*
 * Registers the filter's shared mesh under the scene-file field "mesh".
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/TypeRegistry.h"

namespace engine::render {

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::sharedMesh); }

}  // namespace engine::render
