/*
 * Lists the six HUD components for the engine's type registry, each under a name string that
 * matches its class.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/hud/BallLivesWarningManager.h"
#include "game/gameplay/hud/BallUndoCounter.h"
#include "game/gameplay/hud/LossConditions.h"
#include "game/gameplay/hud/ScoreboardHandler.h"
#include "game/gameplay/hud/TempCoinDisplay.h"
#include "game/gameplay/hud/timer.h"

namespace game {

void RegisterHudTypes() {
  engine::TypeList list;
  // All six share kDefault, so these entries set no order among them; none may count on another
  // having updated earlier in the frame.
  list.Add<BallLivesWarningManager>("BallLivesWarningManager", order::kDefault);
  list.Add<BallUndoCounter>("BallUndoCounter", order::kDefault);
  list.Add<LossConditions>("LossConditions", order::kDefault);
  list.Add<ScoreboardHandler>("ScoreboardHandler", order::kDefault);
  list.Add<TempCoinDisplay>("TempCoinDisplay", order::kDefault);
  list.Add<timer>("timer", order::kDefault);
}

}  // namespace game
