/*
 * Registers the prop components with the engine's type list, each under its own class name and at
 * the default execution order. The shared order value ranks none of them ahead of another, so a
 * prop that must see what others did in the same frame gets that from the callback it overrides,
 * such as OnLateUpdate, and not from its entry here.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/props/AnimatedUVs.h"
#include "game/gameplay/props/AutoRotate.h"
#include "game/gameplay/props/AutoTransforms.h"
#include "game/gameplay/props/BillboardFront.h"
#include "game/gameplay/props/ChangeColorTest.h"
#include "game/gameplay/props/CoinRotation.h"
#include "game/gameplay/props/CurveTransforms.h"
#include "game/gameplay/props/DriftingUVs.h"
#include "game/gameplay/props/Line.h"
#include "game/gameplay/props/ParticleSortingLayer.h"
#include "game/gameplay/props/PositionMatch.h"
#include "game/gameplay/props/PropPosition.h"
#include "game/gameplay/props/RenderOrderFix.h"
#include "game/gameplay/props/RotateAround.h"
#include "game/gameplay/props/SetYRotationWithinRange.h"
#include "game/gameplay/props/SpriteRotator.h"
#include "game/gameplay/props/Wind.h"

namespace game {

void RegisterPropsTypes() {
  engine::TypeList list;
  list.Add<AnimatedUVs>("AnimatedUVs", order::kDefault);
  list.Add<AutoRotate>("AutoRotate", order::kDefault);
  list.Add<AutoTransforms>("AutoTransforms", order::kDefault);
  list.Add<BillboardFront>("BillboardFront", order::kDefault);
  list.Add<ChangeColorTest>("ChangeColorTest", order::kDefault);
  list.Add<CoinRotation>("CoinRotation", order::kDefault);
  list.Add<CurveTransforms>("CurveTransforms", order::kDefault);
  list.Add<DriftingUVs>("DriftingUVs", order::kDefault);
  list.Add<Line>("Line", order::kDefault);
  list.Add<ParticleSortingLayer>("ParticleSortingLayer", order::kDefault);
  // The default order is enough: the follow runs in OnLateUpdate, after the OnUpdate step in which
  // a target with, say, CurveTransforms has moved.
  list.Add<PositionMatch>("PositionMatch", order::kDefault);
  // Overrides no frame callback, so its order value changes nothing during a frame.
  list.Add<PropPosition>("PropPosition", order::kDefault);
  list.Add<RenderOrderFix>("RenderOrderFix", order::kDefault);
  list.Add<RotateAround>("RotateAround", order::kDefault);
  list.Add<SetYRotationWithinRange>("SetYRotationWithinRange", order::kDefault);
  list.Add<SpriteRotator>("SpriteRotator", order::kDefault);
  list.Add<Wind>("Wind", order::kDefault);
}

}  // namespace game
