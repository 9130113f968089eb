/*
 * Takes over the base renderer's fields and adds none itself.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/TypeRegistry.h"

namespace engine::render {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) { t.Base<Renderer>(); }

}  // namespace engine::render
