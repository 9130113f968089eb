#include "game/gameplay/tutorial/GalleryTutorial.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/gameplay/tutorial/TutorialObj_Observer.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void TutorialObj_Observer::Reflect(engine::TypeBuilder<TutorialObj_Observer>& t) {
  t.Field("tutorialManager", &TutorialObj_Observer::tutorialManager);
}

void GalleryTutorial::Reflect(engine::TypeBuilder<GalleryTutorial>& b) {
  b.Field("ObjectsRemaining", &GalleryTutorial::ObjectsRemaining);
}

void GalleryTutorial::RegisterObserver(TutorialObj_Observer* obs) {
  if (!obs) return;
  for (auto& h : ObjectsRemaining)
    if (h.get() == obs) return;
  ObjectsRemaining.emplace_back(obs);
}

void GalleryTutorial::DeregisterObserver(TutorialObj_Observer* obs) {
  std::erase_if(ObjectsRemaining, [obs](const engine::Handle<TutorialObj_Observer>& h) { return h.get() == obs; });
}

void TutorialObj_Observer::AddSelfToList(GalleryTutorial* tutman) {
  if (!tutman) tutman = engine::FindObjectOfType<GalleryTutorial>();
  tutorialManager = tutman;
  if (tutman) tutman->RegisterObserver(this);
}

void TutorialObj_Observer::RemoveSelfFromList() {
  if (GalleryTutorial* g = tutorialManager.get()) g->DeregisterObserver(this);
}

void TutorialObj_Observer::OnStart() {
  if (GalleryTutorial* g = tutorialManager.get()) g->RegisterObserver(this);
}

void TutorialObj_Observer::OnDestroy() { RemoveSelfFromList(); }

}  // namespace game
