/*
 * Lists the scene-file fields of a skinned mesh on top of Renderer's, with sharedMesh stored under
 * the key "mesh".
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/TypeRegistry.h"

namespace engine::render {

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.Base<Renderer>()
      .Field("mesh", &SkinnedMeshRenderer::sharedMesh)
      .Field("bones", &SkinnedMeshRenderer::bones)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone);
}

}  // namespace engine::render
