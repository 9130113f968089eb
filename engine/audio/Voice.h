#pragma once
// One sound in flight: the main clip of a source (Play) or one of its
// one-shots. Its position in the clip is worked out from game time, so
// whether it plays is known exactly at any moment of any frame, with or
// without a device. The audio subsystem owns voices; sources keep VoiceIds.
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"

namespace engine {

class AudioClip;
class AudioSource;

/// Names a voice slot; goes stale (plays nothing) once the voice ends.
struct VoiceId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: no voice
  explicit operator bool() const { return generation != 0; }
};

struct Voice {
  /// Counts the slot's uses, so that an old id never matches a new voice.
  uint32_t generation = 1;
  bool live = false;
  /// Start order across all voices; the lowest is the oldest.
  uint64_t sequence = 0;
  Handle<AudioSource> source;
  std::shared_ptr<AudioClip> clip;
  float volumeScale = 1.0f;
  /// Made by PlayOneShot: never loops, and Play does not replace it.
  bool oneShot = false;
  /// Game time at which it becomes audible (later than its creation after a delay).
  double startTime = 0.0;
  /// The clip position anchorPosition was measured at game time anchorTime;
  /// it moves on at the source's pitch from there.
  double anchorTime = 0.0;
  double anchorPosition = 0.0;
  /// The device's voice, or -1 when the device does not render it (yet).
  int deviceVoice = -1;
  /// The device could not give it a voice; it plays on, unheard.
  bool deviceRefused = false;
  /// The position jumped (a seek); the device must follow.
  bool seekPending = false;

  /// Seconds into the clip at game time now, for a source pitch (negative
  /// pitches hold the voice). Not wrapped for looping voices.
  double Position(double now, float pitch) const {
    if (now <= anchorTime) return anchorPosition;
    return anchorPosition + (now - anchorTime) * (pitch > 0.0f ? pitch : 0.0f);
  }
};

}  // namespace engine
