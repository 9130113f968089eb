/*
 * Registers the game-state component under a fixed type name, with its place in the execution
 * order.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/core/CoreTypes.h"
#include "game/core/state/DataStorage.h"

namespace game {

void RegisterStateTypes() {
  engine::TypeList list;
  list.Add<DataStorage>("DataStorage", order::kDataStorage);
}

}  // namespace game
