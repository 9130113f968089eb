#pragma once
// A sound emitter on a game object. Its fields are plain state read by the
// audio subsystem in the Render phase; its playing state follows game time
// (a clip of length L at pitch p plays for L / p scaled seconds), so it reads
// the same with or without a sound device.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Spatial.h"
#include "engine/audio/Voice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<AudioSource>& t);

  // Fields (scene files set them; game code may change them at any time,
  // the next Render phase applies them to sounds in flight).
  /// What Play plays. PlayOneShot takes its own clip.
  std::shared_ptr<AudioClip> clip;
  /// 0 to 1, for every sound of the source (one-shots are scaled further).
  float volume = 1.0f;
  /// Playback rate and tone; 2 plays twice as fast. 0 or less holds the sound.
  float pitch = 1.0f;
  /// 0: flat, heard the same anywhere; 1: positioned and fading with distance.
  float spatialBlend = 0.0f;
  /// Full volume inside this distance (metres).
  float minDistance = 1.0f;
  /// Where the fade stops (Logarithmic) or reaches silence (Linear).
  float maxDistance = 500.0f;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  /// Play's clip starts over at its end; one-shots never loop.
  bool loop = false;
  /// Play when the source is created and every time it is enabled again.
  bool playOnCreate = true;

  /// Plays clip from its start, replacing the clip already playing (one-shots
  /// go on). Does nothing without a clip; warns and does nothing while the
  /// source is disabled or its object inactive. Safe anywhere.
  void Play();
  /// Play after seconds of game time. isPlaying is true from the call.
  void PlayDelayed(float seconds);
  /// Play at a moment of game time (Time::TimeDouble); at once if it has passed.
  void PlayScheduled(double gameTime);
  /// Plays oneShot once, at volume x volumeScale, beside whatever else plays.
  /// Follows the source's pitch and position; ignores loop.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  /// Stops every sound of the source, one-shots included.
  void Stop();
  /// Any sound of the source is scheduled or playing at the current game time.
  bool isPlaying() const;
  /// Seconds into Play's clip (0 when it is not playing or still scheduled).
  float time() const;
  /// Moves Play's clip to seconds (nothing happens while it is not playing).
  void SetTime(float seconds);

  // Lifecycle: created and enabled start Play's clip when playOnCreate is set;
  // disabled and destroyed stop every sound.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Start(double delay);
  bool CanPlay(const char* what) const;
  void PruneOneShots();
  VoiceId main_;
  std::vector<VoiceId> oneShots_;
};

}  // namespace engine
