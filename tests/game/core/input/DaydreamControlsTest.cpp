// The Daydream back end against the simulated remote: app button and touchpad
// click, the D-pad of edge touches, swipes one frame behind the touch state
// (turning and the speed step), handedness, frames without a controller, and
// Escape.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/DaydreamHeadset.h"
#include "engine/xr/DaydreamTrackedController.h"
#include "game/core/input/DaydreamControls.h"
#include "tests/game/core/input/InputTestSupport.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::xr::Axis;
using engine::xr::Control;
using engine::xr::Hand;

// Tests change the simulated remote through Press and Touch, run a frame so that the back end
// reads it, then ask the back end. A change made after Frames shows only in the next frame.
class DaydreamControlsTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    devices().Configure(engine::xr::HeadsetFamily::Daydream);
    pointer.Install();
    engine::GameObject* rig = Make("DaydreamRig");
    head = engine::GameObject::Create("head", rig->transform());
    headset = head->AddComponent<engine::xr::DaydreamHeadset>();
    controllerObject = engine::GameObject::Create("Controller", rig->transform());
    tracked = controllerObject->AddComponent<engine::xr::DaydreamTrackedController>();
    engine::GameObject* backEnd = engine::GameObject::Create("DaydreamControls", rig->transform());
    // The back end stays inactive while its handles and button lists are filled in, so that its
    // creation step sees them complete when the object is activated below.
    backEnd->SetActive(false);
    c = backEnd->AddComponent<DaydreamControls>();
    c->controller = engine::Handle<engine::xr::DaydreamTrackedController>(tracked);
    c->controllerTransform = engine::Handle<engine::Transform>(controllerObject->transform());
    c->hmd = engine::Handle<engine::xr::DaydreamHeadset>(headset);
    // Each physical source feeds one button of its own, so a wrong button in a test points to the
    // source that was misread.
    c->menuButtons = {ZelkButton::Menu};
    c->touchpadButtons = {ZelkButton::Action};
    c->DpadUpButtons = {ZelkButton::DPadUp};
    c->DpadDownButtons = {ZelkButton::DPadDown};
    c->DpadLeftButtons = {ZelkButton::DPadLeft};
    c->DpadRightButtons = {ZelkButton::DPadRight};
    backEnd->SetActive(true);
    Controls::Instance = engine::Handle<Controls>(c);
  }
  Hand hand() const { return Hand::Right; }
  // A failed ASSERT in a helper returns from the helper only; the calling test is marked as failed
  // but runs on.
  void Press(Control k, bool on) { ASSERT_TRUE(devices().SetPressed(hand(), k, on)); }
  // The position counts only for a touch; on a lift it is ignored and the axis is not written.
  // Calling this again with true while the finger is down moves it without a new landing.
  void Touch(bool on, Vector2 at = {}) {
    ASSERT_TRUE(devices().SetTouched(hand(), Control::Touchpad, on));
    if (on) {
      ASSERT_TRUE(devices().SetAxis(hand(), Axis::Touchpad, at));
    }
  }
  ButtonState S(ZelkButton b) const { return c->GetButtonState(b); }
  /// Runs one frame and records the turning and speed answers of it.
  struct Answers {
    bool left, right, speed;
  };
  // The three answers are read right after the frame because a swipe shows for a single frame;
  // running two frames before reading would miss it.
  Answers Step() {
    Frames(1);
    return {c->RotatedLeft(), c->RotatedRight(), c->SpeedChanged()};
  }

  // Records the casts made by the back end. Tests clear its calls before the frames they care
  // about, since the frames before have already cast.
  ScriptedPointerScene pointer;
  engine::GameObject* head = nullptr;
  engine::xr::DaydreamHeadset* headset = nullptr;
  engine::GameObject* controllerObject = nullptr;
  engine::xr::DaydreamTrackedController* tracked = nullptr;
  DaydreamControls* c = nullptr;
};

TEST_F(DaydreamControlsTest, AppButtonAndPadClickFillTheirLists) {
  struct Case {
    Control control;
    ZelkButton button;
  };
  for (Case k : {Case{Control::Menu, ZelkButton::Menu}, Case{Control::Touchpad, ZelkButton::Action}}) {
    SCOPED_TRACE(static_cast<int>(k.button));
    std::vector<ButtonState> seen;
    Press(k.control, true);
    // Two frames down and two frames up walk through the whole cycle: the first frame after a
    // change gives Pressed or Released, the second gives Held or None.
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
}

TEST_F(DaydreamControlsTest, AFingerLandingOnAnEdgePressesItsDirection) {
  struct Case {
    Vector2 at;
    ZelkButton pressed;  // None: a middle touch
    // The value DPad_Not_MiddlePress must have after the landing frame.
    bool offCentre;
  };
  // The two axes have different limits. Sideways, 0.74 is still the middle and -0.75 already
  // counts as the left edge; vertically, 0.94 is still the middle and 0.96 is an edge.
  const Case cases[] = {
      {{-0.8f, 0.0f}, ZelkButton::DPadLeft, true},  {{0.8f, 0.1f}, ZelkButton::DPadRight, true},
      {{0.1f, 0.96f}, ZelkButton::DPadUp, true},    {{0.0f, -0.96f}, ZelkButton::DPadDown, true},
      {{0.74f, 0.0f}, ZelkButton::None, false},     {{0.0f, 0.94f}, ZelkButton::None, false},
      {{-0.75f, 0.0f}, ZelkButton::DPadLeft, true},  // the horizontal edge starts at the dead zone
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "at (" << k.at.x << ", " << k.at.y << ")");
    // Starts from the opposite of the expected value, so the check below passes only if the
    // landing itself writes the flag, for a middle touch as well as for an edge.
    c->DPad_Not_MiddlePress = !k.offCentre;
    Touch(true, k.at);
    Frames(1);
    EXPECT_EQ(c->DPad_Not_MiddlePress, k.offCentre);
    for (ZelkButton b : {ZelkButton::DPadLeft, ZelkButton::DPadRight, ZelkButton::DPadUp, ZelkButton::DPadDown})
      EXPECT_EQ(S(b), b == k.pressed ? ButtonState::Pressed : ButtonState::None) << static_cast<int>(b);
    EXPECT_EQ(S(ZelkButton::Action), ButtonState::None) << "a touch is no click";
    Frames(1);
    if (k.pressed != ZelkButton::None) {
      EXPECT_EQ(S(k.pressed), ButtonState::None) << "resting without a click holds nothing";
    }
    Touch(false);
    Frames(1);
    if (k.pressed != ZelkButton::None) {
      EXPECT_EQ(S(k.pressed), ButtonState::Released) << "the lift releases the edge under the finger";
    }
    // Lets the Released frame pass, so that the next case lands on a pad that has been let go.
    Frames(1);
  }
}

// Landing and click arrive in the same frame. The landing gives Pressed in the first frame; in the
// second only the click keeps the direction Held, as an edge touched without a click falls back to
// None.
TEST_F(DaydreamControlsTest, AClickedEdgeIsHeldWhileTheClickLasts) {
  Touch(true, {0.9f, 0});
  Press(Control::Touchpad, true);
  Frames(1);
  EXPECT_EQ(S(ZelkButton::DPadRight), ButtonState::Pressed);
  Frames(1);
  EXPECT_EQ(S(ZelkButton::DPadRight), ButtonState::Held);
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::Held);
}

TEST_F(DaydreamControlsTest, SwipesTurnAndStepTheSpeedOneFrameAfterTheLift) {
  struct Case {
    Vector2 from, to;
    bool left, right, speed;
  };
  // Travel is the end minus the start. From 0.5 to -0.4 is -0.9 and turns left; from -0.5 to 0.4
  // is 0.9 and turns right, despite the 0.1 drift in y. A vertical 0.9 steps the speed in either
  // direction. From -0.5 to 0.25 is 0.75, and the length must be exceeded, not just reached.
  const Case cases[] = {
      {{0.5f, 0}, {-0.4f, 0}, true, false, false},
      {{-0.5f, 0}, {0.4f, 0.1f}, false, true, false},
      {{0, -0.5f}, {0, 0.4f}, false, false, true},
      {{0.1f, 0.5f}, {0, -0.4f}, false, false, true},
      {{-0.5f, 0}, {0.25f, 0}, false, false, false},  // exactly the swipe length: no swipe
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "to (" << k.to.x << ", " << k.to.y << ")");
    std::vector<Answers> seen;
    Touch(true, k.from);
    seen.push_back(Step());  // lands
    seen.push_back(Step());  // the start is read a frame later
    // The finger may move only after the second step. Moved earlier, the start would be read at
    // the end point and the travel would be zero.
    Touch(true, k.to);
    seen.push_back(Step());
    Touch(false);
    seen.push_back(Step());  // lifts
    seen.push_back(Step());  // the swipe shows
    seen.push_back(Step());
    for (size_t i = 0; i < seen.size(); ++i) {
      // Index 4 is the frame after the lift at index 3. The checks on the other frames make sure
      // that the swipe comes neither early nor twice.
      bool on = i == 4;
      EXPECT_EQ(seen[i].left, on && k.left) << "frame " << i;
      EXPECT_EQ(seen[i].right, on && k.right) << "frame " << i;
      EXPECT_EQ(seen[i].speed, on && k.speed) << "frame " << i;
    }
  }
}

// The travel of 1.0 is longer than the 0.9 that counts as a swipe in the test above, so only the
// 0.3 seconds spent on it can rule it out.
TEST_F(DaydreamControlsTest, ASlowSwipeIsNone) {
  Touch(true, {0.5f, 0});
  Frames(2);
  Touch(true, {-0.5f, 0});
  Seconds(0.3f);
  Touch(false);
  Frames(1);
  // The second frame after the lift is the one in which a swipe would show; asking one frame
  // sooner would give None for a quick swipe too.
  Frames(1);
  EXPECT_EQ(c->GetSwipe(Handedness::Right), SwipeState::None);
}

// A tap that lifts in the frame after it landed is never read as held; it must
// not be measured against where an earlier gesture ended (that would turn the player).
TEST_F(DaydreamControlsTest, AShortTapAfterAGestureIsNoSwipe) {
  Touch(true, {0.5f, 0});
  Frames(2);
  Touch(true, {-0.9f, 0});
  Seconds(0.3f);  // a slow drag: no swipe, but it leaves its end point behind
  Touch(false);
  // Three frames see the drag out: its lift, the frame that could show a swipe, and one more, so
  // nothing of it is left pending when the tap lands.
  Frames(3);
  // The drag ended at -0.9. Measured from there, a tap at 0.6 would have travelled 1.5 to the
  // right, twice the swipe length, and in a time short enough to count.
  Touch(true, {0.6f, 0});
  Frames(1);
  Touch(false);
  std::vector<SwipeState> seen;
  // Covers the lift, the frame in which a swipe would show, and the one after it.
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    seen.push_back(c->GetSwipe(Handedness::Right));
  }
  EXPECT_EQ(seen, (std::vector<SwipeState>(3, SwipeState::None)));
}

// The pad reports -1 to 1 on each axis, while GetTouchPosition answers from 0 to 1: the corner (1,
// 1) stays (1, 1) and (-1, -1) becomes (0, 0).
TEST_F(DaydreamControlsTest, TouchStateAndPositions) {
  EXPECT_EQ(c->GetTouchPosition(), (Vector2{0, 0}));
  Touch(true, {1, 1});
  Frames(1);
  EXPECT_EQ(c->GetTouchState(), TouchState::Pressed);
  EXPECT_TRUE(c->IsTouching());
  // The top right corner: x 1 from the left, and 1 - 0 from the top.
  EXPECT_EQ(c->GetTouchPosition(), (Vector2{1, 1}));
  EXPECT_EQ(c->GetNativeTouchPosition(), (Vector2{1, 1}));
  // The finger slides to the opposite corner without lifting, so the state goes on to Held while
  // the position follows at once.
  Touch(true, {-1, -1});
  Frames(1);
  EXPECT_EQ(c->GetTouchState(), TouchState::Held);
  EXPECT_EQ(c->GetTouchPosition(), (Vector2{0, 0}));
  Touch(false);
  Frames(1);
  EXPECT_EQ(c->GetTouchState(), TouchState::Released);
  EXPECT_FALSE(c->IsTouching());
  Frames(1);
  EXPECT_EQ(c->GetTouchState(), TouchState::None);
  EXPECT_EQ(c->GetTouchPosition(), (Vector2{0, 0})) << "the last value while touching";
  EXPECT_EQ(c->GetNativeTouchPosition(), (Vector2{0, 0})) << "no finger";
}

TEST_F(DaydreamControlsTest, DisconnectedEmptiesEverythingButStillCasts) {
  Press(Control::Menu, true);
  Touch(true, {0.9f, 0});
  Frames(1);
  ASSERT_EQ(S(ZelkButton::Menu), ButtonState::Pressed);
  // The test lifts neither the button nor the finger before the connection drops, so the None
  // values below, in place of Held, come from the disconnect itself.
  ASSERT_TRUE(devices().SetConnected(hand(), false));
  pointer.calls.clear();
  Frames(1);
  EXPECT_FALSE(c->isControllerConnected());
  for (int b = 0; b <= static_cast<int>(ZelkButton::Menu); ++b)
    EXPECT_EQ(S(static_cast<ZelkButton>(b)), ButtonState::None) << b;
  EXPECT_EQ(c->GetTouchState(), TouchState::None);
  EXPECT_FALSE(c->IsTouching());
  EXPECT_EQ(c->GetNativeTouchPosition(), (Vector2{0, 0}));
  EXPECT_FALSE(pointer.calls.empty()) << "the pointer is still cast while the device exists";

  // Back again with no finger: the touch cut off by the disconnect ends
  // quietly, with no Released and no swipe from it.
  ASSERT_TRUE(devices().SetConnected(hand(), true));
  std::vector<TouchState> touch;
  // Three frames are enough for a late Released or for a swipe one frame behind it to show up.
  for (int i = 0; i < 3; ++i) {
    Answers a = Step();
    touch.push_back(c->GetTouchState());
    EXPECT_FALSE(a.left || a.right || a.speed);
  }
  EXPECT_EQ(touch, (std::vector<TouchState>(3, TouchState::None)));
}

TEST_F(DaydreamControlsTest, WithoutTheTrackedControllerNothingLingers) {
  Press(Control::Menu, true);
  Frames(1);
  ASSERT_EQ(S(ZelkButton::Menu), ButtonState::Pressed);
  // This takes away the tracked controller and the controller transform together, unlike a
  // disconnect, where both remain and the pointer is still cast.
  engine::Destroy(controllerObject);
  pointer.calls.clear();
  Frames(2);
  EXPECT_EQ(S(ZelkButton::Menu), ButtonState::None) << "a Pressed is not repeated in every frame";
  EXPECT_FALSE(c->isControllerConnected());
  EXPECT_TRUE(pointer.calls.empty()) << "no cast without a controller";
}

TEST_F(DaydreamControlsTest, HandednessMirrorsOnlyTheControllerObject) {
  Frames(1);
  EXPECT_EQ(controllerObject->transform()->localScale(), (engine::Vector3{1, 1, 1}));
  devices().SetDominantHand(Hand::Left);
  // The dominant hand is read again in each of these frames: Left turns x to -1 and Right brings
  // it back to 1, while y and z stay at 1.
  Frames(1);
  EXPECT_EQ(controllerObject->transform()->localScale(), (engine::Vector3{-1, 1, 1}));
  devices().SetDominantHand(Hand::Right);
  Frames(1);
  EXPECT_EQ(controllerObject->transform()->localScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(DaydreamControlsTest, EscapeQuitsWhateverTheControllerDoes) {
  engine::Destroy(controllerObject);
  // A frame without the controller and without the key comes first, so the quit below can be put
  // down to Escape and not to the missing controller.
  Frames(1);
  EXPECT_FALSE(engine::Application::QuitRequested());
  engine::InputSystem::Current().state().SetKey(engine::KeyCode::Escape, true);
  Frames(1);
  EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(DaydreamControlsTest, FixedAnswers) {
  // The height offset is the head's y position, so 0.25 here must come back as 0.25.
  devices().SetHeadPosition({0, 0.25f, 0});
  Frames(1);
  EXPECT_FALSE(c->ShowControllerUI());
  EXPECT_FALSE(c->SpeedIncreased());
  EXPECT_FALSE(c->SpeedDecreased());
  EXPECT_FLOAT_EQ(c->GetCurrentHeightOffset(), 0.25f);
  EXPECT_EQ(c->GetControllerOrientation(), controllerObject->transform()->rotation());
  engine::GameObject* probe = Make("Probe");
  // The probe is expected at the controller object's position, whereas the base back end leaves
  // the transform it is given alone.
  c->SetPointerTransform(probe->transform());
  EXPECT_EQ(probe->transform()->position(), controllerObject->transform()->position());
}

}  // namespace
}  // namespace game::test
