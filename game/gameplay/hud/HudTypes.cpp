#include "game/gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/hud/BallLivesWarningManager.h"
#include "game/gameplay/hud/timer.h"

namespace game {

void RegisterHudTypes() {
  engine::TypeList list;
  list.Add<BallLivesWarningManager>("BallLivesWarningManager", order::kDefault);
  list.Add<timer>("timer", order::kDefault);
}

}  // namespace game
