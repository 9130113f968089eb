#pragma once
// The shooting gallery's list of targets. For now only the list and its
// registration, which the figures use for the pixie a gallery human releases.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class TutorialObj_Observer;

class GalleryTutorial : public engine::Component {
 public:
  /// The gallery's targets (bookkeeping only; the gallery has no completion rule).
  std::vector<engine::Handle<TutorialObj_Observer>> ObjectsRemaining;

  /// Adds obs unless it is listed already. Safe at any time.
  void RegisterObserver(TutorialObj_Observer* obs);
  /// Removes obs if it is listed.
  void DeregisterObserver(TutorialObj_Observer* obs);

  static void Reflect(engine::TypeBuilder<GalleryTutorial>& b);
};

}  // namespace game
