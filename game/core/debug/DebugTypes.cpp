#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/core/CoreTypes.h"
#include "game/core/debug/ConsoleError.h"
#include "game/core/debug/TempFPSDisplay.h"

namespace game {

void RegisterDebugTypes() {
  engine::TypeList list;
  list.Add<ConsoleError>("ConsoleError", order::kDefault);
  list.Add<TempFPSDisplay>("TempFPSDisplay", order::kDefault);
}

}  // namespace game
