/*
 * Registers the player rig's component type with the engine under its name and execution order.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/core/CoreTypes.h"
#include "game/core/player/PlayerController.h"

namespace game {

void RegisterPlayerTypes() {
  engine::TypeList list;
  list.Add<PlayerController>("PlayerController", order::kPlayerController);
}

}  // namespace game
