// Which back end plays, and the one line that says so.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/OpenALBackend.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioWorldFixture.h"

namespace engine::test {
namespace {

class BackendChoice : public AudioWorld {};

int AudioInfoLines(const LogCapture& log) { return log.Count(LogLevel::Info, "Audio: "); }

TEST_F(BackendChoice, TheFirstSoundUpdateOpensTheDeviceAndSaysWhichOnce) {
  // The tests run with ALSOFT_DRIVERS=null: the default device is OpenAL's "No Output".
  AudioSource* s = Source({0, 0, 1}, ToneClip(0.5));
  s->Play();
  Frames(3);
  EXPECT_EQ(audio->backend().kind(), AudioBackendKind::Device);
  EXPECT_EQ(AudioInfoLines(*log), 1);
  EXPECT_EQ(log->Count(LogLevel::Info, "Audio: OpenAL device"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, ""), 0);
}

TEST_F(BackendChoice, EachKindSaysWhatItIs) {
  audio->OpenBackend(AudioBackendKind::Null);
  audio->OpenBackend(AudioBackendKind::Loopback);
  EXPECT_EQ(log->Count(LogLevel::Info, "Audio: null back end"), 1);
  EXPECT_EQ(log->Count(LogLevel::Info, "Audio: OpenAL loopback device at 48000 Hz"), 1);
  EXPECT_EQ(AudioInfoLines(*log), 2);
}

TEST_F(BackendChoice, SoundsCarryOnWhenTheBackEndChanges) {
  Use(AudioBackendKind::Null);
  AudioSource* s = Source({0, 0, 1}, ToneClip(1.0));
  s->loop = true;
  s->Play();
  Frames(5);
  Use(AudioBackendKind::Loopback);
  Frames(1);
  std::vector<float> mix(2 * 4800);
  audio->loopback()->Render(mix.data(), 4800);
  EXPECT_GT(Rms(mix, 0), 0.05);
  EXPECT_EQ(audio->loopback()->activeVoices(), 1);
}

// OpenAL reads its driver list once per process, so the fallback runs in a
// fresh process with a driver that does not exist.
TEST(BackendFallback, NoDeviceFallsBackToLoopbackWithOneInformationLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        Log::SetEcho(false);
        LogCapture log;
        AudioSubsystem audio;
        audio.OpenBackend(AudioBackendKind::Device);
        bool ok = audio.backend().kind() == AudioBackendKind::Loopback && log.lines().size() == 1 &&
                  log.Count(LogLevel::Info, "Audio: OpenAL loopback device") == 1 &&
                  log.Count(LogLevel::Info, "default OpenAL device did not open") == 1;
        std::fprintf(stderr, "%s\n", log.lines().empty() ? "(no line)" : log.lines()[0].text.c_str());
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "Audio: OpenAL loopback device");
}

}  // namespace
}  // namespace engine::test
