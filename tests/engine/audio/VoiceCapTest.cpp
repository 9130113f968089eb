// At most AudioSubsystem::kMaxVoices sounds at once; the oldest one-shot gives way.
#include <gtest/gtest.h>

#include "engine/audio/OpenALBackend.h"
#include "tests/engine/audio/AudioWorldFixture.h"

namespace engine::test {
namespace {

class VoiceCap : public AudioWorld, public ::testing::WithParamInterface<AudioBackendKind> {
 protected:
  void SetUp() override {
    AudioWorld::SetUp();
    Use(GetParam());
    clip = ToneClip(5.0);
  }
  // Starts the sources in index order, so element 0 is the oldest sound and the first candidate to
  // give way.
  std::vector<AudioSource*> Start(int n, bool loop) {
    std::vector<AudioSource*> out;
    for (int i = 0; i < n; ++i) {
      AudioSource* s = Source({static_cast<float>(i % 7), 0, 2}, clip);
      s->loop = loop;
      s->Play();
      out.push_back(s);
    }
    return out;
  }
  std::shared_ptr<AudioClip> clip;
};

constexpr int kCap = AudioSubsystem::kMaxVoices;

TEST_P(VoiceCap, TheOldestOneShotGivesWay) {
  std::vector<AudioSource*> s = Start(kCap, false);
  Frames(1);
  EXPECT_EQ(audio->playingVoices(), kCap);
  AudioSource* extra = Source({0, 0, 3}, clip);
  extra->PlayOneShot(clip);
  EXPECT_EQ(audio->playingVoices(), kCap);
  EXPECT_FALSE(s[0]->isPlaying());
  EXPECT_TRUE(s[1]->isPlaying());
  EXPECT_TRUE(extra->isPlaying());
  s[5]->Play();  // a restart frees its own voice first: nothing else gives way
  EXPECT_TRUE(s[1]->isPlaying());
  // s[0] is already gone and s[5] was restarted, so s[1] is now the oldest one-shot and loses its
  // voice to this start.
  Source({0, 0, 4}, clip)->Play();
  EXPECT_FALSE(s[1]->isPlaying());
  EXPECT_TRUE(s[5]->isPlaying());
  Frames(1);
  // The pointer is tested because the suite also runs on the Null backend; with the loopback
  // backend, its own voice count must agree with the subsystem's.
  if (OpenALBackend* lb = audio->loopback()) {
    EXPECT_EQ(lb->activeVoices(), kCap);
  }
}

TEST_P(VoiceCap, LoopingSoundsOutliveOneShots) {
  std::vector<AudioSource*> loops = Start(1, true);
  std::vector<AudioSource*> shots = Start(kCap - 1, false);
  // One loop and kCap - 1 one-shots fill the cap. The loop is the oldest sound, yet this start
  // takes the voice of shots[0].
  Start(1, false);
  EXPECT_TRUE(loops[0]->isPlaying());
  EXPECT_FALSE(shots[0]->isPlaying());
  EXPECT_TRUE(shots[1]->isPlaying());
}

TEST_P(VoiceCap, WhenEverythingLoopsTheOldestLoopGivesWay) {
  // The last start goes one over the cap with no one-shot to take from, so loops[0] gives way.
  std::vector<AudioSource*> loops = Start(kCap + 1, true);
  EXPECT_FALSE(loops[0]->isPlaying());
  EXPECT_TRUE(loops[1]->isPlaying());
  EXPECT_TRUE(loops[kCap]->isPlaying());
  EXPECT_EQ(audio->playingVoices(), kCap);
}

TEST_P(VoiceCap, EndedSoundsFreeTheirVoices) {
  std::vector<AudioSource*> s = Start(kCap, false);
  // Stopping the even indices frees at least kCap / 2 voices, so the new sounds fit and no
  // odd-numbered source has to give way.
  for (int i = 0; i < kCap; i += 2) s[static_cast<size_t>(i)]->Stop();
  std::vector<AudioSource*> more = Start(kCap / 2, false);
  for (size_t i = 0; i < s.size(); ++i) EXPECT_EQ(s[i]->isPlaying(), i % 2 == 1) << i;
  for (AudioSource* x : more) EXPECT_TRUE(x->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Audio, VoiceCap, ::testing::Values(AudioBackendKind::Null, AudioBackendKind::Loopback),
                         [](const auto& p) { return std::string(BackendName(p.param)); });

}  // namespace
}  // namespace engine::test
