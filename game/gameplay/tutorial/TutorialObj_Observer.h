#pragma once
// A gallery target's link to the GalleryTutorial that lists it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/gameplay/tutorial/GalleryTutorial.h"

namespace game {

class TutorialObj_Observer : public engine::Component {
 public:
  /// The gallery that lists this target; authored, or set by AddSelfToList.
  engine::Handle<GalleryTutorial> tutorialManager;

  /// Registers with tutman, or with the scene's GalleryTutorial (found by type)
  /// when tutman is null. Safe right after the observer is added at run time.
  void AddSelfToList(GalleryTutorial* tutman = nullptr);
  /// Leaves the gallery's list when one is set.
  void RemoveSelfFromList();

  /// Registers with tutorialManager when one is set (a repeat is ignored by the list).
  void OnStart() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<TutorialObj_Observer>& t);
};

}  // namespace game
