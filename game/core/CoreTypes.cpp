/*
 * Registers the core's component types by calling one function per folder, starting with input.
 */
#include "game/core/CoreTypes.h"

namespace game {

void RegisterCoreTypes() {
  RegisterInputTypes();
  RegisterStateTypes();
  RegisterAudioTypes();
  RegisterEffectsTypes();
  RegisterPlatformTypes();
  RegisterPlayerTypes();
  RegisterBootTypes();
  RegisterTextTypes();
  RegisterDebugTypes();
}

}  // namespace game
