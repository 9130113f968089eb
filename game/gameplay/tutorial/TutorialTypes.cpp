/*
 * Registers the tutorial's component types, each with a name and an execution order.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/tutorial/Character_GalleryTutorial_Observer.h"
#include "game/gameplay/tutorial/GalleryTutorial.h"
#include "game/gameplay/tutorial/TutorialCardMenu.h"
#include "game/gameplay/tutorial/TutorialHealthCounter.h"
#include "game/gameplay/tutorial/TutorialObj_Observer.h"
#include "game/gameplay/tutorial/Tutorial_SkipButton.h"

namespace game {

void RegisterTutorialTypes() {
  engine::TypeList list;
  // The card menu has an order constant of its own; the other types share order::kDefault, so
  // their registration asks for no order among themselves. Code that relies on one of them running
  // before another needs a separate constant here.
  list.Add<TutorialCardMenu>("TutorialCardMenu", order::kTutorialCardMenu);
  list.Add<GalleryTutorial>("GalleryTutorial", order::kDefault);
  list.Add<TutorialObj_Observer>("TutorialObj_Observer", order::kDefault);
  list.Add<Character_GalleryTutorial_Observer>("Character_GalleryTutorial_Observer", order::kDefault);
  list.Add<TutorialHealthCounter>("TutorialHealthCounter", order::kDefault);
  list.Add<Tutorial_SkipButton>("Tutorial_SkipButton", order::kDefault);
}

}  // namespace game
