#pragma once
// Registration of the sound components and their scene-file fields, and the
// codec of the rolloff mode ("Logarithmic" or "Linear", or 0 and 1).
#include "engine/audio/Spatial.h"
#include "engine/core/Fields.h"

namespace engine {

/// Registers "AudioSource" and "AudioListener" with the type registry. Call it
/// once before loading scenes (again is harmless).
void RegisterAudioTypes();

template <>
struct FieldCodec<AudioRolloffMode> : PlainCopy<AudioRolloffMode> {
  static bool Load(const Json& j, AudioRolloffMode& v, LoadContext& c);
  static Json Save(const AudioRolloffMode& v);
};

}  // namespace engine
