#pragma once
// The gallery's skip button: a pointer button (hovering it blocks the
// launcher, as every UIShotDisabler does); Action while it is hovered ends the
// gallery, and the opening then moves on to its cutscene.
#include "game/core/input/UIShotDisabler.h"

namespace game {

class Tutorial_SkipButton : public UIShotDisabler {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<Tutorial_SkipButton>& t);

  /// Base stay, then Action Pressed sets GalleryTutorial::TutorialFinished.
  /// Runs inside the back end's pointer cast (order::kInputBackEnd).
  void OnPointerStay() override;
};

}  // namespace game
