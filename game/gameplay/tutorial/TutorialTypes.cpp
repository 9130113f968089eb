#include "game/gameplay/GameplayTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/tutorial/TutorialCardMenu.h"

namespace game {

void RegisterTutorialTypes() {
  engine::TypeList list;
  list.Add<TutorialCardMenu>("TutorialCardMenu", order::kTutorialCardMenu);
}

}  // namespace game
