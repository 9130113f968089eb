// The Daydream back end against the simulated remote: what only it does (the
// D-pad of edge touches, swipes one frame behind the touch state for turning
// and the speed step, touch positions from the top left, handedness, Escape).
// What every back end does is in BackEndContractTest.cpp.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "tests/game/core/input/BackEndRigs.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::xr::Control;
using engine::xr::Hand;

class DaydreamControlsTest : public BackEndTest<DaydreamBackEnd> {
 protected:
  void SetUp() override {
    BackEndTest::SetUp();
    rig.Build();
    c = rig.c;
    controllerObject = rig.controller;
  }
  void Press(Control k, bool on) { ASSERT_TRUE(devices().SetPressed(Hand::Right, k, on)); }
  void Touch(bool on, Vector2 at = {}) { rig.Touch(on, at); }
  /// Runs one frame and records the turning and speed answers of it.
  struct Answers {
    bool left, right, speed;
  };
  Answers Step() {
    Frames(1);
    return {c->RotatedLeft(), c->RotatedRight(), c->SpeedChanged()};
  }

  engine::GameObject* controllerObject = nullptr;
  DaydreamControls* c = nullptr;
};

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
  const Case cases[] = {
      {{0.5f, 0}, {-0.4f, 0}, true, false, false},   {{-0.5f, 0}, {0.4f, 0.1f}, false, true, false},
      {{0, -0.5f}, {0, 0.4f}, false, false, true},   {{0.1f, 0.5f}, {0, -0.4f}, false, false, true},
      {{-0.5f, 0}, {0.25f, 0}, false, false, false},  // exactly the swipe length: no swipe
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "to (" << k.to.x << ", " << k.to.y << ")");
    std::vector<Answers> seen;
    Touch(true, k.from);
    seen.push_back(Step());  // lands
    seen.push_back(Step());  // the start is read a frame later
    Touch(true, k.to);
    seen.push_back(Step());
    Touch(false);
    seen.push_back(Step());  // lifts
    seen.push_back(Step());  // the swipe shows
    seen.push_back(Step());
    for (size_t i = 0; i < seen.size(); ++i) {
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

}  // namespace
}  // namespace game::test
