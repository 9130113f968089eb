#include "tests/engine/audio/AudioTestFiles.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>

namespace engine::test {
namespace {
// The test binary runs the same when started by hand as under CTest: OpenAL's
// "No Output" driver for the default device, and no OpenAL log chatter.
// OpenAL reads these once, at its first call, which comes after this.
const bool kQuietOpenAL = [] {
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  return true;
}();
}  // namespace

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto p = base / ("stackfall-audio-" + std::to_string(rd()));
    if (std::filesystem::create_directory(p)) {
      path_ = p.string();
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::File(const std::string& relative) const {
  auto p = std::filesystem::path(path_) / relative;
  std::filesystem::create_directories(p.parent_path());
  return p.string();
}

std::vector<int16_t> Tone(int frames, int channels, int frequency) {
  std::vector<int16_t> out(static_cast<size_t>(frames * channels));
  for (int i = 0; i < frames; ++i) {
    double s = 0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / frequency);
    for (int c = 0; c < channels; ++c) out[static_cast<size_t>(i * channels + c)] = static_cast<int16_t>(s * 32767);
  }
  return out;
}

void WriteTone(const std::string& path, int frames, int channels, int frequency, int format) {
  SF_INFO info{};
  info.samplerate = frequency;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr) << path << ": " << sf_strerror(nullptr);
  // Written as floats in [-1, 1]: libsndfile converts them for every format
  // (integers written to a float file would be stored unscaled).
  std::vector<int16_t> tone = Tone(frames, channels, frequency);
  std::vector<float> data(tone.begin(), tone.end());
  for (float& x : data) x /= 32767.0f;
  EXPECT_EQ(sf_writef_float(f, data.data(), frames), frames);
  sf_close(f);
}

std::shared_ptr<AudioClip> ToneClip(double seconds, int channels, int frequency) {
  int frames = static_cast<int>(std::lround(seconds * frequency));
  return AudioClip::FromSamples("tone", channels, frequency, Tone(frames, channels, frequency));
}

double Rms(const std::vector<float>& stereo, int channel) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2, ++n) sum += stereo[i] * stereo[i];
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

}  // namespace engine::test
