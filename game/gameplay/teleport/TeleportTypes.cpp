/*
 * Adds the five teleport component types to one type list, each under its class name and with the
 * same default order value. The names are plain strings, so renaming a class does not change the
 * name it is registered under.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/teleport/TeleportData.h"
#include "game/gameplay/teleport/TeleportManager.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/teleport/TeleporterManagement.h"
#include "game/gameplay/teleport/TrapTeleportHandler.h"

namespace game {

void RegisterTeleportTypes() {
  engine::TypeList list;
  list.Add<TeleportPoint>("TeleportPoint", order::kDefault);
  list.Add<TrapTeleportHandler>("TrapTeleportHandler", order::kDefault);
  list.Add<TeleportManager>("TeleportManager", order::kDefault);
  list.Add<TeleporterManagement>("TeleporterManagement", order::kDefault);
  list.Add<TeleportData>("TeleportData", order::kDefault);
}

}  // namespace game
