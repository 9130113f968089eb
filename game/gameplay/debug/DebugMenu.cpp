/*
 * Polls the D-pad and turns presses into a new selection or a change to the game's live physics
 * values. Selecting sets an index and the matching quantity together; changing looks up the
 * quantity's material in the game state, or the ball speed, and writes to it directly. The text
 * meshes are rewritten only as part of such a press. Handled presses start a routine that holds
 * canPress false for the debounce time, and the update does nothing until it is true again.
 */
#include "game/gameplay/debug/DebugMenu.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/input/Controls.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/debug/TuningTargets.h"

namespace game {

using T = CurrentlyEditingDebugType;

void DebugMenu::Reflect(engine::TypeBuilder<DebugMenu>& t) {
  t.Field("CURRENT_EDITING_TARGET", &DebugMenu::CURRENT_EDITING_TARGET)
      .Field("CurrentEditingTargetState", &DebugMenu::CurrentEditingTargetState)
      .Field("Title", &DebugMenu::Title)
      .Field("CurrentTargetFriction", &DebugMenu::CurrentTargetFriction)
      .Field("CurrentTargetBounciness", &DebugMenu::CurrentTargetBounciness)
      .Field("CurrentBallVelocity", &DebugMenu::CurrentBallVelocity)
      .Field("debounce", &DebugMenu::debounce)
      .Field("canPress", &DebugMenu::canPress);
}

namespace {
// A text mesh that is not assigned is skipped, so the menu works with any of its four texts left
// out.
void Write(const engine::Handle<engine::render::TextMesh>& mesh, std::string text) {
  if (engine::render::TextMesh* m = mesh.get()) m->text = std::move(text);
}
}  // namespace

void DebugMenu::UpdateTitleText(const std::string& value) { Write(Title, "Current Mode: " + value); }
void DebugMenu::UpdateFrictionText(const std::string& value) {
  Write(CurrentTargetFriction, "Dynamic Friction: " + value);
}
void DebugMenu::UpdateBouncinessText(const std::string& value) {
  Write(CurrentTargetBounciness, "Bounciness: " + value);
}
void DebugMenu::UpdateVelocityText(const std::string& value) { Write(CurrentBallVelocity, "Ball Velocity: " + value); }

void DebugMenu::OnUpdate() {
  // Tested once per frame, so two buttons pressed in the same frame are both handled.
  if (!canPress) return;
  Controls* c = Controls::Instance.get().get();
  DataStorage* ds = DataStorage::instance.get().get();
  if (!c || !ds) return;
  auto pressed = [c](ZelkButton b) { return c->GetButtonState(b) == ButtonState::Pressed; };
  // Index 0 counts as the number of quantities, so down wraps to the last.
  if (pressed(ZelkButton::DPadDown)) {
    Select((CurrentEditingTargetState == 0 ? kEditingTypeCount : CurrentEditingTargetState) - 1);
    StartPause();
  }
  if (pressed(ZelkButton::DPadUp)) {
    // Up from index 10 (Ball_Mass) returns to 0 (Ball_Friction).
    Select(CurrentEditingTargetState == kEditingTypeCount - 1 ? 0 : CurrentEditingTargetState + 1);
    StartPause();
  }
  if (pressed(ZelkButton::DPadLeft)) {
    Change(*ds, -1);
    StartPause();
  }
  if (pressed(ZelkButton::DPadRight)) {
    Change(*ds, +1);
    StartPause();
  }
}

// Change reads only the quantity, while the wrapping reads only the index, so both must be set
// here. Until the first selection they can differ: the first up goes to index 1 whatever quantity
// was authored.
void DebugMenu::Select(int index) {
  CurrentEditingTargetState = index;
  CURRENT_EDITING_TARGET = static_cast<T>(index);
  UpdateTitleText(ToString(CURRENT_EDITING_TARGET));
}

void DebugMenu::Change(DataStorage& ds, int value) {
  const T t = CURRENT_EDITING_TARGET;
  // Quantities without a material give null here and fall through to the ball speed test.
  if (engine::PhysicMaterial* m = tuning::MaterialOf(ds, t)) {
    const float step = static_cast<float>(value) * ADJUST_AMOUNT;
    if (tuning::IsFriction(t)) {
      // Both frictions move by the same 0.1, which keeps the difference between them. Only the
      // dynamic one is shown.
      m->SetDynamicFriction(m->dynamicFriction() + step);
      m->SetStaticFriction(m->staticFriction() + step);
    } else {
      m->SetBounciness(m->bounciness() + step);
    }
    // Both texts are refreshed whichever value changed, because they describe the same material
    // and may still show the previously edited one.
    UpdateBouncinessText(tuning::Format(m->bounciness()));
    UpdateFrictionText(tuning::Format(m->dynamicFriction()));
  } else if (t == T::Ball_Velocity) {
    // The speed moves by a whole 1 a press, not by ADJUST_AMOUNT.
    ds.Ball_Velocity += static_cast<float>(value);
    UpdateVelocityText(tuning::Format(ds.Ball_Velocity));
  }
  // The masses have no D-pad step.
}

void DebugMenu::StartPause() { StartRoutine(Pause()); }

// Runs across frames: the wait hands control back to the game, and canPress turns true only when
// the routine resumes.
engine::Routine DebugMenu::Pause() {
  canPress = false;
  co_await engine::WaitForSeconds(debounce);
  canPress = true;
}

}  // namespace game
