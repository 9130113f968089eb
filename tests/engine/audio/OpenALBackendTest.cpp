// The OpenAL back end on its loopback device: what it mixes for the voices it
// is given, without any world around it.
#include <gtest/gtest.h>

#include "engine/audio/OpenALBackend.h"
#include "tests/engine/audio/AudioTestFiles.h"

namespace engine::test {
namespace {

// Drives the back end by hand, in place of the audio subsystem. Each test gets a fresh one, so
// voice numbers and counts start over.
class Loopback : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend = OpenALBackend::OpenLoopback(error);
    ASSERT_TRUE(backend) << error;
    // Fixed at full level, so that what the tests measure depends on the voices' own gain.
    backend->SetListenerGain(1.0f);
  }
  // Mixes 0.1 s and returns it as interleaved stereo.
  std::vector<float> Mix() {
    // 4800 frames at 48000 Hz are 0.1 s; two floats per frame, left then right.
    std::vector<float> out(2 * 4800);
    backend->Render(out.data(), 4800);
    return out;
  }
  int Play(const std::shared_ptr<AudioClip>& clip, float gain, Vector3 dir) {
    VoiceMix m;
    m.clip = clip;
    m.gain = gain;
    m.direction = dir;
    m.loop = true;
    backend->BeginUpdate();
    // -1 asks for a new voice. The number returned is what later PlayVoice and StopVoice calls use
    // to reach it.
    int v = backend->PlayVoice(-1, m);
    backend->EndUpdate();
    return v;
  }
  std::unique_ptr<OpenALBackend> backend;
};

TEST_F(Loopback, OpensStereoFloatAtItsRate) {
  EXPECT_EQ(backend->kind(), AudioBackendKind::Loopback);
  EXPECT_EQ(backend->frequency(), OpenALBackend::kLoopbackFrequency);
  std::vector<float> silence = Mix();
  EXPECT_EQ(Rms(silence, 0), 0.0);
}

TEST_F(Loopback, GainScalesTheLevel) {
  auto clip = ToneClip(1.0);
  int v = Play(clip, 1.0f, {0, 0, 1});
  ASSERT_GE(v, 0);
  double loud = Rms(Mix(), 0);
  VoiceMix m;
  m.clip = clip;
  m.gain = 0.1f;
  m.loop = true;
  // Passing v changes the voice already playing instead of starting a second one, whose sound
  // would add to the first and spoil the ratio.
  backend->PlayVoice(v, m);
  Mix();  // let the gain ramp settle
  double quiet = Rms(Mix(), 0);
  EXPECT_GT(loud, 0.05);
  EXPECT_NEAR(quiet / loud, 0.1, 0.02);
}

TEST_F(Loopback, MonoVoicesArePannedStereoOnesAreNot) {
  int mono = Play(ToneClip(1.0, 1), 1.0f, {1, 0, 0});
  std::vector<float> right = Mix();
  EXPECT_GT(Rms(right, 1), 2.0 * Rms(right, 0)) << "left " << Rms(right, 0) << " right " << Rms(right, 1);
  backend->StopVoice(mono);
  // Thrown away: the stopped voice's fade must not leak into the stereo measurement, as it is
  // louder on the right.
  Mix();
  Play(ToneClip(1.0, 2), 1.0f, {1, 0, 0});
  Mix();
  std::vector<float> stereo = Mix();
  EXPECT_GT(Rms(stereo, 0), 0.05);
  EXPECT_NEAR(Rms(stereo, 0), Rms(stereo, 1), 1e-3);
}

TEST_F(Loopback, StoppedVoicesFallSilentAndAreReused) {
  auto clip = ToneClip(1.0);
  int v = Play(clip, 1.0f, {0, 0, 1});
  Mix();
  backend->StopVoice(v);
  // The count drops at once, before any more sound is mixed.
  EXPECT_EQ(backend->activeVoices(), 0);
  Mix();
  EXPECT_EQ(Rms(Mix(), 0), 0.0);
  // The freed voice is handed out again under the same number.
  EXPECT_EQ(Play(clip, 1.0f, {0, 0, 1}), v);
}

TEST_F(Loopback, ListenerGainZeroSilencesEverything) {
  Play(ToneClip(1.0), 1.0f, {0, 0, 1});
  backend->SetListenerGain(0.0f);
  Mix();
  EXPECT_LT(Rms(Mix(), 0), 1e-4);
}

}  // namespace
}  // namespace engine::test
