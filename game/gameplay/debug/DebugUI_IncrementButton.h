#pragma once
// A pointer button of the tuning panel: Action while it is hovered raises or
// lowers one quantity by a step (0.1; the masses 0.010000001) and its text
// shows the value. A mass change asks the tower handler to hand the block
// mass to every section in its next frame (DataStorage::massUpdated).
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/core/input/UIShotDisabler.h"
#include "game/gameplay/debug/CurrentlyEditingDebugType.h"

namespace game {

class DebugUI_IncrementButton : public UIShotDisabler {
 public:
  enum class Incrementation : int { DECREMENT = -1, INCREMENT = 1 };

  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<DebugUI_IncrementButton>& t);

  /// The step of the materials and the ball speed.
  static constexpr float INCREMENTATION_AMOUNT = 0.1f;
  /// The step of the masses: the single-precision product 0.1 x 0.1.
  static constexpr float kMassStep = INCREMENTATION_AMOUNT * INCREMENTATION_AMOUNT;

  Incrementation INCREMENTATION_TYPE = Incrementation::INCREMENT;
  CurrentlyEditingDebugType EDITING_TARGET = CurrentlyEditingDebugType::Ball_Friction;
  /// Shows the quantity's value; authored.
  engine::Handle<engine::ui::Text> EditingTargetTextValue;

  /// The button's click: the step, the text, and for a mass the hand-over
  /// flag. Nothing without a game state. Safe in any per-frame call.
  void Click();

  /// The base creation, then the text shows the current value.
  void OnCreate() override;
  /// The ball speed's text follows the rig's speed step.
  void OnUpdate() override;
  void OnPointerEnter() override;
  /// The base stay; Action Pressed clicks and uses the press.
  void OnPointerStay() override;
  void OnPointerExit() override;

 private:
  void ShowValue();
};

}  // namespace game

template <>
struct engine::EnumNames<game::DebugUI_IncrementButton::Incrementation> {
  static constexpr std::pair<const char*, game::DebugUI_IncrementButton::Incrementation> kNames[] = {
      {"DECREMENT", game::DebugUI_IncrementButton::Incrementation::DECREMENT},
      {"INCREMENT", game::DebugUI_IncrementButton::Incrementation::INCREMENT}};
};
