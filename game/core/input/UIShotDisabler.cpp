/*
 * Ties one shared shot-blocking flag to the hover enter and exit of pointer buttons.
 */
#include "game/core/input/UIShotDisabler.h"

#include "engine/core/TypeRegistry.h"

namespace game {

engine::Static<bool> UIShotDisabler::UI_BallShot_Override{false};

void UIShotDisabler::OnPointerEnter() {
  PointerIOBJ::OnPointerEnter();
  UI_BallShot_Override = true;
}

void UIShotDisabler::OnPointerStay() { PointerIOBJ::OnPointerStay(); }

void UIShotDisabler::OnPointerExit() {
  PointerIOBJ::OnPointerExit();
  UI_BallShot_Override = false;
}

void UIShotDisabler::OnDestroy() {
  // Guarded because the flag is shared: destroying an unhovered button must not clear it for one
  // still hovered.
  if (currentlyActive) UI_BallShot_Override = false;
}

void UIShotDisabler::Reflect(engine::TypeBuilder<UIShotDisabler>& t) {
  t.Base<PointerIOBJ>();
}

}  // namespace game
