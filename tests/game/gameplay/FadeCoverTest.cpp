// The black fade hides a change of view only when the view is already black:
// played from boot on the real scenes, every change it covers (the boot's
// placement of the rig, the opening's swap of the gallery for the cutscene and
// its close, a teleport's move, an ending's end scene and its return to the
// start, the full reset) comes in a frame drawn at full black, or for the
// opening's close, after the fade has been full black and begun to clear.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Timeline.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/core/effects/CamFX_BlackFade.h"
#include "game/core/effects/CameraEffects.h"
#include "game/gameplay/ending/TeleportWinObserver.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "tests/game/core/support/Opening.h"
#include "tests/game/gameplay/support/GameSceneFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

class FadeCoverTest : public GameSceneFixture {
 protected:
  static float Alpha() {
    CameraEffects* fx = CameraEffects::Instance.get().get();
    CamFX_BlackFade* fade = fx ? fx->BlackFade() : nullptr;
    return fade ? fade->fadeAlpha : -1.0f;
  }
  /// Steps frames until changed() holds after a frame; the fade's alpha drawn
  /// in that frame, or -1 when it does not happen within the limit. peak, when
  /// given, gets the highest alpha drawn before that frame.
  float AlphaWhen(const std::function<bool()>& changed, float limitSeconds = 40.0f, float* peak = nullptr) {
    for (int i = 0; i < limitSeconds * 72; ++i) {
      Frames(1);
      if (changed()) return Alpha();
      if (peak && Alpha() > *peak) *peak = Alpha();
    }
    return -1.0f;
  }
  void TapSkipKey() {
    auto& keys = engine::InputSystem::Current().state();
    keys.SetKey(engine::KeyCode::Backslash, true);
    keys.SetKey(engine::KeyCode::Backslash, false);
  }
  /// Aims at the point's foot and presses Action: the teleport to it starts
  /// and its fade plays. to gets the point's position, where the player goes.
  void SelectTeleport(const char* name, Vector3& to) {
    TeleportPoint* target = PointNamed(name);
    ASSERT_NE(target, nullptr);
    AimAt(target->transform()->position() + Vector3{0, -0.6f, 0});
    ASSERT_TRUE(TeleportPoint::PointingAtTeleporter);
    to = target->transform()->position();
    Hold(true);
    Frames(1);
    Hold(false);
    ASSERT_TRUE(CameraEffects::Instance.get()->isPlaying(CamEffect::BlackFade));
  }
  void EnterPlay() {
    ASSERT_TRUE(PlayThroughOpening());
    TakeLiveGame();
    // The opening has released play: its three force-offs of the fade are over.
    for (int i = 0; i < 3 * 72 && !OpeningReached("released"); ++i) Frames(1);
    ASSERT_TRUE(OpeningReached("released"));
    ASSERT_FALSE(CameraEffects::Instance.get()->isPlaying(CamEffect::BlackFade));
  }
};

TEST_F(FadeCoverTest, TheBootsPlacementAndTheOpeningsSwapsComeAtFullBlack) {
  PlayerController* rig = nullptr;
  Vector3 before;
  const float placed = AlphaWhen([&] {
    if (!rig) {
      rig = engine::FindObjectOfType<PlayerController>();
      if (rig) before = rig->transform()->position();
      return false;
    }
    return rig->transform()->position() != before;
  });
  EXPECT_FLOAT_EQ(placed, 1.0f) << "the rig is placed on the start point";
  ASSERT_TRUE(DataStorage::SPLASHES_DONE);

  for (int i = 0; i < 5 * 72 && !OpeningReached("gallery"); ++i) Frames(1);
  ASSERT_TRUE(OpeningReached("gallery"));
  TapSkipKey();
  EXPECT_FLOAT_EQ(AlphaWhen([] { return OpeningReached("cutscene"); }), 1.0f)
      << "the gallery gives way to the cutscene";

  // Without a press the cutscene runs its 26 s and its closing fade starts
  // half a second before the end; the cutscene closes at 0.95 on the way down.
  engine::GameObject* cutscene = engine::GameObject::Find("OpeningCutscene");
  ASSERT_NE(cutscene, nullptr);
  float peak = 0.0f;
  auto closingStarted = [] { return CameraEffects::Instance.get()->isPlaying(CamEffect::BlackFade); };
  for (int i = 0; i < 5 * 72 && closingStarted(); ++i) Frames(1);  // the fade that opened the cutscene clears
  ASSERT_GT(AlphaWhen(closingStarted, 30.0f), 0.0f);
  const float closed = AlphaWhen([&] { return !cutscene->activeSelf(); }, 5.0f, &peak);
  EXPECT_FLOAT_EQ(peak, 1.0f) << "full black before the cutscene closes";
  EXPECT_LE(closed, 0.95f);
  EXPECT_GT(closed, 0.8f);
  const float handedOver =
      OpeningReached("handOver") ? closed : AlphaWhen([] { return OpeningReached("handOver"); }, 2.0f);
  EXPECT_LE(handedOver, 0.9f);
  EXPECT_GT(handedOver, 0.8f) << "no second fade at the hand-over";
}

TEST_F(FadeCoverTest, ATeleportMovesThePlayerAtFullBlack) {
  EnterPlay();
  Vector3 to;
  SelectTeleport("Teleport_01", to);
  if (HasFatalFailure()) return;
  EXPECT_FLOAT_EQ(AlphaWhen([&] { return pc->transform()->position() == to; }, 2.0f), 1.0f);
}

// The opening's release forces its fade off three times, 0.4 s apart; a
// teleport selected between the first and the second still moves the player
// at full black.
TEST_F(FadeCoverTest, ATeleportWithinTheOpeningsReleaseMovesThePlayerAtFullBlack) {
  ASSERT_TRUE(PlayThroughOpening());
  TakeLiveGame();
  Vector3 to;
  SelectTeleport("Teleport_01", to);
  if (HasFatalFailure()) return;
  const double sincePlay = engine::Time::UnscaledTimeDouble() -
                           engine::World::Current().GetSubsystem<engine::Timeline>().marks().at("play").t;
  ASSERT_LT(sincePlay, 0.4) << "the teleport comes between the first force-off and the second";
  EXPECT_FLOAT_EQ(AlphaWhen([&] { return pc->transform()->position() == to; }, 2.0f), 1.0f);
}

TEST_F(FadeCoverTest, TheFullResetMovesTheLevelAtFullBlack) {
  EnterPlay();
  ds->Balls = 3;
  engine::FindObjectOfType<NestedTowerHandler>()->DelayReset();
  EXPECT_FLOAT_EQ(AlphaWhen([&] { return ds->Balls == 25; }, 2.0f), 1.0f);
}

TEST_F(FadeCoverTest, AnEndingShowsItsSceneAndReturnsToTheStartAtFullBlack) {
  EnterPlay();
  auto* observer = engine::FindObjectOfType<TeleportWinObserver>();
  ASSERT_NE(observer, nullptr);
  ds->Balls = 0;
  observer->HandleLose(LoseCondition::BALLS);
  EXPECT_FLOAT_EQ(AlphaWhen([&] { return static_cast<bool>(observer->WinLoseAnimation); }, 8.0f), 1.0f)
      << "the lose scene appears";
  TeleportPoint* start = PointNamed("TeleportStart");
  ASSERT_NE(start, nullptr);
  pc->transform()->SetPosition(start->transform()->position() + Vector3{0, 0, 3});  // away from the start
  Hold(true);                                                                       // skips the end view
  Frames(1);
  Hold(false);
  EXPECT_FLOAT_EQ(AlphaWhen([&] { return pc->transform()->position() == start->transform()->position(); }, 4.0f), 1.0f)
      << "the player goes back to the start";
  EXPECT_FLOAT_EQ(AlphaWhen([&] { return ds->Balls == 25 && ds->Lives == 3; }, 2.0f), 1.0f) << "the level is reset";
}

}  // namespace
}  // namespace game::test
