/*
 * Lists the sound source and listener components under their type names, both at the default
 * execution order.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
  TypeList list;
  list.Add<AudioSource>("AudioSource", order::kDefault);
  list.Add<AudioListener>("AudioListener", order::kDefault);
}

}  // namespace engine
