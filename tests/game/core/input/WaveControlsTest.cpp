// The Vive Focus back end (WaveControls) against the simulated controller:
// what only it does (it registers itself on the Focus rig, tells a turn from a
// speed step by where the pad was pressed, follows its tracker's role for
// touch, axis, connection and pose, and reads presses from the right
// controller). What every back end does is in BackEndContractTest.cpp.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/xr/FocusKit.h"
#include "tests/game/core/input/BackEndRigs.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::xr::Axis;
using engine::xr::Control;
using engine::xr::FocusRole;
using engine::xr::Hand;

class WaveControlsTest : public BackEndTest<WaveBackEnd> {
 protected:
  /// The rig as the boot scene carries it, its tracker in the given role.
  void Build(FocusRole role = FocusRole::RightController) {
    rig.role = role;
    rig.Build();
    c = rig.c;
    hand = rig.hand;
  }
  void Press(Control k, bool on, Hand h = Hand::Right) { ASSERT_TRUE(devices().SetPressed(h, k, on)); }
  void Touch(bool on, Vector2 at = {}, Hand h = Hand::Right) {
    ASSERT_TRUE(devices().SetTouched(h, Control::Touchpad, on));
    if (on) {
      ASSERT_TRUE(devices().SetAxis(h, Axis::Touchpad, at));
    }
  }
  void Click(bool on, Vector2 at = {}, Hand h = Hand::Right) {
    Touch(on, at, h);
    Press(Control::Touchpad, on, h);
  }

  engine::GameObject* hand = nullptr;
  WaveControls* c = nullptr;
};

TEST_F(WaveControlsTest, TheRigNameIsTheKitsAndTheBackEndRegistersItself) {
  EXPECT_STREQ(Controls::kViveFocusRigName, engine::xr::kFocusRigObjectName);
  EXPECT_STREQ(Controls::kViveFocusRigName, "FocusRig");
  Build();
  EXPECT_EQ(Controls::Live(), c);
  EXPECT_EQ(c->controllerTransform.get(), hand->transform());
}

TEST_F(WaveControlsTest, WhereThePadIsPressedTellsATurnFromASpeedStep) {
  struct Case {
    Vector2 at;
    ZelkButton dpad;  // None: no D-pad button
    bool offCentre, left, right, speed;
  };
  const Case cases[] = {
      {{-0.8f, 0}, ZelkButton::DPadLeft, true, true, false, false},
      {{0.8f, 0.1f}, ZelkButton::DPadRight, true, false, true, false},
      {{0, 0}, ZelkButton::None, false, false, false, true},
      {{0.2f, 0.9f}, ZelkButton::None, false, false, false, true},     // inside the taller vertical dead zone
      {{-0.1f, 0.96f}, ZelkButton::DPadUp, true, true, false, false},  // off-centre vertically, finger left
      {{0.1f, -0.96f}, ZelkButton::DPadDown, true, false, true, false},
  };
  Build();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "at (" << k.at.x << ", " << k.at.y << ")");
    Click(true, k.at);
    Frames(1);
    EXPECT_EQ(S(ZelkButton::Back), ButtonState::Pressed);
    EXPECT_EQ(c->DPad_Not_MiddlePress, k.offCentre);
    for (ZelkButton b : {ZelkButton::DPadLeft, ZelkButton::DPadRight, ZelkButton::DPadUp, ZelkButton::DPadDown})
      EXPECT_EQ(S(b), b == k.dpad ? ButtonState::Pressed : ButtonState::None) << static_cast<int>(b);
    EXPECT_EQ(c->RotatedLeft(), k.left);
    EXPECT_EQ(c->RotatedRight(), k.right);
    EXPECT_EQ(c->SpeedChanged(), k.speed);
    EXPECT_FALSE(c->SpeedIncreased() || c->SpeedDecreased());
    Frames(1);
    EXPECT_FALSE(c->RotatedLeft() || c->RotatedRight() || c->SpeedChanged()) << "only in the frame of the press";
    Click(false);
    Frames(2);
  }
}

TEST_F(WaveControlsTest, TouchSwipeAndPositions) {
  Build();
  EXPECT_EQ(c->GetTouchPosition(), (Vector2{0, 0}));
  Touch(true, {-0.5f, 0});
  Frames(1);
  EXPECT_EQ(c->GetTouchState(), TouchState::Pressed);
  EXPECT_EQ(c->GetNativeTouchPosition(), (Vector2{-0.5f, 0}));
  Touch(true, {1, 1});
  Frames(1);
  EXPECT_EQ(c->GetTouchState(), TouchState::Held);
  EXPECT_EQ(c->GetTouchPosition(), (Vector2{1, 0}));
  Touch(true, {0.35f, 0});
  Frames(1);
  Touch(false);
  Frames(1);
  EXPECT_EQ(c->GetTouchState(), TouchState::Released);
  EXPECT_EQ(c->GetSwipe(Handedness::Left), SwipeState::Right) << "0.85 to the right within the swipe time";
  EXPECT_FALSE(c->RotatedRight()) << "swipes do not turn on this headset";
  EXPECT_EQ(c->GetNativeTouchPosition(), (Vector2{0, 0}));
  Frames(1);
  EXPECT_EQ(c->GetSwipe(Handedness::Left), SwipeState::None);
}

TEST_F(WaveControlsTest, AnInvalidRoleGivesNoDevice) {
  Build(FocusRole::Head);
  Press(Control::Menu, true);
  Frames(1);
  EXPECT_FALSE(c->Controller().has_value());
  EXPECT_FALSE(c->isControllerConnected());
  EXPECT_EQ(S(ZelkButton::Menu), ButtonState::None);
}

// With two controllers (the Vive's pair stands in), a left-role tracker takes
// touch, axis, connection and pose from the left one and presses from the right.
TEST_F(WaveControlsTest, ALeftRoleTrackerStillReadsPressesFromTheRightController) {
  devices().Configure(engine::xr::HeadsetFamily::Vive);
  Build(FocusRole::LeftController);
  engine::xr::Pose leftPose{{-0.3f, 1.0f, 0.2f}, engine::Quaternion::Euler(0, 30, 0)};
  ASSERT_TRUE(devices().SetControllerPose(Hand::Left, leftPose));
  Press(Control::Trigger, true, Hand::Left);
  Touch(true, {0.5f, 0}, Hand::Left);
  Frames(1);
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::None);
  EXPECT_EQ(c->GetTouchState(), TouchState::Pressed);
  EXPECT_EQ(c->GetNativeTouchPosition(), (Vector2{0.5f, 0}));
  EXPECT_EQ(c->GetControllerOrientation(), leftPose.rotation);
  Press(Control::Trigger, true, Hand::Right);
  Frames(1);
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::Pressed);
  ASSERT_TRUE(devices().SetConnected(Hand::Left, false));
  Frames(1);
  EXPECT_FALSE(c->isControllerConnected()) << "the connection is the left controller's";
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::None);
}

// The Focus has one controller; a left-handed player has no right controller
// at all, and the buttons must still work.
TEST_F(WaveControlsTest, ALeftHandedPlayerWithTheOneControllerCanPress) {
  devices().SetDominantHand(Hand::Left);
  Build(FocusRole::LeftController);
  Press(Control::Trigger, true, Hand::Left);
  Frames(1);
  EXPECT_TRUE(c->isControllerConnected());
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::Pressed);
}

}  // namespace
}  // namespace game::test
