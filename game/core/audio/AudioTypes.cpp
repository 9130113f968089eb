/*
 * Registers the audio folder's one component type, AudioManager, at the game's default priority.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/core/CoreTypes.h"
#include "game/core/audio/AudioManager.h"

namespace game {

void RegisterAudioTypes() {
  engine::TypeList list;
  list.Add<AudioManager>("AudioManager", order::kDefault);
}

}  // namespace game
