#pragma once
// What the audio subsystem asks of a sound device. The subsystem owns every
// decision (what plays, from where, how loud, when it ends); a back end only
// renders that state, so playing state is the same with or without a device.
// All calls come from the game thread, in the Render phase or from a
// source's Stop (and from the cap giving a voice away).
#include <memory>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;

enum class AudioBackendKind {
  /// OpenAL on the default output device.
  Device,
  /// OpenAL's loopback device: mixes only when asked (tests read the samples).
  Loopback,
  /// No device: nothing is heard.
  Null,
};

/// One voice as the device should render it this frame.
struct VoiceMix {
  std::shared_ptr<AudioClip> clip;
  /// Seconds into the clip at pitch 1 (already wrapped for looping voices).
  double offset = 0.0;
  /// Jump to offset even if the device voice is already running (a seek).
  bool seek = false;
  bool loop = false;
  /// Source volume x one-shot scale x distance and blend; 0 or more.
  float gain = 1.0f;
  /// Source pitch x time scale; 0 holds the voice where it is.
  float pitch = 1.0f;
  /// Unit direction in the listener's frame (+X right, +Y up, +Z ahead);
  /// zero for centred. Only mono clips are panned.
  Vector3 direction{0, 0, 1};
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual AudioBackendKind kind() const = 0;
  /// A human-readable description for the log ("OpenAL device 'x'").
  virtual std::string description() const = 0;

  /// Brackets one frame's updates so the device applies them together.
  virtual void BeginUpdate() {}
  virtual void EndUpdate() {}
  /// Starts (deviceVoice < 0) or updates a device voice; returns its id, or -1
  /// when the device has no voice left (the sound is then simply not heard).
  virtual int PlayVoice(int deviceVoice, const VoiceMix& mix) = 0;
  /// Stops and frees a device voice returned by PlayVoice.
  virtual void StopVoice(int deviceVoice) = 0;
  /// Master gain of what the listener hears (0 when there is no listener).
  virtual void SetListenerGain(float gain) = 0;
};

}  // namespace engine
