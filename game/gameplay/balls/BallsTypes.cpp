#include "game/gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/balls/BallLauncher.h"

namespace game {

void RegisterBallsTypes() {
  engine::TypeList list;
  list.Add<BallLauncher>("BallLauncher", order::kDefault);
}

}  // namespace game
