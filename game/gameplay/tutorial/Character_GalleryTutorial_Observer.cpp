/*
 * Polls the figure's knocked-down flag once a frame and reacts to it a single time. OnStart takes
 * the figure before the base class runs its own start, and OnUpdate does nothing while there is no
 * figure or it still stands.
 */
#include "game/gameplay/tutorial/Character_GalleryTutorial_Observer.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/gameplay/figures/CharacterBehavior.h"

namespace game {

void Character_GalleryTutorial_Observer::Reflect(engine::TypeBuilder<Character_GalleryTutorial_Observer>& t) {
  t.Base<TutorialObj_Observer>()
      .Field("CheckmarkObj", &Character_GalleryTutorial_Observer::CheckmarkObj)
      .Field("HasManagedSelf", &Character_GalleryTutorial_Observer::HasManagedSelf);
}

void Character_GalleryTutorial_Observer::OnStart() {
  charBehavior = GetComponent<CharacterBehavior>();
  TutorialObj_Observer::OnStart();
}

void Character_GalleryTutorial_Observer::OnUpdate() {
  const CharacterBehavior* figure = charBehavior.get();
  if (!figure || !figure->m_knockedDown || HasManagedSelf) return;
  // Set before the steps below, so a further update cannot repeat them. The flag is also a scene
  // field: a target loaded with it true never reacts.
  HasManagedSelf = true;
  RemoveSelfFromList();
  engine::GameObject* mark = CheckmarkObj.get();
  auto* anim = mark ? mark->GetComponent<engine::anim::Animator>() : nullptr;
  if (anim)
    anim->SetTrigger("Play");
  else
    engine::Log::Warning("Character_GalleryTutorial_Observer on \"" + gameObject()->name() +
                         "\": no checkmark animator to play");
  engine::Destroy(this);
}

}  // namespace game
