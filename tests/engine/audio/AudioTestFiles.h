#pragma once
// Sound files written on the fly for the audio tests (no binary files are kept
// in the tree): tones through libsndfile into a temporary folder.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::test {

/// A folder under the system's temporary directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  /// path()/relative, with its parent folders made.
  std::string File(const std::string& relative) const;

 private:
  std::string path_;
};

/// frames of a 440 Hz sine at half scale, `channels` identical channels.
std::vector<int16_t> Tone(int frames, int channels, int frequency = 48000);

/// Writes frames of tone as a sound file; format is an SF_FORMAT_* value
/// (WAV 16-bit by default). Fails the test if libsndfile refuses.
void WriteTone(const std::string& path, int frames, int channels, int frequency, int format);

/// A mono 440 Hz clip of seconds made in code.
std::shared_ptr<AudioClip> ToneClip(double seconds, int channels = 1, int frequency = 48000);

/// Root-mean-square level of one channel of interleaved stereo.
double Rms(const std::vector<float>& stereo, int channel);

}  // namespace engine::test
