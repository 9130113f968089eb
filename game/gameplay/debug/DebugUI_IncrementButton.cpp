/*
 * Applies one signed step to one quantity of the game state, by hovering with Action pressed or by
 * a direct Click. Click finds either a physics material or a plain number behind the quantity,
 * changes it in place and then rewrites the text from the stored value. The pointer handlers run
 * the base class first, which supplies the controls.
 */
#include "game/gameplay/debug/DebugUI_IncrementButton.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/debug/TuningTargets.h"

namespace game {

using T = CurrentlyEditingDebugType;

void DebugUI_IncrementButton::Reflect(engine::TypeBuilder<DebugUI_IncrementButton>& t) {
  t.Base<UIShotDisabler>()
      .Field("INCREMENTATION_TYPE", &DebugUI_IncrementButton::INCREMENTATION_TYPE)
      .Field("EDITING_TARGET", &DebugUI_IncrementButton::EDITING_TARGET)
      .Field("EditingTargetTextValue", &DebugUI_IncrementButton::EditingTargetTextValue)
      .Method("Click", &DebugUI_IncrementButton::Click);
}

void DebugUI_IncrementButton::OnCreate() {
  UIShotDisabler::OnCreate();
  ShowValue();
}

void DebugUI_IncrementButton::ShowValue() {
  DataStorage* ds = DataStorage::instance.get().get();
  engine::ui::Text* text = EditingTargetTextValue.get();
  if (ds && text) text->text = tuning::Format(tuning::Shown(*ds, EDITING_TARGET));
}

void DebugUI_IncrementButton::OnUpdate() {
  // Only the ball speed is polled. The other texts are rewritten at creation and on this button's
  // own click, so a change made elsewhere does not appear in them until then.
  if (EDITING_TARGET == T::Ball_Velocity) ShowValue();
}

void DebugUI_IncrementButton::OnPointerEnter() { UIShotDisabler::OnPointerEnter(); }
void DebugUI_IncrementButton::OnPointerExit() { UIShotDisabler::OnPointerExit(); }

void DebugUI_IncrementButton::OnPointerStay() {
  UIShotDisabler::OnPointerStay();
  Controls* c = controls();
  if (!c || c->GetButtonState(ZelkButton::Action) != ButtonState::Pressed) return;
  UsePress();
  Click();
}

void DebugUI_IncrementButton::Click() {
  DataStorage* ds = DataStorage::instance.get().get();
  if (!ds) return;
  // The enumerators are -1 and 1, so the cast gives the sign: DECREMENT on a bounciness of 0.5
  // asks for 0.4.
  const float s = static_cast<float>(static_cast<int>(INCREMENTATION_TYPE));
  const T t = EDITING_TARGET;
  // The material is tried first; the ball speed and the masses are plain numbers reached through
  // ValueOf.
  if (engine::PhysicMaterial* m = tuning::MaterialOf(*ds, t)) {
    // The button moves the dynamic friction only; the D-pad menu moves both.
    if (tuning::IsFriction(t))
      m->SetDynamicFriction(m->dynamicFriction() + s * INCREMENTATION_AMOUNT);
    else
      m->SetBounciness(m->bounciness() + s * INCREMENTATION_AMOUNT);
  } else if (float* v = tuning::ValueOf(*ds, t)) {
    *v += s * (tuning::IsMass(t) ? kMassStep : INCREMENTATION_AMOUNT);
  }
  // Comes after the write, so the text shows what was stored and not what was asked for.
  ShowValue();
  if (tuning::IsMass(t)) ds->massUpdated = true;
}

}  // namespace game
