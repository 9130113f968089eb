/*
 * Adds the tuning and debug components to a type list, under names equal to their class names and
 * all with the default execution order. A new component of this group needs its own Add line here.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/debug/DebugMenu.h"
#include "game/gameplay/debug/DebugUI.h"
#include "game/gameplay/debug/DebugUI_IncrementButton.h"
#include "game/gameplay/debug/DebugUI_Main.h"
#include "game/gameplay/debug/DebugUI_PanelButton.h"
#include "game/gameplay/debug/DevTools.h"

namespace game {

void RegisterDebugGameplayTypes() {
  engine::TypeList list;
  list.Add<DebugMenu>("DebugMenu", order::kDefault);
  list.Add<DebugUI>("DebugUI", order::kDefault);
  list.Add<DebugUI_Main>("DebugUI_Main", order::kDefault);
  list.Add<DebugUI_IncrementButton>("DebugUI_IncrementButton", order::kDefault);
  list.Add<DebugUI_PanelButton>("DebugUI_PanelButton", order::kDefault);
  list.Add<DevTools>("DevTools", order::kDefault);
}

}  // namespace game
