/*
 * Registers the component types of the towers, from the sleeping agents and block helpers to the
 * undo store, the handlers and the reset canvas with its button. Each type is paired with a name
 * string and an execution order.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/towers/BlockTowerHandler.h"
#include "game/gameplay/towers/ColliderBridge.h"
#include "game/gameplay/towers/ForceSleepingAgent.h"
#include "game/gameplay/towers/NestedObjectHandler.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "game/gameplay/towers/ResetUI_ConfirmButton.h"
#include "game/gameplay/towers/ResetUI_Main.h"
#include "game/gameplay/towers/UndoSystem.h"
#include "game/gameplay/towers/WakeOnCollisionExit.h"

namespace game {

// Every type has the same order value, so that value ranks none of them ahead of another; a
// component that must update before its neighbours needs a different one here.
void RegisterTowersTypes() {
  engine::TypeList list;
  list.Add<ForceSleepingAgent>("ForceSleepingAgent", order::kDefault);
  list.Add<ColliderBridge>("ColliderBridge", order::kDefault);
  list.Add<WakeOnCollisionExit>("WakeOnCollisionExit", order::kDefault);
  list.Add<UndoSystem>("UndoSystem", order::kDefault);
  list.Add<NestedTowerHandler>("NestedTowerHandler", order::kDefault);
  list.Add<BlockTowerHandler>("BlockTowerHandler", order::kDefault);
  list.Add<NestedObjectHandler>("NestedObjectHandler", order::kDefault);
  list.Add<ResetUI_Main>("ResetUI_Main", order::kDefault);
  list.Add<ResetUI_ConfirmButton>("ResetUI_ConfirmButton", order::kDefault);
}

}  // namespace game
