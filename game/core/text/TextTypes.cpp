/*
 * Registers the table and the component that reads it, the table with an execution order of its
 * own.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/core/CoreTypes.h"
#include "game/core/text/DataStrings.h"
#include "game/core/text/ExternalText.h"

namespace game {

void RegisterTextTypes() {
  engine::TypeList list;
  list.Add<DataStrings>("DataStrings", order::kDataStrings);
  list.Add<ExternalText>("ExternalText", order::kDefault);
}

}  // namespace game
