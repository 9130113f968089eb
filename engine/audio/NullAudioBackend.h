#pragma once
// The back end used when no OpenAL device opens at all (or when asked for):
// the engine's playing state runs as always and nothing is heard.
#include "engine/audio/AudioBackend.h"

namespace engine {

/// Renders nothing; every call succeeds.
class NullAudioBackend final : public AudioBackend {
 public:
  AudioBackendKind kind() const override { return AudioBackendKind::Null; }
  std::string description() const override { return "null back end (no sound is heard)"; }
  int PlayVoice(int deviceVoice, const VoiceMix&) override { return deviceVoice < 0 ? 0 : deviceVoice; }
  void StopVoice(int) override {}
  void SetListenerGain(float) override {}
};

}  // namespace engine
