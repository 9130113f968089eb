#include "game/gameplay/GameplayTypes.h"

namespace game {

void RegisterGameplayTypes() {
  RegisterBallsTypes();
  RegisterEndingTypes();
  RegisterEnemiesTypes();
  RegisterFiguresTypes();
  RegisterHudTypes();
  RegisterPickupsTypes();
  RegisterTeleportTypes();
  RegisterTowersTypes();
  RegisterTutorialTypes();
}

}  // namespace game
