/*
 * Ties an object's place in a gallery's list to its lifetime: it joins at start or on demand and
 * leaves on destruction. The handle tutorialManager decides which gallery both calls go to, and
 * while it is empty they do nothing.
 */
#include "game/gameplay/tutorial/TutorialObj_Observer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void TutorialObj_Observer::Reflect(engine::TypeBuilder<TutorialObj_Observer>& t) {
  t.Field("tutorialManager", &TutorialObj_Observer::tutorialManager);
}

void TutorialObj_Observer::AddSelfToList(GalleryTutorial* tutman) {
  // The search can come back empty as well; the handle is then stored empty, and OnStart and
  // OnDestroy skip the gallery.
  if (!tutman) tutman = engine::FindObjectOfType<GalleryTutorial>();
  tutorialManager = tutman;
  if (tutman) tutman->RegisterObserver(this);
}

void TutorialObj_Observer::RemoveSelfFromList() {
  if (GalleryTutorial* g = tutorialManager.get()) g->DeregisterObserver(this);
}

void TutorialObj_Observer::EnlistDrop(engine::GameObject* drop) {
  auto* obs = drop->GetComponent<TutorialObj_Observer>();
  if (!obs) obs = drop->AddComponent<TutorialObj_Observer>();
  obs->AddSelfToList(tutorialManager.get());
}

void TutorialObj_Observer::OnStart() {
  if (GalleryTutorial* g = tutorialManager.get()) g->RegisterObserver(this);
}

void TutorialObj_Observer::OnDestroy() { RemoveSelfFromList(); }

}  // namespace game
