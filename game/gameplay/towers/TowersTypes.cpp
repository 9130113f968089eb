#include "game/gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/towers/ForceSleepingAgent.h"

namespace game {

void RegisterTowersTypes() {
  engine::TypeList list;
  list.Add<ForceSleepingAgent>("ForceSleepingAgent", order::kDefault);
}

}  // namespace game
