#pragma once
// OpenAL-soft, on the default output device or on its loopback device.
// Every voice is a listener-relative OpenAL source with distance attenuation
// switched off: the engine has already worked out gain and direction, so the
// device only pans, resamples and mixes.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenALBackend final : public AudioBackend {
 public:
  /// Sample rate of the loopback device unless one is asked for.
  static constexpr int kLoopbackFrequency = 48000;

  /// Opens the default output device. Without a sound card or sound server in
  /// sight (and no ALSOFT_DRIVERS choice) it does not even try, which keeps
  /// the sound library's own complaints out of the log. Null with a reason on failure.
  static std::unique_ptr<OpenALBackend> OpenDevice(std::string& error);
  /// Opens the loopback device: stereo 32-bit float at frequency, no HRTF,
  /// mixed only by Render. Null with a reason on failure.
  static std::unique_ptr<OpenALBackend> OpenLoopback(std::string& error, int frequency = kLoopbackFrequency);

  ~OpenALBackend() override;
  OpenALBackend(const OpenALBackend&) = delete;
  OpenALBackend& operator=(const OpenALBackend&) = delete;

  AudioBackendKind kind() const override;
  std::string description() const override;
  void BeginUpdate() override;
  void EndUpdate() override;
  int PlayVoice(int deviceVoice, const VoiceMix& mix) override;
  void StopVoice(int deviceVoice) override;
  void SetListenerGain(float gain) override;

  /// Loopback only: mixes the next `frames` stereo frames into out
  /// (2 x frames floats, left then right). Does nothing on a real device.
  void Render(float* out, int frames);
  /// Output sample rate.
  int frequency() const;
  /// Device voices in use (for tests of the cap and of cleanup).
  int activeVoices() const;

 private:
  struct Impl;
  explicit OpenALBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
