#pragma once
// Base of pointer buttons: while one is hovered, UI_BallShot_Override is set
// and the ball launcher does not fire, so that a click on a button is not also
// a shot. Hover calls come from the pointer cast (order::kInputBackEnd).
#include "engine/core/Static.h"
#include "game/core/input/PointerIOBJ.h"

namespace game {

class UIShotDisabler : public PointerIOBJ {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<UIShotDisabler>& t);

  /// A pointer button is hovered (one flag for all buttons, not a count).
  static engine::Static<bool> UI_BallShot_Override;

  /// A button acted on this frame's Action press, so the launcher, which
  /// decides late in the frame, fires nothing on it, even when the button
  /// destroyed itself (and cleared UI_BallShot_Override) in the meantime.
  /// Called by a button from its hover call; safe in any per-frame call.
  static void UsePress();
  /// UsePress was called in this frame.
  static bool PressUsedThisFrame();

  /// Base enter, then sets the flag.
  void OnPointerEnter() override;
  void OnPointerStay() override;
  /// Base exit, then clears the flag.
  void OnPointerExit() override;
  /// A button destroyed while hovered gets no exit from the pointer; it clears
  /// the flag itself so that the launcher is not blocked for good.
  void OnDestroy() override;

 private:
  /// The frame of the last UsePress; -1 before any.
  static engine::Static<int> pressUsedFrame_;
};

}  // namespace game
