/*
 * Drives a source's sounds through voice ids handed out by the audio subsystem. Play and its
 * delayed forms go through Start and share the single voice main_, while each PlayOneShot adds an
 * id to oneShots_. The subsystem keeps the playing state, so queries ask it about these ids, and
 * an id may outlive its voice. Enabling may start the clip; disabling and destroying both end in
 * Stop.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSubsystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

AudioSubsystem& Audio() { return World::Current().GetSubsystem<AudioSubsystem>(); }

// Stopping never creates the subsystem (a source may be destroyed with a
// world that never played a sound).
AudioSubsystem* AudioIfAny() {
  World* w = World::CurrentOrNull();
  return w ? w->FindSubsystem<AudioSubsystem>() : nullptr;
}

}  // namespace

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource on \"") + name() + "\": " + what +
               " ignored while the source is disabled or its object inactive");
  return false;
}

// A missing clip returns before CanPlay, so it gives no warning. The old voice is stopped first
// because main_ holds one id: overwriting it would leave that sound running out of Stop's reach.
void AudioSource::Start(double delay) {
  if (!clip || !CanPlay("Play")) return;
  AudioSubsystem& audio = Audio();
  audio.StopVoice(main_);
  main_ = audio.StartVoice(this, clip, 1.0f, false, delay);
}

void AudioSource::Play() { Start(0.0); }

void AudioSource::PlayDelayed(float seconds) { Start(seconds); }

// Turns a moment into a delay: 12.5 at game time 10 gives 2.5. A moment already past gives a
// negative delay, passed on as it is.
void AudioSource::PlayScheduled(double gameTime) { Start(gameTime - Time::TimeDouble()); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning(std::string("AudioSource on \"") + name() + "\": PlayOneShot was given no clip");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  // Drops the ids of finished one-shots, or the list would grow with each shot until the next
  // Stop.
  PruneOneShots();
  oneShots_.push_back(Audio().StartVoice(this, oneShot, volumeScale, true, 0.0));
}

// The ids are cleared even when there is no subsystem, so a second call, as when OnDestroy follows
// OnDisable, finds nothing left to stop.
void AudioSource::Stop() {
  AudioSubsystem* audio = AudioIfAny();
  if (audio) {
    audio->StopVoice(main_);
    for (VoiceId id : oneShots_) audio->StopVoice(id);
  }
  main_ = VoiceId{};
  oneShots_.clear();
}

void AudioSource::PruneOneShots() {
  AudioSubsystem& audio = Audio();
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](VoiceId id) { return !audio.IsPlaying(id); }),
                  oneShots_.end());
}

bool AudioSource::isPlaying() const {
  AudioSubsystem* audio = AudioIfAny();
  if (!audio) return false;
  if (audio->IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](VoiceId id) { return audio->IsPlaying(id); });
}

float AudioSource::time() const {
  AudioSubsystem* audio = AudioIfAny();
  return audio ? static_cast<float>(audio->PositionOf(main_)) : 0.0f;
}

// Moves main_ alone; one-shots keep their positions.
void AudioSource::SetTime(float seconds) {
  if (AudioSubsystem* audio = AudioIfAny()) audio->Seek(main_, seconds);
}

void AudioSource::OnEnable() {
  if (playOnCreate && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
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
}

}  // namespace engine
