/*
 * Registers the three ending components at order::kDefault, which runs after order::kDataStorage,
 * so TeleportWinObserver's per-frame check sees the count already refreshed in that frame.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/ending/EndSmoke.h"
#include "game/gameplay/ending/HelipadZombieCounter.h"
#include "game/gameplay/ending/TeleportWinObserver.h"

namespace game {

void RegisterEndingTypes() {
  engine::TypeList list;
  list.Add<TeleportWinObserver>("TeleportWinObserver", order::kDefault);
  list.Add<HelipadZombieCounter>("HelipadZombieCounter", order::kDefault);
  list.Add<EndSmoke>("EndSmoke", order::kDefault);
}

}  // namespace game
