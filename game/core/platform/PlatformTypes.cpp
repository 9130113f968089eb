/*
 * Registers the two platform components by type name, each with its execution order; CameraManager
 * has one of its own.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/core/CoreTypes.h"
#include "game/core/platform/CameraManager.h"
#include "game/core/platform/PlatformManager.h"

namespace game {

void RegisterPlatformTypes() {
  engine::TypeList list;
  list.Add<PlatformManager>("PlatformManager", order::kDefault);
  list.Add<CameraManager>("CameraManager", order::kCameraManager);
}

}  // namespace game
