#include "game/core/input/UIShotDisabler.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace game {

engine::Static<bool> UIShotDisabler::UI_BallShot_Override{false};
engine::Static<int> UIShotDisabler::pressUsedFrame_{-1};

// A frame stamp rather than a flag: nobody has to clear it, and a button that
// destroys itself with the press still leaves it set for the rest of the frame.
void UIShotDisabler::UsePress() { pressUsedFrame_ = engine::Time::FrameCount(); }
bool UIShotDisabler::PressUsedThisFrame() { return pressUsedFrame_.get() == engine::Time::FrameCount(); }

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

void UIShotDisabler::Reflect(engine::TypeBuilder<UIShotDisabler>& t) { t.Base<PointerIOBJ>(); }

}  // namespace game
