#pragma once
// A gallery target's link to the GalleryTutorial that lists it: it registers
// before its first frame and leaves the list when it is destroyed. Figures add
// one at run time to the pixie a gallery human releases, and the gallery
// pixie to the items it drops (EnlistDrop, through IGalleryTarget).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/gameplay/enemies/IGalleryTarget.h"
#include "game/gameplay/tutorial/GalleryTutorial.h"

namespace game {

class TutorialObj_Observer : public engine::Component, public IGalleryTarget {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<TutorialObj_Observer>& t);

  /// The gallery that lists this target; authored, or set by AddSelfToList.
  engine::Handle<GalleryTutorial> tutorialManager;

  /// Registers with tutman, or with the scene's active GalleryTutorial (found
  /// by type) when tutman is null. Safe right after the observer is added at
  /// run time; its own first-frame step registers again, which the list ignores.
  void AddSelfToList(GalleryTutorial* tutman = nullptr);
  /// Leaves the gallery's list when one is set. Safe at any time.
  void RemoveSelfFromList() override;
  /// Gives drop an observer (unless it has one) registered with this observer's
  /// gallery (or, with none set, the scene's). The gallery pixie calls it for its drops.
  void EnlistDrop(engine::GameObject* drop) override;

  /// Registers with tutorialManager when one is set. Derived observers extend it.
  void OnStart() override;
  /// Leaves the list.
  void OnDestroy() override;
};

}  // namespace game
