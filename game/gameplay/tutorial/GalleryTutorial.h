#pragma once
// The shooting gallery shown at the start point while the opening runs: the
// list of its targets and the flag that ends it. The list is bookkeeping
// only (the gallery has no completion rule of its own); the opening waits on
// TutorialFinished, which the skip button or the opening itself sets. Its
// first two children hold the targets and the gallery's displays; they stay
// inactive until the opening shows the gallery.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "game/core/player/ShootingGallery.h"
#include "game/core/state/LevelGates.h"

namespace game {

class TutorialObj_Observer;

class GalleryTutorial : public ShootingGallery {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<GalleryTutorial>& b);

  /// The gallery's targets; authored (possibly empty), then kept by the observers.
  std::vector<engine::Handle<TutorialObj_Observer>> ObjectsRemaining;
  /// The gallery has ended; false when the gallery is created. Set by the skip
  /// button and by the opening; read by the opening once a frame.
  static inline engine::Static<bool>& TutorialFinished =
      LevelGates::TutorialFinished;  // declared in core (LevelGates.h)

  /// Adds obs unless it is listed already. Safe at any time.
  void RegisterObserver(TutorialObj_Observer* obs);
  /// Removes obs if it is listed. Safe at any time.
  void DeregisterObserver(TutorialObj_Observer* obs);

  /// Clears TutorialFinished: a new gallery has not ended yet.
  void OnCreate() override;
  /// Lists the pixies the gallery's humans release while the gallery is enabled
  /// (CharacterBehavior::OnTutorialPixieReleased).
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken releasedToken_ = 0;
};

}  // namespace game
