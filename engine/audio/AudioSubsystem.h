#pragma once
// The world's sound: every voice in flight, the voice cap, the listener and
// the back end. Playing state is computed here from game time; in the Render
// phase the subsystem places every audible voice relative to the listener
// and hands the result to the back end, which only renders it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Voice.h"
#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class OpenALBackend;

class AudioSubsystem final : public Subsystem {
 public:
  /// Sounds that may play at once. Starting one more stops the oldest voice
  /// that does not loop (a one-shot, or a source's non-looping clip); only if
  /// every voice loops does the oldest looping one give way. 256 is also the
  /// number of sources OpenAL-soft hands out by default, so every voice the
  /// cap lets through gets a device source.
  static constexpr int kMaxVoices = 256;

  AudioSubsystem();
  ~AudioSubsystem() override;

  /// Chooses the back end (replacing one opened before; voices carry on and
  /// are handed to the new one). Device falls back to the loopback device and
  /// then to the null back end when it does not open; Loopback falls back to
  /// null. Logs one information line saying which back end is in use.
  /// Without a call, the first Render or backend() opens Device.
  void OpenBackend(AudioBackendKind preferred);
  /// The back end in use (opened on first use).
  AudioBackend& backend();
  /// The back end if it is the loopback device (tests mix through it), else null.
  OpenALBackend* loopback();

  // Voices, for AudioSource. Every call is safe anywhere in the frame and
  // takes effect at once for isPlaying; the device follows at the next Render.
  /// Starts clip on source after delay game seconds; stops a voice first if
  /// the cap is reached. Returns the new voice.
  VoiceId StartVoice(AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot,
                     double delay);
  /// Ends a voice (a stale id does nothing).
  void StopVoice(VoiceId id);
  /// Scheduled or audible, and not past its end at the current game time.
  bool IsPlaying(VoiceId id) const;
  /// Seconds into the clip now (0 while scheduled), wrapped for looping voices;
  /// 0 for a stale id.
  double PositionOf(VoiceId id) const;
  /// Moves a playing voice to seconds into its clip.
  void Seek(VoiceId id, double seconds);
  /// Voices scheduled or playing now.
  int playingVoices() const;

  /// AudioListener calls these from OnEnable and OnDisable; the first enabled
  /// listener (in creation order) is the one that hears.
  void AddListener(AudioListener* l);
  void RemoveListener(AudioListener* l);
  AudioListener* activeListener() const;

  /// Render phase: drops ended voices, places the rest relative to the
  /// listener and updates the device.
  void Render() override;

 private:
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  bool Ended(const Voice& v, double now) const;
  void Free(uint32_t slot);
  void FreeEnded(double now);
  void MakeRoom();
  void UpdateVoice(Voice& v, double now, const AudioListener* listener);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::vector<uint32_t> freeSlots_;
  int liveVoices_ = 0;
  uint64_t nextSequence_ = 1;
  std::vector<Handle<AudioListener>> listeners_;
  bool warnedNoListener_ = false;
  bool warnedManyListeners_ = false;
};

}  // namespace engine
