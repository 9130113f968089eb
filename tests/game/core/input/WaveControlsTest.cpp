// The Vive Focus back end (WaveControls) against the simulated controller: it
// registers itself on the Focus rig, fills the table from the right
// controller's presses, tells a turn from a speed step by where the pad was
// pressed, follows its tracker's role for touch, axis, connection and pose, and
// leaves nothing behind in frames without a controller.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/xr/FocusKit.h"
#include "engine/xr/FocusPoseTracker.h"
#include "game/core/input/WaveControls.h"
#include "tests/game/core/input/InputTestSupport.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::xr::Axis;
using engine::xr::Control;
using engine::xr::FocusRole;
using engine::xr::Hand;

class WaveControlsTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    devices().Configure(engine::xr::HeadsetFamily::ViveFocus);
    pointer.Install();
  }
  /// The rig as the boot scene carries it: "FocusRig" with the back end,
  /// "Controller" whose first child has the controller's tracker, and "head".
  void Build(FocusRole role = FocusRole::RightController) {
    rig = Make(Controls::kViveFocusRigName);
    rig->SetActive(false);
    engine::GameObject* controllerRoot = engine::GameObject::Create("Controller", rig->transform());
    hand = engine::GameObject::Create("Hand", controllerRoot->transform());
    tracker = hand->AddComponent<engine::xr::FocusPoseTracker>();
    tracker->role = role;
    head = engine::GameObject::Create("head", rig->transform());
    auto* headTracker = head->AddComponent<engine::xr::FocusPoseTracker>();
    headTracker->role = FocusRole::Head;
    c = rig->AddComponent<WaveControls>();
    c->controller = engine::Handle<engine::xr::FocusPoseTracker>(tracker);
    c->hmd = engine::Handle<engine::xr::FocusPoseTracker>(headTracker);
    c->triggerButtons = {ZelkButton::Action};
    c->menuButtons = {ZelkButton::Menu};
    c->touchpadButtons = {ZelkButton::Back};
    c->DpadUpButtons = {ZelkButton::DPadUp};
    c->DpadDownButtons = {ZelkButton::DPadDown};
    c->DpadLeftButtons = {ZelkButton::DPadLeft};
    c->DpadRightButtons = {ZelkButton::DPadRight};
    rig->SetActive(true);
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
  ButtonState S(ZelkButton b) const { return c->GetButtonState(b); }

  ScriptedPointerScene pointer;
  engine::GameObject* rig = nullptr;
  engine::GameObject* hand = nullptr;
  engine::GameObject* head = nullptr;
  engine::xr::FocusPoseTracker* tracker = nullptr;
  WaveControls* c = nullptr;
};

TEST_F(WaveControlsTest, TheRigNameIsTheKitsAndTheBackEndRegistersItself) {
  EXPECT_STREQ(Controls::kViveFocusRigName, engine::xr::kFocusRigObjectName);
  EXPECT_STREQ(Controls::kViveFocusRigName, "FocusRig");
  Build();
  EXPECT_EQ(Controls::Live(), c);
  EXPECT_EQ(c->controllerTransform.get(), hand->transform());
}

TEST_F(WaveControlsTest, PressesFillTheirLists) {
  struct Case {
    const char* what;
    Control control;
    ZelkButton button;
  };
  const Case cases[] = {
      {"trigger (digital and analogue ids)", Control::Trigger, ZelkButton::Action},
      {"menu", Control::Menu, ZelkButton::Menu},
      {"pad press in the middle", Control::Touchpad, ZelkButton::Back},
  };
  Build();
  c->bumperButtons = {ZelkButton::VelocityChange};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<ButtonState> seen;
    Press(k.control, true);
    for (int i = 0; i < 2; ++i) {
      Frames(1);
      seen.push_back(S(k.button));
    }
    Press(k.control, false);
    for (int i = 0; i < 2; ++i) {
      Frames(1);
      seen.push_back(S(k.button));
    }
    EXPECT_EQ(seen, (std::vector<ButtonState>{ButtonState::Pressed, ButtonState::Held, ButtonState::Released,
                                              ButtonState::None}));
  }
  Press(Control::Trigger, true);
  Frames(1);
  EXPECT_EQ(S(ZelkButton::VelocityChange), ButtonState::Pressed) << "the trigger feeds the bumper list too";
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

TEST_F(WaveControlsTest, DisconnectedOrWithoutATrackerNothingLingers) {
  Build();
  Press(Control::Menu, true);
  Touch(true, {0.2f, 0});
  Frames(1);
  ASSERT_EQ(S(ZelkButton::Menu), ButtonState::Pressed);
  ASSERT_TRUE(devices().SetConnected(Hand::Right, false));
  pointer.calls.clear();
  Frames(1);
  EXPECT_FALSE(c->isControllerConnected());
  EXPECT_EQ(S(ZelkButton::Menu), ButtonState::None);
  EXPECT_EQ(c->GetTouchState(), TouchState::None);
  EXPECT_EQ(c->GetControllerOrientation(), engine::Quaternion::identity());
  EXPECT_FALSE(pointer.calls.empty()) << "the device exists: the pointer is still cast";
  ASSERT_TRUE(devices().SetConnected(Hand::Right, true));
  Frames(1);
  EXPECT_EQ(c->GetTouchState(), TouchState::None) << "the cut-off touch does not end as a Released";

  Press(Control::Menu, true);
  Frames(1);
  ASSERT_EQ(S(ZelkButton::Menu), ButtonState::Pressed);
  engine::Destroy(hand);
  Frames(2);
  EXPECT_EQ(S(ZelkButton::Menu), ButtonState::None) << "a Pressed is not repeated while the tracker is gone";
  EXPECT_FALSE(c->RotatedLeft() || c->SpeedChanged());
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

TEST_F(WaveControlsTest, FixedAnswersAndThePose) {
  Build();
  engine::xr::Pose pose{{0.2f, 1.1f, 0.3f}, engine::Quaternion::Euler(10, 20, 0)};
  ASSERT_TRUE(devices().SetControllerPose(Hand::Right, pose));
  devices().SetHeadPosition({0, 1.5f, 0});
  Frames(1);
  EXPECT_FALSE(c->ShowControllerUI());
  EXPECT_FLOAT_EQ(c->GetCurrentHeightOffset(), 1.5f);
  EXPECT_EQ(c->GetControllerOrientation(), pose.rotation);
  engine::GameObject* probe = Make("Probe");
  c->SetPointerTransform(probe->transform());
  EXPECT_EQ(probe->transform()->position(), pose.position);
  EXPECT_EQ(c->GetPointerCurrentObject(), nullptr);
}

}  // namespace
}  // namespace game::test
