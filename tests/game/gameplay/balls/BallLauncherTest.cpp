// The launcher: counting shots down to the BALLS loss with the warnings on the
// way, the last ball's grace at a ball pickup, every gate (in a table), the
// boot-time gates and the Go touchpad gate, and what a launched ball carries.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/input/ChestBeam.h"
#include "game/core/input/UIShotDisabler.h"
#include "game/gameplay/balls/BallFactory.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/tutorial/TutorialCardMenu.h"
#include "tests/game/gameplay/support/RigFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

// Fires the launcher by simulated presses and reads the outcome from the Balls counter, the ball
// objects in the world, the warning queue and the number of loss requests. The two frames in SetUp
// let the rig settle before the first press. Several gates are static flags shared by the whole
// process, so a test that closes one by hand opens it again. One derived fixture starts with the
// counter at zero to reach the last-ball rules, and another builds rig and game state itself to
// control their order.
class BallLauncherTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    Frames(2);
  }
};

// The tuning menu does not limit Ball_Mass; two decrements leave it below zero.
TEST_F(BallLauncherTest, ABallMassOfZeroOrLessLeavesTheBallItsOwnMassWithOneWarning) {
  // The first value is 0.015 less two steps of about 0.01, roughly -0.005; the second is the edge
  // itself.
  for (float mass : {0.015f - 2 * 0.010000001f, 0.0f}) {
    // Cleared for each value, so the count of one warning belongs to a single shot.
    log->Clear();
    ds->Ball_Mass = mass;
    Press();
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "BallLauncher: Ball_Mass"), 1) << mass;
    EXPECT_EQ(log->Count(engine::LogLevel::Error, ""), 0) << mass;
  }
  ASSERT_EQ(BallCount(), 2);
  // A positive mass shows that the unusable setting was not passed on to the body.
  for (Ball* b : engine::FindObjectsOfType<Ball>()) EXPECT_GT(b->GetComponent<engine::Rigidbody>()->mass(), 0.0f);
  EXPECT_EQ(ds->Balls, 23) << "the shots still count";
}

// The counter may reach 0 without a loss: the 25th shot leaves 0, and the 26th takes it to -1 and
// loses. Warnings come with the shots that leave 3, 2 and 1, and there is none for 0.
TEST_F(BallLauncherTest, TwentyFivePressesCountDownWithWarningsAndTheNextOneLoses) {
  for (int i = 0; i < 25; ++i) Press();
  EXPECT_EQ(ds->Balls, 0);
  EXPECT_EQ(BallCount(), 25);
  EXPECT_EQ(warnings->m_ballsQueue,
            (std::vector<Warning>{{WarningType::BALLS, 3}, {WarningType::BALLS, 2}, {WarningType::BALLS, 1}}));
  EXPECT_EQ(Losses(), 0);

  // The button is held for a single frame here instead of using Press, so the counter, the ball
  // and the loss request are all checked in the frame of the shot.
  Hold(true);
  Frames(1);  // the 26th: launched, the count is -1 and the loss is asked for in this frame
  EXPECT_EQ(ds->Balls, -1);
  EXPECT_EQ(BallCount(), 26);
  EXPECT_EQ(Losses(), 1);
  Hold(false);
  Frames(1);

  // The loss sets this flag, which is also one of the launcher's gates, and so blocks the next
  // press.
  EXPECT_TRUE(TeleportWinObserver::PlayingEndAnimation);
  Press();  // the loss plays: no ball and no second request
  EXPECT_EQ(BallCount(), 26);
  EXPECT_EQ(ds->Balls, -1);
  EXPECT_EQ(Losses(), 1);
  EXPECT_EQ(warnings->m_ballsQueue.size(), 3u);
}

// A shot follows the moment of pressing, not the held state, so the flag drops in the second frame
// although the button is still down.
TEST_F(BallLauncherTest, AShotFlagsOnlyItsOwnFrame) {
  Hold(true);
  Frames(1);
  EXPECT_TRUE(BallLauncher::BallShotThisFrame);
  Frames(1);  // held, not pressed
  EXPECT_FALSE(BallLauncher::BallShotThisFrame);
  Hold(false);
  Frames(1);
  EXPECT_FALSE(BallLauncher::BallShotThisFrame);
}

// The ball should leave the hand straight towards the aim point, whatever way the hand itself
// points, at 15.2 units a second.
TEST_F(BallLauncherTest, ALaunchedBallFliesAtTheAimPointAtTheStepsSpeedInItsColour) {
  Hold(true);
  Frames(1);
  std::vector<Ball*> balls = engine::FindObjectsOfType<Ball>();
  ASSERT_EQ(balls.size(), 1u);
  Ball* b = balls[0];
  engine::Rigidbody* rb = b->m_rigidBody.get();
  const Vector3 hand = Controls::Live()->controllerTransform->position();
  EXPECT_FLOAT_EQ(rb->velocity().magnitude(), 15.2f);
  // Normalised first, so the distance to the aim point does not affect the speed.
  const Vector3 expected = (ChestBeam::finalPosition.get() - hand).normalized() * 15.2f;
  EXPECT_NEAR((rb->velocity() - expected).magnitude(), 0.0f, 1e-3f);
  // Gravity stays off in flight and is switched on by the ball's own contact rules.
  EXPECT_FALSE(rb->useGravity());
  EXPECT_FLOAT_EQ(rb->mass(), ds->Ball_Mass);
  EXPECT_EQ(b->playerID, 0);
  EXPECT_TRUE(b->m_renderer->enabled());
  EXPECT_TRUE(b->m_collider->enabled());
  EXPECT_EQ(b->m_renderer->material()->GetColor("_MainColor"), (engine::Color{0, 0, 1, 1}));  // step 2
  EXPECT_EQ(b->m_renderer->material()->GetColor("_RimColor"), (engine::Color{1, 1, 1, 1}));
  // Balls are made as children of the factory, so moving the factory would carry them along.
  EXPECT_EQ(b->transform()->parent(), launcher->m_ballFactory->transform());
  // Untouched, it keeps its line without gravity.
  const Vector3 p0 = b->transform()->position();
  // Half a second at 15.2 covers about 7.6 units, long enough for a bent path to show as an angle.
  Seconds(0.5f);
  const Vector3 d = b->transform()->position() - p0;
  EXPECT_NEAR(Vector3::Angle(d, expected), 0.0f, 0.5f);
  EXPECT_NEAR(rb->velocity().magnitude(), 15.2f, 1e-3f);
}

// Every gate alone keeps a press from firing, and BallShotThisFrame stays false.
TEST_F(BallLauncherTest, EachGateHoldsTheShot) {
  // Each gate brings its own way to close and reopen it, so the loop can test one at a time.
  struct Gate {
    const char* name;
    std::function<void()> close, open;
  };
  std::vector<Gate> gates = {
      {"pointer button hovered", [] { UIShotDisabler::UI_BallShot_Override = true; },
       [] { UIShotDisabler::UI_BallShot_Override = false; }},
      {"firing gate closed", [] { BallLauncher::CanFire = false; }, [] { BallLauncher::CanFire = true; }},
      {"pointing at a teleport point", [] { TeleportPoint::PointingAtTeleporter = true; },
       [] { TeleportPoint::PointingAtTeleporter = false; }},
      {"ending playing", [] { TeleportWinObserver::PlayingEndAnimation = true; },
       [] { TeleportWinObserver::PlayingEndAnimation = false; }},
      {"help card open", [] { TutorialCardMenu::ShowingTutorialCard = true; },
       [] { TutorialCardMenu::ShowingTutorialCard = false; }},
      {"help card closed this frame", [] { TutorialCardMenu::closedThisFrame = true; },
       [] { TutorialCardMenu::closedThisFrame = false; }},
      {"boot not over", [] { DataStorage::SPLASHES_DONE = false; }, [] { DataStorage::SPLASHES_DONE = true; }},
  };
  // A held shot must also leave the counter at 25, or the player would pay for a ball that was not
  // fired.
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.name);
    g.close();
    Press();
    EXPECT_EQ(BallCount(), 0);
    EXPECT_EQ(ds->Balls, 25);
    EXPECT_FALSE(BallLauncher::BallShotThisFrame);
    g.open();
  }
  // With every gate open again, a press fires. That shows the earlier presses were stopped by the
  // gates and by nothing else.
  Press();
  EXPECT_EQ(BallCount(), 1);
}

TEST_F(BallLauncherTest, ARunningBlackFadeHoldsTheShot) {
  CameraEffects::Instance.get()->PlayEffect(CamEffect::BlackFade);
  Press();
  EXPECT_EQ(BallCount(), 0);
}

// The limit belongs to the blocked zone: a touch at -0.4 holds the shot, while one at -0.39 lets
// it through.
TEST_F(BallLauncherTest, ATouchAtTheLowerEdgeOfTheGoPadHoldsTheShot) {
  struct Case {
    const char* name;
    bool touch;
    float y;
    int balls;
  };
  for (const Case& c : std::vector<Case>{{"no touch", false, 0, 1},
                                         {"at -0.39", true, -0.39f, 1},
                                         {"at -0.4", true, -0.4f, 0},
                                         {"at -0.9", true, -0.9f, 0}}) {
    SCOPED_TRACE(c.name);
    // Balls from earlier rows stay in the world, so each row counts the increase.
    const int before = BallCount();
    if (c.touch) {
      devices().SetTouched(engine::xr::Hand::Right, engine::xr::Control::Touchpad, true);
      devices().SetAxis(engine::xr::Hand::Right, engine::xr::Axis::Touchpad, {0.0f, c.y});
    }
    Press();
    // Lifts the finger and runs a frame, so the next row starts from an untouched pad.
    devices().SetTouched(engine::xr::Hand::Right, engine::xr::Control::Touchpad, false);
    Frames(1);
    EXPECT_EQ(BallCount() - before, c.balls);
  }
}

// The aim point lies on the hand, so the direction has zero length and dividing by that length
// would give NaN. The ball is still launched, with a velocity of exactly zero.
TEST_F(BallLauncherTest, AnAimPointOnTheControllerLaunchesAStillBallNotANaN) {
  // Without the rig's aim-point writer the point stays where the test puts it.
  pc->GetComponent<ChestBeam>()->SetEnabled(false);
  Frames(1);
  // Written after the frame that follows disabling the writer, so nothing overwrites it before the
  // shot.
  ChestBeam::finalPosition = Controls::Live()->controllerTransform->position();
  Hold(true);
  Frames(1);
  std::vector<Ball*> balls = engine::FindObjectsOfType<Ball>();
  ASSERT_EQ(balls.size(), 1u);
  const Vector3 v = balls[0]->m_rigidBody->velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  EXPECT_EQ(v, Vector3::zero());
}

// Starts every test one shot before the loss, with the counter at 0, so the first press fires the
// ball that takes it to -1.
class BallLauncherLastBallTest : public BallLauncherTest {
 protected:
  void SetUp() override {
    BallLauncherTest::SetUp();
    ds->Balls = 0;
  }
  /// A box named name straight ahead of the remote.
  engine::GameObject* Ahead(const char* name) {
    engine::Transform* hand = Controls::Live()->controllerTransform.get();
    engine::GameObject* go = engine::GameObject::Create(name);
    // Placed 8 units along the hand's forward direction, to lie in the line of the shot.
    go->transform()->SetPosition(hand->position() + hand->forward() * 8.0f);
    go->AddComponent<engine::SphereCollider>();
    return go;
  }
};

// Something does stand ahead here, but its name is not that of a ball pickup, so no grace is
// given.
TEST_F(BallLauncherLastBallTest, WithoutAPickupAheadTheLossComesAtOnce) {
  Ahead("Wall");
  Press();
  EXPECT_EQ(ds->Balls, -1);
  EXPECT_EQ(BallCount(), 1);
  EXPECT_EQ(Losses(), 1);
}

// The name is lower-cased before the test, so any capitalisation counts.
TEST_F(BallLauncherLastBallTest, AtABallPickupTheLossWaitsSevenSeconds) {
  Ahead("BulletPickup");
  Hold(true);
  Frames(1);
  const int shotFrame = engine::Time::FrameCount();
  Hold(false);
  EXPECT_EQ(BallCount(), 1);
  EXPECT_EQ(Losses(), 0);
  int lossFrame = -1;
  // Looks for up to 576 frames, one second beyond the expected time, and stops at the first loss
  // so that its frame number is exact.
  for (int i = 0; i < 8 * 72 && lossFrame < 0; ++i) {
    Frames(1);
    if (Losses() > 0) lossFrame = engine::Time::FrameCount();
  }
  // A value of -1 means no loss came within the loop, which would make the difference below
  // meaningless.
  ASSERT_GT(lossFrame, 0);
  EXPECT_NEAR(lossFrame - shotFrame, 7 * 72, 1);
}

TEST_F(BallLauncherLastBallTest, ACountAboveZeroWithinTheGraceEndsItWithoutALoss) {
  Ahead("bULLet_pickup");
  Press();
  Seconds(3.0f);
  // The refill comes 3 seconds into the 7. The 6 seconds that follow run to 9 in total, past the
  // point where the loss would have come.
  ds->Balls = 6;
  Seconds(6.0f);
  EXPECT_EQ(Losses(), 0);
  EXPECT_FALSE(launcher->stillZero);
}

// The grace covers the ball in flight, not further shots: the second press ends the wait with a
// loss and creates no ball.
TEST_F(BallLauncherLastBallTest, APressDuringTheGraceLosesAtOnceAndFiresNothing) {
  Ahead("BulletPickup");
  Press();
  Press();
  EXPECT_EQ(BallCount(), 1);
  EXPECT_EQ(Losses(), 1);
}

// Builds on the plainer fixture, so each test decides when the rig and the game state come into
// being.
class BallLauncherBootTest : public GameplayFixture {};

// The rig exists before the game scene: a press then must reach no game state.
TEST_F(BallLauncherBootTest, NothingFiresWithoutTheGameStateOrBeforeTheBootEnds) {
  BuildRig(false);
  Frames(2);
  Press();
  EXPECT_EQ(BallCount(), 0);
  // The state now exists, but the boot flag is still unset, so the press must neither fire nor
  // lower the counter.
  DataStorage* ds = MakeState();
  Press();
  EXPECT_EQ(BallCount(), 0);
  EXPECT_EQ(ds->Balls, 25);
  DataStorage::SPLASHES_DONE = true;
  Press();
  EXPECT_EQ(BallCount(), 1);
  EXPECT_EQ(ds->Balls, 24);
}

// The launcher must have its references once the rig is built, as the test assigns none of them.
TEST_F(BallLauncherBootTest, TheLauncherFindsItsPartnersOnTheRig) {
  BuildRig();
  EXPECT_EQ(launcher->m_controls.get(), Controls::Live());
  EXPECT_EQ(launcher->m_warningManager.get(), warnings);
  EXPECT_NE(launcher->m_ballFactory.get(), nullptr);
  EXPECT_NE(launcher->audioSource.get(), nullptr);
  EXPECT_NE(launcher->impact, nullptr);
  EXPECT_EQ(launcher->m_playerController.get(), pc);
  // Checked for null first, because two null pointers would pass the equality check that follows.
  EXPECT_NE(warnings->m_PlayerLookCam.get(), nullptr);
  EXPECT_EQ(warnings->m_PlayerLookCam.get(), pc->E());
}

}  // namespace
}  // namespace game::test
