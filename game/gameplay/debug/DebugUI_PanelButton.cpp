/*
 * Finds the panel switcher once, at creation, and asks it to show this button's panel and group
 * when Action is pressed during a hover. The base class handlers run first in the pointer events.
 */
#include "game/gameplay/debug/DebugUI_PanelButton.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/debug/DebugUI_Main.h"

namespace game {

void DebugUI_PanelButton::Reflect(engine::TypeBuilder<DebugUI_PanelButton>& t) {
  t.Base<UIShotDisabler>()
      .Field("TargetUICanvas", &DebugUI_PanelButton::TargetUICanvas)
      .Field("TargetButtonGroup", &DebugUI_PanelButton::TargetButtonGroup);
}

void DebugUI_PanelButton::OnCreate() {
  UIShotDisabler::OnCreate();
  // The button must sit exactly two levels below the switcher's object. A missing parent or
  // grandparent ends in the same null as a missing component, so one warning covers all three
  // cases.
  engine::Transform* parent = transform()->parent();
  engine::Transform* grand = parent ? parent->parent() : nullptr;
  mainManager = grand ? grand->gameObject()->GetComponent<DebugUI_Main>() : nullptr;
  if (!mainManager)
    engine::Log::Warning("DebugUI_PanelButton on \"" + gameObject()->name() +
                         "\": no DebugUI_Main on the parent of its parent; it switches nothing");
}

void DebugUI_PanelButton::OnPointerEnter() { UIShotDisabler::OnPointerEnter(); }
void DebugUI_PanelButton::OnPointerExit() { UIShotDisabler::OnPointerExit(); }

void DebugUI_PanelButton::OnPointerStay() {
  UIShotDisabler::OnPointerStay();
  Controls* c = controls();
  if (!c || c->GetButtonState(ZelkButton::Action) != ButtonState::Pressed) return;
  // The press is used even when no switcher was found.
  UsePress();
  if (DebugUI_Main* m = mainManager.get()) m->EnableCanvasButtons(TargetButtonGroup.get(), TargetUICanvas.get());
}

}  // namespace game
