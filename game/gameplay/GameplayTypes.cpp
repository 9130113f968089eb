/*
 * Runs the registration function of each gameplay folder in turn; a new folder's types stay
 * unregistered until its call is added here.
 */
#include "game/gameplay/GameplayTypes.h"

namespace game {

void RegisterGameplayTypes() {
  RegisterAiTypes();
  RegisterBallsTypes();
  RegisterDebugGameplayTypes();
  RegisterEndingTypes();
  RegisterEnemiesTypes();
  RegisterFiguresTypes();
  RegisterHudTypes();
  RegisterKeysTypes();
  RegisterPickupsTypes();
  RegisterPropsTypes();
  RegisterTeleportTypes();
  RegisterTowersTypes();
  RegisterTutorialTypes();
}

}  // namespace game
