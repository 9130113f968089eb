/*
 * Turns a press of Action on a hovered button into a confirm or a deny. OnPointerStay polls the
 * button state each time it runs, and only a Confirm press goes on to the canvas's tower handler;
 * the enter and exit overrides just forward to the base. Without a canvas the press is not used up
 * and the button stays.
 */
#include "game/gameplay/towers/ResetUI_ConfirmButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "game/gameplay/towers/ResetUI_Main.h"

namespace game {

void ResetUI_ConfirmButton::Reflect(engine::TypeBuilder<ResetUI_ConfirmButton>& t) {
  t.Base<UIShotDisabler>()
      .Field("mainUIManager", &ResetUI_ConfirmButton::mainUIManager)
      .Field("ButtonType", &ResetUI_ConfirmButton::ButtonType);
}

void ResetUI_ConfirmButton::OnPointerEnter() { UIShotDisabler::OnPointerEnter(); }
void ResetUI_ConfirmButton::OnPointerExit() { UIShotDisabler::OnPointerExit(); }

// One flag serves both messages, so a button logs at most one warning in its life, whichever comes
// first.
void ResetUI_ConfirmButton::Warn(const std::string& what) {
  if (!warned_) engine::Log::Warning("ResetUI_ConfirmButton on \"" + gameObject()->name() + "\": " + what);
  warned_ = true;
}

void ResetUI_ConfirmButton::OnPointerStay() {
  UIShotDisabler::OnPointerStay();
  // The live back end, read now: the one cached at creation may have gone.
  Controls* c = Controls::Live();
  if (!c || c->GetButtonState(ZelkButton::Action) != ButtonState::Pressed) return;
  ResetUI_Main* canvas = mainUIManager.get();
  if (!canvas) {
    Warn("no mainUIManager; the press does nothing");
    return;
  }
  UsePress();
  if (ButtonType == ConfirmDeny::Confirm) {
    if (NestedTowerHandler* handler = canvas->TowerHandler.get())
      handler->DelayReset();
    else
      Warn("the canvas has no TowerHandler; no reset");
  }
  // Ends the hover by hand while the canvas still exists, before the next line removes it.
  UIShotDisabler::OnPointerExit();
  engine::Destroy(canvas->gameObject());
}

}  // namespace game
