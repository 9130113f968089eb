/*
 * Turns WAV and OGG files, or samples made in code, into clips of interleaved 16-bit frames.
 * LoadAsset checks the file, decodes it with ReadAll and hands the result to FromSamples, which
 * builds the clip; the path is filled in afterwards, so clips made in code keep an empty one.
 * Failures come back as null plus a message starting with the file's path.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>

#include "engine/core/JsonFile.h"

namespace engine {
namespace {

std::string Describe(const std::string& path) { return "audio clip \"" + path + "\": "; }

std::string StemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// Reads in blocks rather than trusting the frame count of the header, which a
// damaged file may overstate. Samples are read as floats in [-1, 1] whatever
// the file holds (libsndfile's integer reads of float files are either
// unscaled or scaled to the file's own peak) and converted here.
std::vector<int16_t> ReadAll(SNDFILE* f, int channels) {
  constexpr sf_count_t kBlock = 4096;
  std::vector<int16_t> out;
  std::vector<float> block(static_cast<size_t>(kBlock * channels));
  for (;;) {
    // Counts frames, not values: a full stereo block gives n = 4096 and 8192 floats. Zero or less
    // ends the loop, and what was read so far is kept.
    sf_count_t n = sf_readf_float(f, block.data(), kBlock);
    if (n <= 0) break;
    for (sf_count_t i = 0; i < n * channels; ++i)
      out.push_back(
          static_cast<int16_t>(std::lrint(std::clamp(block[static_cast<size_t>(i)], -1.0f, 1.0f) * 32767.0f)));
  }
  return out;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& fullPath, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fullPath, ec)) {
    error = Describe(fullPath) + DescribeOpenFailure(fullPath);
    return nullptr;
  }
  // libsndfile wants the info zeroed before opening a file for reading.
  SF_INFO info{};
  SNDFILE* f = sf_open(fullPath.c_str(), SFM_READ, &info);
  if (!f) {
    error = Describe(fullPath) + "not a readable WAV or OGG file (" + sf_strerror(nullptr) + ")";
    return nullptr;
  }
  if (info.channels != 1 && info.channels != 2) {
    sf_close(f);
    error = Describe(fullPath) + "has " + std::to_string(info.channels) +
            " channels; only mono and stereo clips are supported";
    return nullptr;
  }
  std::vector<int16_t> data = ReadAll(f, info.channels);
  sf_close(f);
  if (data.empty() || info.samplerate <= 0) {
    error = Describe(fullPath) + "holds no samples";
    return nullptr;
  }
  auto clip = FromSamples(StemOf(fullPath), info.channels, info.samplerate, std::move(data));
  clip->path_ = fullPath;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<int16_t> samples) {
  // These asserts vanish in builds with NDEBUG, so LoadAsset tests the same conditions itself and
  // reports them as errors.
  assert((channels == 1 || channels == 2) && "AudioClip: only mono and stereo clips");
  assert(frequency > 0 && !samples.empty() && "AudioClip: a clip needs samples and a rate");
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->data_ = std::move(samples);
  // Cuts an incomplete last frame: 5 values in stereo become 4, so data_ holds whole frames.
  clip->data_.resize(clip->data_.size() - clip->data_.size() % static_cast<size_t>(channels));
  return clip;
}

}  // namespace engine
