/*
 * Ends the gallery when Action reads Pressed while the pointer stays on the button. The finished
 * flag is static, so no GalleryTutorial instance has to be found.
 */
#include "game/gameplay/tutorial/Tutorial_SkipButton.h"

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/tutorial/GalleryTutorial.h"

namespace game {

void Tutorial_SkipButton::Reflect(engine::TypeBuilder<Tutorial_SkipButton>& t) { t.Base<UIShotDisabler>(); }

void Tutorial_SkipButton::OnPointerStay() {
  UIShotDisabler::OnPointerStay();
  Controls* c = controls();
  if (c && c->GetButtonState(ZelkButton::Action) == ButtonState::Pressed) GalleryTutorial::TutorialFinished = true;
}

}  // namespace game
