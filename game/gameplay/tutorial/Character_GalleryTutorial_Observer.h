#pragma once
// A gallery figure's target: registers like every gallery target and, the
// first time its figure is knocked down, leaves the list, plays its checkmark
// ("Play" on CheckmarkObj's animator) and removes itself; the figure stays.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/gameplay/tutorial/TutorialObj_Observer.h"

namespace game {

class CharacterBehavior;

class Character_GalleryTutorial_Observer : public TutorialObj_Observer {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<Character_GalleryTutorial_Observer>& t);

  /// The figure on the same object, taken before the first frame.
  engine::Handle<CharacterBehavior> charBehavior;
  /// The checkmark shown on the knock-down (an object with an animator
  /// whose trigger "Play" shows it); authored.
  engine::Handle<engine::GameObject> CheckmarkObj;
  /// The knock-down has been handled (it is handled once).
  bool HasManagedSelf = false;

  /// Takes the figure, then registers as every gallery target does.
  void OnStart() override;
  /// Watches the figure's m_knockedDown (set in its late step, so seen a frame later).
  void OnUpdate() override;
};

}  // namespace game
