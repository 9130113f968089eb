#include "game/gameplay/tutorial/GalleryTutorial.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "game/gameplay/tutorial/TutorialObj_Observer.h"

namespace game {

void GalleryTutorial::Reflect(engine::TypeBuilder<GalleryTutorial>& b) {
  b.Field("ObjectsRemaining", &GalleryTutorial::ObjectsRemaining);
}

void GalleryTutorial::OnCreate() { TutorialFinished = false; }

// A gallery human's pixie is one more target of the gallery: the figure raises
// the event in its knock-down step, so the pixie is listed at the same moment it
// was when the figure added the observer itself.
void GalleryTutorial::OnEnable() {
  auto list = [h = engine::Handle<GalleryTutorial>(this)](engine::GameObject* go) {
    GalleryTutorial* g = h.get();
    if (g && go) go->AddComponent<TutorialObj_Observer>()->AddSelfToList(g);
  };
  releasedToken_ = CharacterBehavior::OnTutorialPixieReleased->Subscribe(list);
}

void GalleryTutorial::OnDisable() { CharacterBehavior::OnTutorialPixieReleased->Unsubscribe(releasedToken_); }

void GalleryTutorial::RegisterObserver(TutorialObj_Observer* obs) {
  if (!obs) return;
  // Authored entries may already hold a target that registers itself later, so the list is
  // searched before adding.
  for (auto& h : ObjectsRemaining)
    if (h.get() == obs) return;
  ObjectsRemaining.emplace_back(obs);
}

void GalleryTutorial::DeregisterObserver(TutorialObj_Observer* obs) {
  std::erase_if(ObjectsRemaining, [obs](const engine::Handle<TutorialObj_Observer>& h) { return h.get() == obs; });
}

}  // namespace game
