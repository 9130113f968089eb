/*
 * Enters the tower component types in a type list, each under its own class name and all with the
 * same default order, so the order value alone does not put the undo store ahead of the handler
 * that uses it.
 */
#include "game/gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/towers/ColliderBridge.h"
#include "game/gameplay/towers/ForceSleepingAgent.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "game/gameplay/towers/UndoSystem.h"
#include "game/gameplay/towers/WakeOnCollisionExit.h"

namespace game {

void RegisterTowersTypes() {
  engine::TypeList list;
  list.Add<ForceSleepingAgent>("ForceSleepingAgent", order::kDefault);
  list.Add<ColliderBridge>("ColliderBridge", order::kDefault);
  list.Add<WakeOnCollisionExit>("WakeOnCollisionExit", order::kDefault);
  list.Add<UndoSystem>("UndoSystem", order::kDefault);
  list.Add<NestedTowerHandler>("NestedTowerHandler", order::kDefault);
}

}  // namespace game
