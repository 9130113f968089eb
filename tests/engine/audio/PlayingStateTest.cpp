// Playing state follows game time, the same on every back end.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioWorldFixture.h"

namespace engine::test {
namespace {

// Pitch shortens or stretches the clip in game time, while the time scale only changes how much
// game time one frame covers.
struct PitchCase {
  float pitch;
  float timeScale;
  friend void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << "pitch " << c.pitch << " time scale " << c.timeScale;
  }
};

class PitchEnds : public AudioWorld, public ::testing::WithParamInterface<std::tuple<AudioBackendKind, PitchCase>> {
 protected:
  void SetUp() override {
    AudioWorld::SetUp();
    Use(std::get<0>(GetParam()));
  }
};

// A clip of length L at pitch p stops playing in the first frame whose game
// time has reached L / p after the call to Play, not a frame earlier.
TEST_P(PitchEnds, IsPlayingEndsAtClipLengthOverPitchInGameTime) {
  const PitchCase c = std::get<1>(GetParam());
  Time::SetTimeScale(c.timeScale);
  Frames(1);
  auto clip = ToneClip(0.5);
  AudioSource* s = Source({0, 0, 2}, clip);
  s->pitch = c.pitch;
  s->Play();
  // The 0.5 s clip should last 0.25 s at pitch 2 and 1 s at pitch 0.5. The time scale is left out
  // because both sides are measured in game time.
  const double start = Now(), end = clip->length() / c.pitch;
  double lastPlaying = start;
  int frames = 0;
  // The frame limit turns a sound that never ends into a failed check instead of a hang.
  while (s->isPlaying() && frames < 10000) {
    // Taken before the step, so after the loop it holds the last time at which the source still
    // answered that it was playing.
    lastPlaying = Now();
    Frames(1);
    ++frames;
  }
  const double stopped = Now() - start;
  EXPECT_GE(stopped, end - 1e-6);
  EXPECT_LT(lastPlaying - start, end);
  // Together the three checks trap the end between two neighbouring frames: still playing before
  // it, stopped at or after it, and no wider gap than one scaled frame.
  EXPECT_LT(stopped - (lastPlaying - start), kFrame * c.timeScale + 1e-6);  // one frame apart
  EXPECT_EQ(audio->playingVoices(), 0);
}

// Runs each of the seven cases on each of the three back ends, 21 tests in all.
INSTANTIATE_TEST_SUITE_P(
    Audio, PitchEnds,
    ::testing::Combine(::testing::Values(AudioBackendKind::Null, AudioBackendKind::Loopback, AudioBackendKind::Device),
                       ::testing::Values(PitchCase{1.0f, 1.0f}, PitchCase{2.0f, 1.0f}, PitchCase{0.5f, 1.0f},
                                         PitchCase{0.7f, 1.0f}, PitchCase{1.3f, 1.0f}, PitchCase{1.0f, 0.5f},
                                         PitchCase{2.0f, 0.25f})),
    [](const auto& p) {
      const PitchCase c = std::get<1>(p.param);
      // GoogleTest allows only letters, digits and underscores in these names, so the fractions
      // are written as hundredths: pitch 2 at scale 0.25 on the null back end becomes
      // Null_pitch200_scale25.
      return std::string(BackendName(std::get<0>(p.param))) + "_pitch" +
             std::to_string(static_cast<int>(c.pitch * 100)) + "_scale" +
             std::to_string(static_cast<int>(c.timeScale * 100));
    });

INSTANTIATE_TEST_SUITE_P(Audio, AudioEveryBackend,
                         ::testing::Values(AudioBackendKind::Null, AudioBackendKind::Loopback,
                                           AudioBackendKind::Device),
                         [](const auto& p) { return std::string(BackendName(p.param)); });

TEST_P(AudioEveryBackend, APitchChangeAppliesToTheRestOfTheClip) {
  AudioSource* s = Source({0, 0, 2}, ToneClip(1.0));
  s->Play();
  double start = Now();
  Seconds(0.5f);
  s->pitch = 2.0f;  // the remaining half second of clip now takes a quarter
  while (s->isPlaying()) Frames(1);
  // Half a second at pitch 1 plus 0.5 / 2 = 0.25 s for the rest makes 0.75 s. Both the wait and
  // the end fall on whole frames, hence two frames of slack.
  EXPECT_NEAR(Now() - start, 0.75, 2 * kFrame);
}

TEST_P(AudioEveryBackend, LoopingClipsPlayOnAndTimeWraps) {
  AudioSource* s = Source({0, 0, 2}, ToneClip(0.2));
  s->loop = true;
  s->Play();
  // Five laps of 0.2 s take 1.0 s, which leaves the clip about 0.05 s into its sixth.
  Seconds(1.05f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GE(s->time(), 0.0f);
  EXPECT_LT(s->time(), 0.2f);
  s->loop = false;  // finishes the lap it is on
  // About 0.15 s of that lap remains, so 0.2 s is enough to finish it but would not be if another
  // lap began.
  Seconds(0.2f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioEveryBackend, PlayDelayedWaitsInGameTimeAndCountsAsPlaying) {
  AudioSource* s = Source({0, 0, 2}, ToneClip(0.25));
  double start = Now();
  s->PlayDelayed(0.5f);
  EXPECT_TRUE(s->isPlaying());
  Seconds(0.45f);
  EXPECT_TRUE(s->isPlaying());
  // Still inside the 0.5 s delay: the source counts as playing, but its clip position has not
  // moved.
  EXPECT_EQ(s->time(), 0.0f);
  Seconds(0.1f);
  EXPECT_GT(s->time(), 0.0f);
  while (s->isPlaying()) Frames(1);
  // The delay and the clip add up to 0.5 + 0.25 = 0.75 s, and the end may be noticed up to one
  // frame late.
  EXPECT_GE(Now() - start, 0.75 - 1e-6);
  EXPECT_LT(Now() - start, 0.75 + kFrame);
}

TEST_P(AudioEveryBackend, PlayScheduledStartsAtAGameTime) {
  AudioSource* s = Source({0, 0, 2}, ToneClip(0.25));
  // PlayScheduled takes a point on the game clock, where PlayDelayed takes a wait from now.
  double at = Now() + 0.3;
  s->PlayScheduled(at);
  Seconds(0.25f);
  EXPECT_EQ(s->time(), 0.0f);
  while (s->isPlaying()) Frames(1);
  EXPECT_NEAR(Now(), at + 0.25, kFrame);
}

TEST_P(AudioEveryBackend, OneShotsPlayBesideTheClipAndStopStopsAll) {
  AudioSource* s = Source({0, 0, 2}, ToneClip(0.2));
  s->PlayOneShot(ToneClip(0.5), 0.5f);
  s->Play();
  s->Play();  // restarts the clip; the one-shot goes on
  // One voice for the clip and one for the one-shot; a second Play that stacked instead of
  // restarting would give three.
  EXPECT_EQ(audio->playingVoices(), 2);
  // Past the end of the 0.2 s clip but short of the 0.5 s one-shot, so isPlaying and time() must
  // disagree.
  Seconds(0.3f);
  EXPECT_TRUE(s->isPlaying()) << "the one-shot still plays";
  EXPECT_EQ(s->time(), 0.0f) << "the clip itself has ended";
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio->playingVoices(), 0);
}

TEST_P(AudioEveryBackend, OneShotsEndOnTheirOwnClock) {
  AudioSource* s = Source({0, 0, 2}, nullptr);
  // The source's pitch applies to one-shots too: 0.4 s of sound lasts 0.2 s, between the checks at
  // 0.15 s and 0.25 s.
  s->pitch = 2.0f;
  s->PlayOneShot(ToneClip(0.4));
  Seconds(0.15f);
  EXPECT_TRUE(s->isPlaying());
  Seconds(0.1f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioEveryBackend, PlayOnCreatePlaysWhenCreatedAndWhenEnabledAgain) {
  GameObject* go = GameObject::Create("Ambience");
  // Deactivated before the component is added, so that creation waits until the clip is in place.
  // On an active object it would come too early to play anything.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = ToneClip(1.0);
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);  // created and enabled now
  EXPECT_TRUE(s->isPlaying());
  Seconds(0.5f);
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // Enabling again starts from the beginning, not from the half second reached before.
  EXPECT_EQ(s->time(), 0.0f);
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_P(AudioEveryBackend, PlayOnADisabledSourceWarnsAndDoesNothing) {
  AudioSource* s = Source({0, 0, 2}, ToneClip(1.0));
  s->SetEnabled(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log->Count(LogLevel::Warning, "Play ignored while the source is disabled"), 1);
  // The source is still disabled here, yet the missing clip is what must be reported.
  s->PlayOneShot(nullptr);
  EXPECT_EQ(log->Count(LogLevel::Warning, "PlayOneShot was given no clip"), 1);
}

TEST_P(AudioEveryBackend, DestroyingTheObjectEndsItsSounds) {
  AudioSource* s = Source({0, 0, 2}, ToneClip(1.0));
  s->Play();
  s->PlayOneShot(ToneClip(1.0));
  Destroy(s->gameObject());
  // The voices are counted two frames later, so they need not end inside the Destroy call.
  Frames(2);
  EXPECT_EQ(audio->playingVoices(), 0);
}

TEST_P(AudioEveryBackend, SetTimeSeeksThePlayingClip) {
  AudioSource* s = Source({0, 0, 2}, ToneClip(1.0));
  s->Play();
  Frames(2);
  s->SetTime(0.9f);
  EXPECT_NEAR(s->time(), 0.9f, 1e-6f);
  // Seeking to 0.9 s leaves 0.1 s of the clip, so 0.11 s carries it past the end.
  Seconds(0.11f);
  EXPECT_FALSE(s->isPlaying());
}

// The sequence of isPlaying answers of a script of calls, frame by frame.
std::vector<int> Script(AudioWorld& w, AudioSource* a, AudioSource* b, int frames,
                        const std::function<void(int)>& step) {
  (void)w;
  std::vector<int> out;
  for (int f = 0; f < frames; ++f) {
    step(f);
    // Packs both answers into one number: 0 for neither, 1 for a, 2 for b, 3 for both. The sample
    // follows the step, which must advance the frame itself.
    out.push_back((a->isPlaying() ? 1 : 0) + (b->isPlaying() ? 2 : 0));
  }
  return out;
}

class SameOnEveryBackend : public AudioWorld {};

TEST_F(SameOnEveryBackend, PlayingStateDoesNotDependOnTheDevice) {
  std::vector<std::vector<int>> runs;
  for (AudioBackendKind k : {AudioBackendKind::Null, AudioBackendKind::Loopback, AudioBackendKind::Device}) {
    // GoogleTest has already called SetUp once and will call TearDown at the end, so this order
    // keeps the calls paired. Each back end gets a fresh world, which is why the sources are made
    // inside the loop.
    TearDown();
    SetUp();
    Use(k);
    AudioSource* a = Source({1, 0, 0}, ToneClip(0.3));
    AudioSource* b = Source({-4, 0, 0}, ToneClip(0.7));
    runs.push_back(Script(*this, a, b, 200, [&](int f) {
      // The frame numbers are the same in each run, and the calls overlap a delay, a one-shot, a
      // pitch change and a restart so that a difference in any of them shows up in the sequence.
      if (f == 0) a->Play();
      if (f == 5) b->PlayDelayed(0.2f);
      if (f == 30) a->PlayOneShot(ToneClip(0.45), 0.3f);
      if (f == 40) b->pitch = 1.7f;
      if (f == 70) a->Stop();
      if (f == 80) a->Play();
      Frames(1);
    }));
  }
  // The null run serves as the reference; if both others equal it, they also equal each other.
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0], runs[2]);
}

}  // namespace
}  // namespace engine::test
