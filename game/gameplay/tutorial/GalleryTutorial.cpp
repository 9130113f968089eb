#include "game/gameplay/tutorial/GalleryTutorial.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "game/gameplay/tutorial/TutorialObj_Observer.h"

namespace game {

void GalleryTutorial::Reflect(engine::TypeBuilder<GalleryTutorial>& b) {
  b.Field("ObjectsRemaining", &GalleryTutorial::ObjectsRemaining);
}

void GalleryTutorial::OnCreate() { TutorialFinished = false; }

void GalleryTutorial::RegisterObserver(TutorialObj_Observer* obs) {
  if (!obs) return;
  for (auto& h : ObjectsRemaining)
    if (h.get() == obs) return;
  ObjectsRemaining.emplace_back(obs);
}

void GalleryTutorial::DeregisterObserver(TutorialObj_Observer* obs) {
  std::erase_if(ObjectsRemaining, [obs](const engine::Handle<TutorialObj_Observer>& h) { return h.get() == obs; });
}

}  // namespace game
