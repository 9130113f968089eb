/*
 * Registers the listener with the world's audio subsystem while enabled; disabling tolerates a
 * world or subsystem that is already gone.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSubsystem.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::OnEnable() { World::Current().GetSubsystem<AudioSubsystem>().AddListener(this); }

void AudioListener::OnDisable() {
  if (World* w = World::CurrentOrNull())
    if (AudioSubsystem* audio = w->FindSubsystem<AudioSubsystem>()) audio->RemoveListener(this);
}

}  // namespace engine
