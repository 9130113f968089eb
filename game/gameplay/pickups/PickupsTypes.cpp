/*
 * Registers the Pickup component under its class name, at the default execution order.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/pickups/Pickup.h"

namespace game {

void RegisterPickupsTypes() {
  engine::TypeList list;
  list.Add<Pickup>("Pickup", order::kDefault);
}

}  // namespace game
