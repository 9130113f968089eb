/*
 * Adds the eight concrete rendering components to a type list, each under a name written out as a
 * string, and all with the default execution order.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/ExecutionOrder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

using namespace render;

// Renderer itself is not added: it is a base whose fields reach a derived type through
// Base<Renderer>() in that type's Reflect, as in SkinnedMeshRenderer.
void RegisterRenderTypes() {
  TypeList list;
  list.Add<MeshFilter>("MeshFilter", order::kDefault);
  list.Add<MeshRenderer>("MeshRenderer", order::kDefault);
  list.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer", order::kDefault);
  list.Add<Camera>("Camera", order::kDefault);
  list.Add<LineRenderer>("LineRenderer", order::kDefault);
  list.Add<ParticleSystem>("ParticleSystem", order::kDefault);
  list.Add<ParticleSystemRenderer>("ParticleSystemRenderer", order::kDefault);
  list.Add<TextMesh>("TextMesh", order::kDefault);
}

}  // namespace engine
