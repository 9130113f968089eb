/*
 * Fills the button rows for the inherited per-frame step, which resets the button table just
 * before and writes the D-pad rows right after.
 */
#include "game/core/input/QuestControls.h"

#include "engine/core/TypeRegistry.h"

namespace game {

using engine::xr::OculusButton;

void QuestControls::FillButtonRows() {
  SetButtonMaskButtons(triggerButtons, OculusButton::PrimaryIndexTrigger);
  SetButtonMaskButtons(bumperButtons, OculusButton::PrimaryHandTrigger);
  SetButtonMaskButtons(velocityButtons, OculusButton::Two);
  SetButtonMaskButtons(menuButtons, OculusButton::One);
  // The base also reads this click as its touch and swipe gate.
  SetButtonMaskButtons(touchpadButtons, OculusButton::SecondaryThumbstick);
}

void QuestControls::SetButtonMaskButtons(const std::vector<ZelkButton>& buttonNames, uint32_t id) {
  auto kit = Kit();
  // In a press's first frame held and down are both true; WriteRow writes Held first, then
  // Pressed.
  WriteRow(buttonNames, kit.Get(id), kit.GetDown(id), kit.GetUp(id));
}

void QuestControls::Reflect(engine::TypeBuilder<QuestControls>& t) { t.Base<OculusTouchControls>(); }

}  // namespace game
