#include "game/gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/towers/ColliderBridge.h"
#include "game/gameplay/towers/ForceSleepingAgent.h"
#include "game/gameplay/towers/WakeOnCollisionExit.h"

namespace game {

void RegisterTowersTypes() {
  engine::TypeList list;
  list.Add<ForceSleepingAgent>("ForceSleepingAgent", order::kDefault);
  list.Add<ColliderBridge>("ColliderBridge", order::kDefault);
  list.Add<WakeOnCollisionExit>("WakeOnCollisionExit", order::kDefault);
}

}  // namespace game
