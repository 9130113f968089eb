/*
 * Registers the components that show a canvas on a mesh and the followers that stand on it, all at
 * the default order. The compute kernel is no component, so it has its own registration call.
 */
#include "game/meshui/MeshuiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/meshui/PlyxCanvas.h"
#include "game/meshui/PlyxMesh.h"
#include "game/meshui/PlyxMimeTransform.h"
#include "game/meshui/PlyxMimeTransformUpdater.h"
#include "game/meshui/UVToBarycentricKernel.h"

namespace game {

void RegisterMeshuiTypes() {
  engine::TypeList list;
  list.Add<PlyxMesh>("PlyxMesh", order::kDefault);
  list.Add<PlyxCanvas>("PlyxCanvas", order::kDefault);
  list.Add<PlyxMimeTransform>("PlyxMimeTransform", order::kDefault);
  list.Add<PlyxMimeTransformUpdater>("PlyxMimeTransformUpdater", order::kDefault);
  RegisterUVToBarycentricKernel();
}

}  // namespace game
