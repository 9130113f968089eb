#pragma once
// Registration of the sound components and their scene-file fields. The
// rolloff mode is stored by name ("Logarithmic" or "Linear"; engine/audio/Spatial.h).
namespace engine {

/// Registers "AudioSource" and "AudioListener" with the type registry. Call it
/// once before loading scenes (again is harmless).
void RegisterAudioTypes();

}  // namespace engine
