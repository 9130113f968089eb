/*
 * Registers the two teleport components with the engine's type list under their class names, both
 * at the default execution order.
 */
#include "game/gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/teleport/TrapTeleportHandler.h"

namespace game {

void RegisterTeleportTypes() {
  engine::TypeList list;
  list.Add<TeleportPoint>("TeleportPoint", order::kDefault);
  list.Add<TrapTeleportHandler>("TrapTeleportHandler", order::kDefault);
}

}  // namespace game
