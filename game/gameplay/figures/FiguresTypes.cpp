/*
 * Registers CharacterBehavior under its class name, at the default order that its header relies
 * on.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/figures/CharacterBehavior.h"

namespace game {

void RegisterFiguresTypes() {
  engine::TypeList list;
  list.Add<CharacterBehavior>("CharacterBehavior", order::kDefault);
}

}  // namespace game
