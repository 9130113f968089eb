#include "game/gameplay/GameplayTypes.h"

namespace game {

void RegisterGameplayTypes() {
  RegisterBallsTypes();
  RegisterEndingTypes();
  RegisterFiguresTypes();
  RegisterHudTypes();
  RegisterTeleportTypes();
  RegisterTutorialTypes();
}

}  // namespace game
