// Loading clips from WAV and OGG files, and the errors a bad file gets.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "tests/engine/audio/AudioTestFiles.h"
#include "tests/support/TestNames.h"

namespace engine::test {
namespace {

// A tone to write and the values the loaded clip must report. format holds libsndfile's container
// and sample type flags, and PrintTo lets GoogleTest show a readable row instead of raw bytes.
struct FormatCase {
  const char* file;
  int format;
  int channels;
  int frequency;
  int frames;
  friend void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.file << " " << c.channels << "ch " << c.frequency << "Hz";
  }
};

class ClipFormats : public ::testing::TestWithParam<FormatCase> {};

// Writes a tone in the given format and loads it back, so writer and loader must agree on
// channels, rate and length.
TEST_P(ClipFormats, LoadsChannelsRateAndLength) {
  const FormatCase& c = GetParam();
  TempDir dir;
  std::string path = dir.File(c.file);
  WriteTone(path, c.frames, c.channels, c.frequency, c.format);
  std::string error;
  auto clip = AudioClip::LoadAsset(path, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_EQ(clip->frequency(), c.frequency);
  // samples() counts frames, not single values: a stereo clip of 4410 frames reports 4410, not
  // 8820.
  EXPECT_EQ(clip->samples(), c.frames);
  // For example, 24000 frames at 48000 Hz last 0.5 s.
  EXPECT_NEAR(clip->length(), static_cast<double>(c.frames) / c.frequency, 1e-9);
  EXPECT_EQ(clip->name(), "tone");
  EXPECT_EQ(clip->path(), path);
  // The tone peaks at half scale whatever the file's sample format.
  int16_t peak = 0;
  // Runs over the samples of all channels and keeps the largest positive one. The data is 16-bit
  // even when the file holds floats.
  for (int16_t s : clip->data()) peak = std::max<int16_t>(peak, s);
  // Half of the 16-bit maximum 32767 is about 16383. The margin is needed because Vorbis is lossy
  // and does not return the exact peak.
  EXPECT_NEAR(peak, 16383, 700);
}

INSTANTIATE_TEST_SUITE_P(Audio, ClipFormats,
                         ::testing::Values(FormatCase{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 48000, 24000},
                                           FormatCase{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 4410},
                                           FormatCase{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 22050, 11025},
                                           FormatCase{"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, 22050},
                                           FormatCase{"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 48000, 48000}),
                         NamedBy([](const FormatCase& c) {
                           // GoogleTest needs a distinct name for each row. The sample type is not
                           // part of it, so rows that differ in nothing else would clash.
                           return ParamName(c.file, std::to_string(c.channels) + "ch",
                                            std::to_string(c.frequency) + "Hz");
                         }));

// The text in what is more than a label: the test below chooses by it which file to write.
struct BadFile {
  const char* what;
  const char* expect;  // in the error, beside the file's path
  friend void PrintTo(const BadFile& b, std::ostream* os) { *os << b.what; }
};

class ClipErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(ClipErrors, NameTheFileAndTheFault) {
  const BadFile& b = GetParam();
  TempDir dir;
  std::string path = dir.File("audio/bad.wav");
  // Held as a std::string so that == compares the text; on the const char* it would compare
  // addresses.
  std::string what = b.what;
  if (what == "text") std::ofstream(path) << "this is not a sound file";
  // Opening the stream already creates the file, and nothing is written, so its length is zero.
  if (what == "empty file") std::ofstream(path).flush();
  if (what == "no samples") WriteTone(path, 0, 1, 48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // A valid WAV file, refused for its channel count alone.
  if (what == "six channels") WriteTone(path, 100, 6, 48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // Nothing is written at this path, so the loader finds no file.
  if (what == "missing") path = dir.path() + "/audio/missing.wav";
  std::string error;
  EXPECT_EQ(AudioClip::LoadAsset(path, error), nullptr);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find(b.expect), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Audio, ClipErrors,
                         ::testing::Values(BadFile{"missing", "file not found"},
                                           BadFile{"text", "not a readable WAV or OGG file"},
                                           BadFile{"empty file", "not a readable WAV or OGG file"},
                                           BadFile{"no samples", "holds no samples"},
                                           BadFile{"six channels", "has 6 channels"}),
                         ByField(&BadFile::what));

// Scene files name clips relative to the assets folder; the cache hands every
// user the same clip.
TEST(AudioClipAsset, LoadsThroughTheFieldCodecRelativeToTheAssetsFolder) {
  TempDir dir;
  WriteTone(dir.File("audio/hit.wav"), 4800, 1, 48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // The root and the asset cache outlive this test, so the old root is kept for the end.
  std::string oldRoot = Assets::Root();
  Assets::SetRoot(dir.path());
  // Empties the cache after the change of root, so that no clip cached earlier can answer for the
  // same relative path.
  Assets::Clear();
  LoadContext ctx;
  std::shared_ptr<AudioClip> a, b;
  EXPECT_TRUE(FieldCodec<std::shared_ptr<AudioClip>>::Load(Json::parse(R"({"clip": "audio/hit.wav"})"), a, ctx))
      << ctx.error;
  EXPECT_TRUE(FieldCodec<std::shared_ptr<AudioClip>>::Load(Json::parse(R"({"clip": "audio/hit.wav"})"), b, ctx));
  ASSERT_TRUE(a);
  // The same pointer, not just equal contents: the second load came from the cache.
  EXPECT_EQ(a, b);
  // 4800 frames at 48000 Hz.
  EXPECT_NEAR(a->length(), 0.1, 1e-9);

  // Starts out holding a clip, so the check shows that loading null clears the field rather than
  // leaving it alone.
  std::shared_ptr<AudioClip> none = a;
  EXPECT_TRUE(FieldCodec<std::shared_ptr<AudioClip>>::Load(Json(nullptr), none, ctx));
  EXPECT_EQ(none, nullptr);

  std::shared_ptr<AudioClip> missing;
  EXPECT_FALSE(
      FieldCodec<std::shared_ptr<AudioClip>>::Load(Json::parse(R"({"clip": "audio/nope.wav"})"), missing, ctx));
  EXPECT_NE(ctx.error.find("audio/nope.wav"), std::string::npos) << ctx.error;
  EXPECT_NE(ctx.error.find("file not found"), std::string::npos) << ctx.error;

  // A bare string is refused even though the file exists: the codec wants an object with a "clip"
  // key.
  EXPECT_FALSE(FieldCodec<std::shared_ptr<AudioClip>>::Load(Json("audio/hit.wav"), missing, ctx));
  EXPECT_NE(ctx.error.find("clip"), std::string::npos) << ctx.error;
  Assets::SetRoot(oldRoot);
  // Drops the clips loaded from the temporary folder, so later tests do not find them in the
  // cache.
  Assets::Clear();
}

}  // namespace
}  // namespace engine::test
