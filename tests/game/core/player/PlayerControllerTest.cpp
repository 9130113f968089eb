// The player rig: snap turns and their lock-out, the speed step, teleport
// placement with its rotation policies, the screen shake and recalibration.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/xr/XrSystem.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/input/Controls.h"
#include "game/core/platform/CameraManager.h"
#include "game/core/platform/PlatformManager.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/tutorial/TutorialCardMenu.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::test::kFrame;
using RT = PlayerController::RotationType;

/// A back end whose turn and speed answers the test sets for the next frame.
class ScriptedControls : public Controls {
 public:
  // Each answer is a plain flag that holds until Clear, so several set before one frame are seen
  // together in that frame. With all of them false the back end asks for no turn and no speed
  // step.
  bool left = false, right = false, changed = false, up = false, down = false;
  bool RotatedLeft() const override { return left; }
  bool RotatedRight() const override { return right; }
  bool SpeedChanged() const override { return changed; }
  bool SpeedIncreased() const override { return up; }
  bool SpeedDecreased() const override { return down; }
  void Clear() { left = right = changed = up = down = false; }
};

// World yaw in degrees. A left turn from zero reads as 315 rather than -45, so expected values are
// written in the 0 to 360 range.
float Yaw(const engine::Transform* t) { return t->rotation().eulerAngles().y; }

class PlayerControllerTest : public engine::test::WorldFixture {
 protected:
  // The types are registered and the platform is set before the template is instantiated, so the
  // rig is built with both in place.
  void SetUp() override {
    WorldFixture::SetUp();
    test::RegisterAllTypes();
    PlatformManager::SetPlatformForTests(Platform::Oculus_Go);
    std::string err;
    engine::GameObject* rig = engine::Instantiate(engine::TemplateRef::Get("PlayerRig", err));
    ASSERT_NE(rig, nullptr) << err;
    pc = rig->GetComponent<PlayerController>();
    // The scripted back end replaces the rig's as the live one (a second live
    // back end would remove itself).
    Controls::Instance = engine::Handle<Controls>();
    controls = engine::GameObject::Create("Scripted")->AddComponent<ScriptedControls>();
    Controls::Instance = engine::Handle<Controls>(controls);
    // The player reads its back end through its own handle, so changing Controls::Instance alone
    // would not make it listen to the scripted one.
    pc->m_Controls = controls;
    fx = CameraEffects::Instance.get().get();
  }
  /// One frame with the given answers, cleared afterwards.
  void Press(bool ScriptedControls::*what) {
    // The pointer to member picks the flag. It is up for exactly one frame, so a call stands for
    // one press and also moves the clock on by that frame.
    controls->*what = true;
    Frames(1);
    controls->Clear();
  }
  // SetUp makes no game state, so a test can also run without one. A new state starts at speed
  // index 2.
  DataStorage* MakeState() { return engine::GameObject::Create("GameState")->AddComponent<DataStorage>(); }
  // The frame lets the rig take in the new head pose before the test reads anything from it.
  void SetHeadYaw(float deg) {
    engine::xr::XrSystem::Current().devices().SetHeadRotation(Quaternion::Euler(0, deg, 0));
    Frames(1);
  }

  PlayerController* pc = nullptr;
  ScriptedControls* controls = nullptr;
  CameraEffects* fx = nullptr;
};

TEST_F(PlayerControllerTest, SnapTurnBy45WithLockOut) {
  ASSERT_NE(pc->P(), nullptr);
  EXPECT_EQ(pc->P()->gameObject()->name(), "TrackingSpace");
  Press(&ScriptedControls::right);
  EXPECT_GT(pc->timeUntilRotation, 0.0f);
  Seconds(0.08f + 2 * kFrame);
  // The turn is spread over several frames, hence the wait of 0.08 s plus two frames before the
  // full 45 degrees are checked.
  EXPECT_NEAR(Yaw(pc->P()), 45.0f, 0.01f);
  // 0.05 s after the turn's last step the lock-out still holds.
  Seconds(0.05f);
  // This press falls inside the lock-out and is dropped, not queued: the yaw is still 45 after
  // another 0.2 s. By then the lock-out is over, so the left press below turns back to 0.
  Press(&ScriptedControls::right);
  Seconds(0.2f);
  EXPECT_NEAR(Yaw(pc->P()), 45.0f, 0.01f);
  Press(&ScriptedControls::left);
  Seconds(0.2f);
  EXPECT_NEAR(Yaw(pc->P()), 0.0f, 0.01f);
}

TEST_F(PlayerControllerTest, LeftAndRightInOneFrameTurnsLeft) {
  controls->left = controls->right = true;
  Frames(1);
  controls->Clear();
  Seconds(0.2f);
  // 0 - 45 wraps to 315. A right turn would give 45, and both turns together would cancel to 0.
  EXPECT_NEAR(Yaw(pc->P()), 315.0f, 0.01f);
}

TEST_F(PlayerControllerTest, GatesOnTurningAndSpeed) {
  DataStorage* ds = MakeState();
  // The help card closed this frame: neither a turn nor a step.
  TutorialCardMenu::closedThisFrame = true;
  controls->right = controls->up = true;
  Frames(1);
  TutorialCardMenu::closedThisFrame = false;
  controls->Clear();
  Seconds(0.2f);
  EXPECT_NEAR(Yaw(pc->P()), 0.0f, 0.01f);
  // Index 2 is the starting value, so the step was refused along with the turn.
  EXPECT_EQ(ds->currentSpeedIterator, 2);
  // A running black fade refuses the turn, not the speed step.
  fx->PlayEffect(CamEffect::BlackFade);
  controls->right = controls->up = true;
  Frames(1);
  controls->Clear();
  Seconds(0.2f);
  EXPECT_NEAR(Yaw(pc->P()), 0.0f, 0.01f);
  EXPECT_EQ(ds->currentSpeedIterator, 3);
  // After a reset, turning waits for the blocker.
  Seconds(3.0f);
  // The 3 s wait above lets the black fade finish, which leaves this flag as the one thing that
  // can refuse the turn.
  TeleportPoint::PostReset_CanRotate = false;
  Press(&ScriptedControls::right);
  Seconds(0.2f);
  EXPECT_NEAR(Yaw(pc->P()), 0.0f, 0.01f);
}

// The four speeds are 5.96, 8.6, 15.2 and 21.8 at indices 0 to 3. From 2, two steps up go to 3 and
// wrap to 0, and one step down wraps back to 3.
TEST_F(PlayerControllerTest, SpeedStepsWrapAround) {
  DataStorage* ds = MakeState();
  EXPECT_FLOAT_EQ(ds->Ball_Velocity, 15.2f);
  Press(&ScriptedControls::up);
  EXPECT_FLOAT_EQ(ds->Ball_Velocity, 21.8f);
  Press(&ScriptedControls::up);
  EXPECT_EQ(ds->currentSpeedIterator, 0);
  EXPECT_FLOAT_EQ(ds->Ball_Velocity, 5.96f);
  Press(&ScriptedControls::down);
  EXPECT_EQ(ds->currentSpeedIterator, 3);
  // SpeedChanged also steps upward, so the pair goes from 3 to 0 and then to 1.
  controls->changed = controls->up = true;  // both in one frame: two steps
  Frames(1);
  controls->Clear();
  EXPECT_EQ(ds->currentSpeedIterator, 1);
  EXPECT_FLOAT_EQ(ds->Ball_Velocity, 8.6f);
}

TEST_F(PlayerControllerTest, NoBackEndOrGameStateDoesNothing) {
  Press(&ScriptedControls::up);  // no game state yet: nothing to step
  pc->m_Controls = engine::Handle<Controls>();
  DataStorage* ds = MakeState();
  Frames(2);
  // Still the starting index: the press made before the state existed is not carried over to it,
  // and frames without a back end change nothing.
  EXPECT_EQ(ds->currentSpeedIterator, 2);
}

TEST_F(PlayerControllerTest, TeleportRotationPolicies) {
  engine::Transform* p = pc->P();
  engine::Transform* r = pc->R();
  const Quaternion turned = Quaternion::Euler(0, 30, 0);
  p->SetRotation(turned);
  pc->TeleportTo(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), RT::NoRot);
  EXPECT_EQ(pc->transform()->position(), Vector3(1, 2, 3));
  EXPECT_TRUE(Quaternion::Approximately(p->rotation(), turned));
  pc->TeleportTo(Vector3(0, 0, 0), Quaternion::identity(), RT::RotReset);
  EXPECT_TRUE(Quaternion::Approximately(p->rotation(), Quaternion::identity()));
  // RotDefault adds the given turn to the one P already has, so two calls with 20 degrees make 40.
  pc->TeleportTo(Vector3(0, 0, 0), Quaternion::Euler(0, 20, 0), RT::RotDefault);
  pc->TeleportTo(Vector3(0, 0, 0), Quaternion::Euler(0, 20, 0), RT::RotDefault);
  EXPECT_NEAR(Yaw(p), 40.0f, 0.01f);
  // Written directly instead of turning the head. No frame runs before the teleport, so nothing
  // recomputes the angle in between.
  pc->lastLookAtAngle = 90.0f;
  pc->TeleportTo(Vector3(0, 0, 0), Quaternion::Euler(0, 10, 0), RT::RecalibratePlusSnap);
  // R takes the given yaw less the look angle: 10 - 90 = -80, which reads as 280. P's own 40 on
  // top of that gives 320.
  EXPECT_NEAR(Yaw(r), 280.0f, 0.01f);
  EXPECT_NEAR(Yaw(p), 320.0f, 0.01f) << "P keeps its local turn under the new R";
}

TEST_F(PlayerControllerTest, RecalibrateFacesThePointsForward) {
  // All three passes use the same rig, so each starts from the rotation the last one left. Neither
  // that, the head yaw nor the 33 degrees put on P may show in the result.
  for (float head : {0.0f, 70.0f, 200.0f}) {
    SetHeadYaw(head);
    pc->P()->SetRotation(Quaternion::Euler(0, 33, 0));
    pc->TeleportTo(Vector3(0, 0, 0), Quaternion::Euler(0, 90, 0), RT::Recalibrate);
    EXPECT_NEAR(Yaw(pc->E()), 90.0f, 0.05f) << "head yaw " << head;
  }
}

TEST_F(PlayerControllerTest, LookAngleWindows) {
  struct Case {
    float yaw;
    float expected;
  };
  // The look angle snaps to a quarter turn: 120 is 30 from 90 but 60 from 180, so it gives 90, and
  // 340 wraps round to 0. 45 lies exactly between two quarters and gives 0 here, following a case
  // that also gave 0.
  for (Case c : {Case{85, 90}, Case{120, 90}, Case{175, 180}, Case{265, 270}, Case{340, 0}, Case{20, 0}, Case{45, 0}}) {
    SetHeadYaw(c.yaw);
    EXPECT_FLOAT_EQ(pc->lastLookAtAngle, c.expected) << c.yaw;
  }
}

TEST_F(PlayerControllerTest, ShakeReturnsExactlyAndASecondKeepsTheOriginal) {
  engine::Transform* r = pc->R();
  const Quaternion before = Quaternion::Euler(0, 12, 0);
  r->SetRotation(before);
  pc->ScreenShake(6.0f);
  Seconds(0.1f);  // part settled
  // R is still off its rest rotation here. If the second shake took the current rotation as the
  // one to return to, R would end up tilted for good.
  pc->ScreenShake(6.0f);
  Seconds(2.0f);
  EXPECT_FALSE(pc->slap);
  EXPECT_EQ(r->rotation(), before);
}

TEST_F(PlayerControllerTest, RecalibrationDuringShakeRestoresR) {
  engine::Transform* r = pc->R();
  const Quaternion before = Quaternion::Euler(0, 25, 0);
  r->SetRotation(before);
  // One shake may move R too little to notice, so it is repeated until R is over 1 degree off.
  // Otherwise the restore check could pass without anything to restore. No frame runs in the loop,
  // so the offset comes from the ScreenShake call itself.
  for (int i = 0; i < 20; ++i) {
    pc->ScreenShake(6.0f);
    if (Quaternion::Angle(r->rotation(), before) > 1.0f) break;
  }
  ASSERT_TRUE(pc->slap);
  pc->TeleportTo(Vector3(0, 0, 0), Quaternion::identity(), RT::Recalibrate);
  EXPECT_FALSE(pc->slap);
  EXPECT_EQ(r->rotation(), before);
  // The cancelled shake must not write to R again in later frames.
  Seconds(1.0f);
  EXPECT_EQ(r->rotation(), before);
}

TEST_F(PlayerControllerTest, TeleportHidesTheIntroObjects) {
  engine::GameObject* intro = engine::GameObject::Create("Intro_Objects");
  pc->teleportTutorial = intro;
  pc->TeleportTo(Vector3(0, 0, 1), Quaternion::identity());
  EXPECT_FALSE(intro->activeSelf());
}

TEST(NearestRoundTest, Table) {
  struct Case {
    float x;
    float step;
    float expected;
  };
  // A positive step gives the nearest multiple, with ties going away from zero: 7 / 2 = 3.5
  // becomes 4, giving 8, and -3 / 2 = -1.5 becomes -2, giving -4. A zero or negative step returns
  // x unchanged. In the last row the quotient is about 1e12, beyond a 32-bit integer, and x must
  // still come back intact.
  const Case cases[] = {
      {7.4f, 2.0f, 8.0f},
      {7.0f, 2.0f, 8.0f},
      {-3.0f, 2.0f, -4.0f},
      {2.4f, 1.0f, 2.0f},
      {2.3f, 0.25f, 2.25f},
      {2.4f, 0.25f, 2.5f},
      {2.375f, 0.25f, 2.5f},
      {5.0f, 0.5f, 5.0f},
      {3.7f, 0.0f, 3.7f},
      {3.7f, -1.0f, 3.7f},
      {1.0e6f + 0.3f, 1e-6f, 1.0e6f + 0.3f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(PlayerController::NearestRound(c.x, c.step), c.expected, 1e-3f) << c.x << " by " << c.step;
}

}  // namespace
}  // namespace game
