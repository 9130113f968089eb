#include "game/gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/ending/TeleportWinObserver.h"

namespace game {

void RegisterEndingTypes() {
  engine::TypeList list;
  list.Add<TeleportWinObserver>("TeleportWinObserver", order::kDefault);
}

}  // namespace game
