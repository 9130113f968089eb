// The level clock on a bare world: its label over the first second and at a
// minute's roll-over, the TIMEOUT request at 0:00, pause and reset, and which
// clock a mirroring one binds to.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/player/PlayerController.h"
#include "game/gameplay/ending/TeleportWinObserver.h"
#include "game/gameplay/hud/timer.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game::test {
namespace {

// Builds level clocks by hand in a bare world and steps them frame by frame, 72 frames to a
// second. Each clock writes to a Text on its own object, so the tests read what a player would see
// as well as the raw minutes and seconds. The end of a run is judged through the log: a timeout
// request leaves an Info line, and a missing observer leaves an Error line. Events and mirror
// bindings are driven directly by the tests.
constexpr const char* kTimeout = "TeleportWinObserver: HandleLose TIMEOUT";

class ClockTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAllTypes();
  }
  // The clock keeps its default start of 9 minutes and 59.0 seconds, which several tests count
  // from. Passing mirror as true sets isInitialTimer, the flag of a clock that copies another
  // instead of counting.
  timer* Clock(const std::string& name, bool mirror = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* label = go->AddComponent<engine::ui::Text>();
    auto* t = go->AddComponent<timer>();
    t->timerLabel = label;
    t->isInitialTimer = mirror;
    return t;
  }
  // Reads the text the clock last wrote, not a fresh calculation, so a stale label shows up. The
  // clock must have its timerLabel set.
  static std::string Label(const timer* t) { return t->timerLabel.get()->text; }
  // A timeout request is logged only if an observer exists, so tests that count requests create
  // one first.
  TeleportWinObserver* Observer() {
    return engine::GameObject::Create("TeleportEnd")->AddComponent<TeleportWinObserver>();
  }
};

TEST_F(ClockTest, LabelsRoundTheSecondsAndNeverShowMinusZero) {
  struct Case {
    int minutes;
    float seconds;
    const char* label;
  };
  // Ties round up: 58.5 gives 59, where rounding half to even would give 58. The slightly negative
  // values occur just before a minute rolls over and must read 00 without a sign.
  const Case cases[] = {{9, 59.0f, "9:59"}, {9, 58.5f, "9:59"},  {9, 58.49f, "9:58"}, {9, 0.4f, "9:00"},
                        {9, -0.1f, "9:00"}, {9, -0.25f, "9:00"}, {9, -0.26f, "9:00"}, {0, 5.5f, "0:06"},
                        {0, 0.0f, "0:00"},  {10, 9.6f, "10:10"}};
  for (const Case& c : cases) EXPECT_EQ(timer::Label(c.minutes, c.seconds), c.label) << c.minutes << " " << c.seconds;
}

TEST_F(ClockTest, ReadsNineFiftyNineForTheFirstHalfSecond) {
  timer* t = Clock("LevelClock");
  // Frame 36 sits on the half second itself, where the float sum decides.
  for (int frame = 1; frame <= 35; ++frame) {
    Frames(1);
    ASSERT_EQ(Label(t), "9:59") << "frame " << frame;
  }
  Frames(2);
  // The label is read before each step, so the loop ends on frame 107. The two frames after it
  // pass 57.5 s, which falls on frame 108.
  for (int frame = 37; frame <= 106; ++frame) {
    ASSERT_EQ(Label(t), "9:58") << "frame " << frame;
    Frames(1);
  }
  Frames(2);
  EXPECT_EQ(Label(t), "9:57");
}

TEST_F(ClockTest, AMinuteRollsOverOnceTheSecondsFallBelowMinusAQuarter) {
  timer* t = Clock("LevelClock");
  t->seconds = 0.5f;
  std::vector<std::string> labels;
  float lowest = 1;
  while (t->minutes == 9) {
    // Sampled before the frame runs, so it catches the value that the roll-over frame starts from.
    // The seconds must already be below -0.25 while minutes is still 9.
    lowest = std::min(lowest, t->seconds);
    Frames(1);
    labels.push_back(Label(t));
    // From 0.5 down to -0.25 takes about 54 frames; the limit stops a clock that never rolls over
    // from hanging the test.
    ASSERT_LT(labels.size(), 200u);
  }
  EXPECT_LT(lowest, -0.25f);
  EXPECT_GT(lowest, -0.25f - 1.5f / 72);
  EXPECT_EQ(labels.back(), "8:59");
  for (size_t i = 0; i + 1 < labels.size(); ++i) EXPECT_EQ(labels[i], "9:00") << i;
  for (const std::string& l : labels) EXPECT_EQ(l.find('-'), std::string::npos) << l;
}

TEST_F(ClockTest, AWholeRunReachesZeroAndAsksForTheTimeoutLossUntilAnEndSceneShows) {
  timer* t = Clock("LevelClock");
  TeleportWinObserver* o = Observer();
  int frames = 0;
  while (log->Count(engine::LogLevel::Info, kTimeout) == 0 && frames < 600 * 72) {
    Frames(1);
    ++frames;
  }
  // 9 minutes of 59.25 s plus the last 59 s, and one roll-over frame per minute.
  const float expected = (9 * 59.25f + 59.0f) * 72 + 9;
  EXPECT_NEAR(frames, expected, 12);
  EXPECT_EQ(Label(t), "0:00");
  EXPECT_EQ(t->minutes, 0);
  EXPECT_EQ(t->seconds, 0.0f);
  Frames(3);  // the shell plays no ending: asked again each frame
  EXPECT_EQ(log->Count(engine::LogLevel::Info, kTimeout), 4);
  o->WinLoseAnimation = engine::GameObject::Create("LoseScene");
  Frames(3);
  EXPECT_EQ(log->Count(engine::LogLevel::Info, kTimeout), 4);
  EXPECT_EQ(Label(t), "0:00");
}

TEST_F(ClockTest, APausedClockKeepsItsLabelAndAResetWhilePausedShowsOnResume) {
  timer* t = Clock("LevelClock");
  Frames(72 * 3);
  const std::string before = Label(t);
  const float seconds = t->seconds;
  t->IsPaused = true;
  Frames(72 * 2);
  EXPECT_EQ(Label(t), before);
  EXPECT_EQ(t->seconds, seconds);
  struct Reset {
    const char* name;
    void (*raise)();
  };
  const Reset resets[] = {{"ending", [] { TeleportWinObserver::OnTimerReset->Raise(); }},
                          {"player", [] { PlayerController::OnTimerReset->Raise(); }},
                          {"full reset", [] { NestedTowerHandler::OnTimerReset->Raise(); }}};
  for (const Reset& r : resets) {
    SCOPED_TRACE(r.name);
    // Moved away from 9:59 before each event, so every event has to do the reset itself and cannot
    // pass on the result of the one before.
    t->minutes = 3;
    t->seconds = 12;
    r.raise();
    EXPECT_EQ(t->minutes, 9);
    EXPECT_EQ(t->seconds, 59.0f);
    EXPECT_TRUE(t->IsPaused);
    Frames(1);
    EXPECT_EQ(Label(t), before);
  }
  t->IsPaused = false;
  Frames(1);
  EXPECT_EQ(Label(t), "9:59");
}

TEST_F(ClockTest, ADisabledClockIgnoresTheResetEvents) {
  timer* t = Clock("LevelClock");
  t->minutes = 2;
  t->SetEnabled(false);
  TeleportWinObserver::OnTimerReset->Raise();
  PlayerController::OnTimerReset->Raise();
  NestedTowerHandler::OnTimerReset->Raise();
  EXPECT_EQ(t->minutes, 2);
  // A count of zero shows that disabling the clock removed its subscriptions, not merely that its
  // handler ignored the call.
  EXPECT_EQ(TeleportWinObserver::OnTimerReset->Count(), 0);
  EXPECT_EQ(PlayerController::OnTimerReset->Count(), 0);
  EXPECT_EQ(NestedTowerHandler::OnTimerReset->Count(), 0);
}

TEST_F(ClockTest, AMirrorBindsOnlyToACountingClock) {
  timer* counting = Clock("LevelClock");
  // Another mirror exists before the binding, so taking just any other timer could pick the wrong
  // one.
  timer* other = Clock("OtherMirror", true);
  timer* mirror = Clock("Mirror", true);
  mirror->BindMainTimer();
  other->BindMainTimer();
  EXPECT_EQ(mirror->mainTimer.get(), counting);
  EXPECT_EQ(other->mainTimer.get(), counting);
  counting->minutes = 4;
  // 30.2 is far from a rounding edge: one frame less is about 30.19 and still reads 30, so the
  // labels agree even if the mirror lags by a frame.
  counting->seconds = 30.2f;
  Frames(1);
  EXPECT_EQ(Label(mirror), Label(counting));
  EXPECT_EQ(Label(mirror)[0], '4');
}

TEST_F(ClockTest, AMirrorWithNothingToMirrorKeepsItsTimeAndNeverEndsTheRun) {
  // With an observer present, a request from either mirror would be logged, which gives the zero
  // count below its meaning.
  Observer();
  timer* mirror = Clock("Mirror", true);
  timer* otherMirror = Clock("OtherMirror", true);
  mirror->BindMainTimer();
  EXPECT_FALSE(mirror->mainTimer);  // the other one is a mirror too
  mirror->minutes = 0;
  mirror->seconds = 0;
  otherMirror->minutes = 0;
  otherMirror->seconds = 0;
  Frames(72);
  EXPECT_EQ(Label(mirror), "0:00");
  EXPECT_EQ(log->Count(engine::LogLevel::Info, kTimeout), 0);
}

TEST_F(ClockTest, ATimeoutWithNoObserverIsOneErrorAndTheClockStaysAtZero) {
  timer* t = Clock("LevelClock");
  t->minutes = 0;
  // Less than one frame of 1/72 s, so the first frame uses it up and the others run at zero
  // without a second error.
  t->seconds = 0.01f;
  Frames(10);
  EXPECT_EQ(Label(t), "0:00");
  EXPECT_EQ(log->Count(engine::LogLevel::Error, "no TeleportWinObserver"), 1);
}

}  // namespace
}  // namespace game::test
