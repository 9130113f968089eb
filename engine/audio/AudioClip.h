#pragma once
// A sound clip: 16-bit samples, mono or stereo, loaded from a WAV or OGG file
// with libsndfile. Clips are shared assets (engine/core/Assets.h): every
// source that names the same file plays the same clip, and a clip lives as
// long as anything holds it. Scene files name them as {"clip": "audio/x.wav"}.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace engine {

class AudioClip {
 public:
  /// The key of clip references in scene files.
  static constexpr const char* kAssetKind = "clip";

  /// Reads a WAV or OGG file. On failure returns null and sets error to a
  /// line that names the file and says what is wrong with it. Safe anywhere.
  static std::shared_ptr<AudioClip> LoadAsset(const std::string& fullPath, std::string& error);

  /// A clip made in code (tests, generated tones). samples are interleaved
  /// frames of `channels` values; channels must be 1 or 2 and the data non-empty.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int frequency,
                                                std::vector<int16_t> samples);

  /// File name without folder or extension (or the name given to FromSamples).
  const std::string& name() const { return name_; }
  /// The file the clip was read from; empty for clips made in code.
  const std::string& path() const { return path_; }
  /// 1 (mono: positioned in space) or 2 (stereo: attenuated but not panned).
  int channels() const { return channels_; }
  /// Sample frames per second.
  int frequency() const { return frequency_; }
  /// Length in sample frames.
  int samples() const { return static_cast<int>(data_.size() / static_cast<size_t>(channels_)); }
  /// Length in seconds at pitch 1.
  double length() const { return static_cast<double>(samples()) / frequency_; }
  /// Interleaved 16-bit samples, what the device back end uploads.
  const std::vector<int16_t>& data() const { return data_; }

 private:
  AudioClip() = default;
  std::string name_;
  std::string path_;
  int channels_ = 1;
  int frequency_ = 44100;
  std::vector<int16_t> data_;
};

}  // namespace engine
