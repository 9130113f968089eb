#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

bool FieldCodec<AudioRolloffMode>::Load(const Json& j, AudioRolloffMode& v, LoadContext& c) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "Logarithmic") v = AudioRolloffMode::Logarithmic;
    else if (s == "Linear") v = AudioRolloffMode::Linear;
    else return c.Fail("unknown rolloff mode \"" + s + "\" (use \"Logarithmic\" or \"Linear\"; custom curves are not supported)");
    return true;
  }
  if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) {
    v = static_cast<AudioRolloffMode>(j.get<int>());
    return true;
  }
  return c.Fail("expected a rolloff mode: \"Logarithmic\" or \"Linear\" (custom curves are not supported)");
}

Json FieldCodec<AudioRolloffMode>::Save(const AudioRolloffMode& v) {
  return v == AudioRolloffMode::Linear ? "Linear" : "Logarithmic";
}

void RegisterAudioTypes() {
  TypeRegistry::Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("rolloffMode", &AudioSource::rolloffMode)
      .Field("loop", &AudioSource::loop)
      .Field("playOnCreate", &AudioSource::playOnCreate)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
  TypeRegistry::Register<AudioListener>("AudioListener");
}

}  // namespace engine
