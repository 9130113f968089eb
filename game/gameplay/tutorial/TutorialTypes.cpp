#include "game/gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/tutorial/GalleryTutorial.h"
#include "game/gameplay/tutorial/TutorialCardMenu.h"
#include "game/gameplay/tutorial/TutorialObj_Observer.h"

namespace game {

void RegisterTutorialTypes() {
  engine::TypeList list;
  list.Add<TutorialCardMenu>("TutorialCardMenu", order::kTutorialCardMenu);
  list.Add<GalleryTutorial>("GalleryTutorial", order::kDefault);
  list.Add<TutorialObj_Observer>("TutorialObj_Observer", order::kDefault);
}

}  // namespace game
