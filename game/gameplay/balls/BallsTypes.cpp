/*
 * Registers the ball components with the type registry, each under a string equal to its class
 * name and with the same default execution order.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallFactory.h"
#include "game/gameplay/balls/BallLauncher.h"
#include "game/gameplay/balls/BallMovementStopper.h"
#include "game/gameplay/balls/BallRemover.h"
#include "game/gameplay/balls/DraggableObject.h"
#include "game/gameplay/balls/MoveDownards.h"
#include "game/gameplay/balls/VelocityParticle.h"
#include "game/gameplay/balls/VelocityRadialUI.h"

namespace game {

void RegisterBallsTypes() {
  engine::TypeList list;
  list.Add<Ball>("Ball", order::kDefault);
  list.Add<BallFactory>("BallFactory", order::kDefault);
  // The launcher needs no later order of its own: it decides its shot in OnLateUpdate, which runs
  // after the per-frame step of the others.
  list.Add<BallLauncher>("BallLauncher", order::kDefault);
  list.Add<BallRemover>("BallRemover", order::kDefault);
  list.Add<BallMovementStopper>("BallMovementStopper", order::kDefault);
  list.Add<MoveDownards>("MoveDownards", order::kDefault);
  list.Add<DraggableObject>("DraggableObject", order::kDefault);
  list.Add<VelocityParticle>("VelocityParticle", order::kDefault);
  list.Add<VelocityRadialUI>("VelocityRadialUI", order::kDefault);
}

}  // namespace game
