// What the listener hears, mixed through OpenAL's loopback device: distance
// fades a positioned source, direction pans it, only mono clips are panned.
#include <gtest/gtest.h>

#include "engine/audio/OpenALBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioWorldFixture.h"

namespace engine::test {
namespace {

class LoopbackMix : public AudioWorld {
 protected:
  void SetUp() override {
    AudioWorld::SetUp();
    Use(AudioBackendKind::Loopback);
  }
  // Steps one frame (the sound update) and mixes 0.1 s, after 0.05 s for the
  // device's gain ramps to settle.
  std::vector<float> Hear() {
    Frames(1);
    OpenALBackend* lb = audio->loopback();
    std::vector<float> settle(2 * 2400), out(2 * 4800);
    lb->Render(settle.data(), 2400);
    lb->Render(out.data(), 4800);
    return out;
  }
  // Level of one looping source at pos heard alone (both channels).
  double LevelAt(Vector3 pos, float blend = 1.0f) {
    AudioSource* s = Source(pos, ToneClip(1.0), blend);
    s->loop = true;
    s->Play();
    std::vector<float> mix = Hear();
    s->Stop();
    return Rms(mix, 0) + Rms(mix, 1);
  }
};

TEST_F(LoopbackMix, ASourceTenMetresAwayIsQuieterThanOneAtOneMetre) {
  double near = LevelAt({0, 0, 1});
  double far = LevelAt({0, 0, 10});
  EXPECT_GT(near, 0.05);
  EXPECT_LT(far, near);
  EXPECT_NEAR(far / near, 0.1, 0.02);  // logarithmic rolloff from 1 m: 1 / distance
}

TEST_F(LoopbackMix, AFlatSourceIsAsLoudAtAnyDistance) {
  double near = LevelAt({0, 0, 1}, 0.0f);
  double far = LevelAt({0, 0, 10}, 0.0f);
  EXPECT_NEAR(far / near, 1.0, 0.02);
}

TEST_F(LoopbackMix, ASourceOnTheRightIsLouderInTheRightChannel) {
  AudioSource* s = Source({3, 0, 0}, ToneClip(1.0));
  s->loop = true;
  s->Play();
  std::vector<float> mix = Hear();
  EXPECT_GT(Rms(mix, 1), 2.0 * Rms(mix, 0)) << "left " << Rms(mix, 0) << " right " << Rms(mix, 1);
  s->gameObject()->transform()->SetPosition({-3, 0, 0});
  Hear();
  mix = Hear();
  EXPECT_GT(Rms(mix, 0), 2.0 * Rms(mix, 1)) << "left " << Rms(mix, 0) << " right " << Rms(mix, 1);
}

TEST_F(LoopbackMix, PanningFollowsTheListenersTurn) {
  // Turned to face +X, the listener has +Z on its left.
  listener->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  AudioSource* s = Source({0, 0, 3}, ToneClip(1.0));
  s->loop = true;
  s->Play();
  std::vector<float> mix = Hear();
  EXPECT_GT(Rms(mix, 0), 2.0 * Rms(mix, 1)) << "left " << Rms(mix, 0) << " right " << Rms(mix, 1);
}

TEST_F(LoopbackMix, StereoClipsFadeButAreNotPanned) {
  AudioSource* s = Source({3, 0, 0}, ToneClip(1.0, 2));
  s->loop = true;
  s->Play();
  std::vector<float> mix = Hear();
  EXPECT_GT(Rms(mix, 0), 0.02);
  EXPECT_NEAR(Rms(mix, 0), Rms(mix, 1), 1e-3);
}

TEST_F(LoopbackMix, OneShotVolumeScalesTheSourceVolume) {
  AudioSource* s = Source({0, 0, 1}, nullptr);
  s->volume = 0.8f;
  s->PlayOneShot(ToneClip(1.0), 0.5f);
  double half = Rms(Hear(), 0);
  s->Stop();
  s->PlayOneShot(ToneClip(1.0), 1.0f);
  double full = Rms(Hear(), 0);
  EXPECT_NEAR(half / full, 0.5, 0.03);
}

TEST_F(LoopbackMix, NothingIsHeardBeforeADelayEndsOrAfterAStop) {
  AudioSource* s = Source({0, 0, 1}, ToneClip(1.0));
  s->PlayDelayed(0.5f);
  EXPECT_EQ(Rms(Hear(), 0), 0.0);
  Seconds(0.5f);
  EXPECT_GT(Rms(Hear(), 0), 0.05);
  s->Stop();
  Hear();
  EXPECT_LT(Rms(Hear(), 0), 1e-4);
}

TEST_F(LoopbackMix, WithoutAListenerNothingIsHeardButSoundsStillPlay) {
  listener->SetEnabled(false);
  AudioSource* s = Source({0, 0, 1}, ToneClip(1.0));
  s->Play();
  Hear();
  EXPECT_LT(Rms(Hear(), 0), 1e-4);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(log->Count(LogLevel::Warning, "no enabled AudioListener"), 1);
}

}  // namespace
}  // namespace engine::test
