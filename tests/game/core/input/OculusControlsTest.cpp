// The Go back end against the simulated remote: what only it does (the D-pad
// made of touchpad edge clicks and its middle, swipes, touch positions,
// handedness, the diagram, its missing references). What every back end does
// is in BackEndContractTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/core/input/OculusControls.h"
#include "tests/game/core/input/BackEndRigs.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::xr::Axis;
using engine::xr::Control;
using engine::xr::Hand;

class OculusControlsTest : public BackEndTest<GoBackEnd> {
 protected:
  void SetUp() override {
    BackEndTest::SetUp();
    rig.Build();
    c = rig.rig.controls;
  }
  void Press(Control k, bool on) { ASSERT_TRUE(devices().SetPressed(Hand::Right, k, on)); }
  void Touch(bool on, Vector2 at = {}) { rig.Touch(on, at); }
  /// A click on the pad with the finger at `at` (touch and click together).
  void Click(bool on, Vector2 at = {}) {
    Touch(on, at);
    Press(Control::Touchpad, on);
  }

  OculusControls* c = nullptr;
};

// Two controls feed one button here, and the answer is the state of the control handled last, not
// the stronger or the newer one.
TEST_F(OculusControlsTest, LaterControlWinsOnASharedButton) {
  c->menuButtons = {ZelkButton::Action};  // back now also feeds Action, after the trigger
  // Back goes down one frame before the trigger so that the two controls disagree in the second
  // frame. If both went down together, both would read Pressed and the order could not be seen.
  Press(Control::Back, true);
  Frames(1);
  Press(Control::Trigger, true);
  Frames(1);
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::Held);  // trigger Pressed, then back Held
}

TEST_F(OculusControlsTest, UnmappedButtonsStayNone) {
  Press(Control::Trigger, true);
  Press(Control::Back, true);
  Click(true, {0.9f, 0});
  // Three frames cover the press and the hold, so a button without a mapping must stay None in
  // both phases.
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    EXPECT_EQ(S(ZelkButton::Menu), ButtonState::None);
    EXPECT_EQ(S(ZelkButton::Recenter), ButtonState::None);
    EXPECT_EQ(S(ZelkButton::VelocityChange), ButtonState::None);
  }
}

struct DpadCase {
  Vector2 at;
  ZelkButton expected;  // None: no direction
  // The value DPad_Not_MiddlePress must have after the click: true on an edge, false in the dead
  // zone.
  bool notMiddle;
};

// A direction needs at least one axis at 0.75 or beyond; the larger axis then picks it. (-0.9,
// 0.1) goes left because 0.9 > 0.1, while (0.74, 0.74) reaches the edge on neither axis.
TEST_F(OculusControlsTest, EdgeClicksChooseOneDirection) {
  const DpadCase cases[] = {
      {{0.74f, 0.74f}, ZelkButton::None, false},  // inside the dead zone on both axes
      {{0.0f, 0.0f}, ZelkButton::None, false},
      {{0.75f, 0.0f}, ZelkButton::DPadRight, true},  // the dead zone is open at its edge
      {{-0.8f, 0.8f}, ZelkButton::DPadUp, true},     // |x| == |y| goes vertical
      {{-0.9f, 0.1f}, ZelkButton::DPadLeft, true},
      {{0.2f, -0.9f}, ZelkButton::DPadDown, true},
      {{0.1f, -0.76f}, ZelkButton::DPadDown, true},
  };
  const ZelkButton dirs[] = {ZelkButton::DPadLeft, ZelkButton::DPadRight, ZelkButton::DPadUp, ZelkButton::DPadDown};
  for (const DpadCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "click at (" << k.at.x << ", " << k.at.y << ")");
    c->DPad_Not_MiddlePress = !k.notMiddle;  // must be rewritten by the click
    Click(true, k.at);
    Frames(1);
    for (ZelkButton d : dirs)
      EXPECT_EQ(S(d), d == k.expected ? ButtonState::Pressed : ButtonState::None) << ToString(d);
    EXPECT_EQ(c->DPad_Not_MiddlePress, k.notMiddle);
    EXPECT_EQ(c->RotatedLeft(), k.expected == ZelkButton::DPadLeft);
    EXPECT_EQ(c->RotatedRight(), k.expected == ZelkButton::DPadRight);
    EXPECT_EQ(c->SpeedIncreased(), k.expected == ZelkButton::DPadUp);
    EXPECT_EQ(c->SpeedDecreased(), k.expected == ZelkButton::DPadDown);
    // Up and down clicks answer through SpeedIncreased and SpeedDecreased, so SpeedChanged must
    // stay false even for them.
    EXPECT_FALSE(c->SpeedChanged());
    Click(false);
    // The first frame shows the release and the second brings the button back to None, so the next
    // case starts with a fresh Pressed.
    Frames(2);
  }
}

TEST_F(OculusControlsTest, TheMiddleListFollowsAClickInsideTheDeadZoneOnly) {
  c->DpadMiddleButtons = {ZelkButton::Menu};
  struct Case {
    Vector2 at;
    bool middle;
  };
  // One axis at 0.75 is enough to leave the middle, while 0.74 on both axes is still inside it.
  for (const Case& k : {Case{{0, 0}, true}, Case{{0.74f, -0.74f}, true}, Case{{0.75f, 0}, false},
                        Case{{0, 0.9f}, false}, Case{{-0.9f, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << "click at (" << k.at.x << ", " << k.at.y << ")");
    std::vector<ButtonState> seen;
    Click(true, k.at);
    for (int i = 0; i < 2; ++i) {
      Frames(1);
      seen.push_back(S(ZelkButton::Menu));
    }
    // Lifting the click alone keeps the touch position readable, so the release can still be
    // matched to the middle. The three entries in seen are then Pressed, Held and Released, or
    // None throughout for an edge click.
    Press(Control::Touchpad, false);  // the click comes up with the finger still there
    Frames(1);
    seen.push_back(S(ZelkButton::Menu));
    Touch(false);
    Frames(2);
    const std::vector<ButtonState> none(3, ButtonState::None);
    const std::vector<ButtonState> click = {ButtonState::Pressed, ButtonState::Held, ButtonState::Released};
    EXPECT_EQ(seen, k.middle ? click : none);
  }
  // A touch without a click is no press, in the middle either.
  Touch(true, {0, 0});
  Frames(2);
  EXPECT_EQ(S(ZelkButton::Menu), ButtonState::None);
  Touch(false);
  Frames(1);
  // A held click that slides from the middle to an edge moves the hold there.
  Click(true, {0, 0});
  Frames(1);
  // Just the axis changes while the click stays down. The edge therefore starts at Held without a
  // Pressed frame, and the middle drops to None without a Released one.
  ASSERT_TRUE(devices().SetAxis(Hand::Right, Axis::Touchpad, {0.9f, 0}));
  Frames(1);
  EXPECT_EQ(S(ZelkButton::Menu), ButtonState::None);
  EXPECT_EQ(S(ZelkButton::DPadRight), ButtonState::Held);
}

// Six frames with the click down give one Pressed and five Held; the three after it give one
// Released and then None. RotatedRight must follow the Pressed frame alone, or one click would
// turn the player several times.
TEST_F(OculusControlsTest, AnEdgeClickIsPressedInExactlyOneFrame) {
  Click(true, {0.9f, 0.0f});
  std::vector<ButtonState> seen;
  int turns = 0;
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    seen.push_back(S(ZelkButton::DPadRight));
    turns += c->RotatedRight() ? 1 : 0;
  }
  // Finger and click come up together here, and the edge must still report its Released frame.
  Click(false);
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    seen.push_back(S(ZelkButton::DPadRight));
    turns += c->RotatedRight() ? 1 : 0;
  }
  auto count = [&](ButtonState s) { return std::count(seen.begin(), seen.end(), s); };
  EXPECT_EQ(seen.front(), ButtonState::Pressed);
  EXPECT_EQ(count(ButtonState::Pressed), 1);
  EXPECT_EQ(count(ButtonState::Held), 5);
  EXPECT_EQ(count(ButtonState::Released), 1);
  EXPECT_EQ(seen.back(), ButtonState::None);
  EXPECT_EQ(turns, 1);
}

TEST_F(OculusControlsTest, HeldClickFollowsTheFingerAndReleaseGoesWhereItLifts) {
  Click(true, {0.9f, 0.0f});
  Frames(1);
  EXPECT_EQ(S(ZelkButton::DPadRight), ButtonState::Pressed);
  // Moves the finger from the right edge to the top with the click still down, so the hold changes
  // direction without a new press.
  ASSERT_TRUE(devices().SetAxis(Hand::Right, Axis::Touchpad, {0.0f, 0.9f}));
  Frames(1);
  EXPECT_EQ(S(ZelkButton::DPadUp), ButtonState::Held);
  EXPECT_EQ(S(ZelkButton::DPadRight), ButtonState::None);
  // The finger stays on the pad while the click comes up.
  Press(Control::Touchpad, false);
  Frames(1);
  // The release belongs to the edge under the finger now, up, and not to the right edge where the
  // click began.
  EXPECT_EQ(S(ZelkButton::DPadUp), ButtonState::Released);
  EXPECT_TRUE(c->DPad_Not_MiddlePress);
}

struct SwipeCase {
  const char* name;
  Vector2 from, to;
  int framesTouching;  // frames from the touch-down to the frame of release
  SwipeState expected;
};

// A swipe must be longer than 0.75 and end within the time limit: -0.5 to 0.3 is 0.8 long and
// counts, while -0.5 to 0.25 is exactly 0.75 and does not.
TEST_F(OculusControlsTest, SwipesShowInTheFrameOfRelease) {
  // At 72 Hz, 14 frames are 0.194 s and 18 frames are 0.25 s.
  const SwipeCase cases[] = {
      {"right within 0.2 s", {-0.5f, 0}, {0.3f, 0}, 14, SwipeState::Right},
      {"left", {0.5f, 0.1f}, {-0.4f, 0}, 5, SwipeState::Left},
      {"up", {0, -0.5f}, {0.1f, 0.4f}, 5, SwipeState::Up},
      {"down", {0, 0.5f}, {0, -0.3f}, 5, SwipeState::Down},
      {"too slow (0.25 s)", {-0.5f, 0}, {0.3f, 0}, 18, SwipeState::None},
      {"exactly 0.75 long", {-0.5f, 0}, {0.25f, 0}, 5, SwipeState::None},
  };
  for (const SwipeCase& k : cases) {
    SCOPED_TRACE(k.name);
    Touch(true, k.from);
    // The back end needs a frame at the starting point before the finger jumps, or it would never
    // see where the gesture began.
    Frames(1);
    ASSERT_TRUE(devices().SetAxis(Hand::Right, Axis::Touchpad, k.to));
    // One frame has already passed at the start, so 14 touching frames are 1 + 13.
    Frames(k.framesTouching - 1);
    EXPECT_EQ(c->GetSwipe(Handedness::Right), SwipeState::None);  // not before release
    Touch(false);
    Frames(1);
    EXPECT_EQ(c->GetSwipe(Handedness::Left), k.expected);  // the hand is ignored
    // The swipe answer lasts a single frame; a second frame with it would repeat the gesture.
    Frames(1);
    EXPECT_EQ(c->GetSwipe(Handedness::Right), SwipeState::None);
  }
}

// GetTouchPosition maps the pad from -1..1 to 0..1 with y counted from the top: x becomes (x + 1)
// / 2 and y becomes (1 - y) / 2. So (0, -0.5) gives (0.5, 0.75), while the native axis passes
// through unchanged.
TEST_F(OculusControlsTest, TouchPositionsAndTheNativeAxis) {
  Frames(1);
  EXPECT_EQ(c->GetTouchPosition(), Vector2(0, 0));
  EXPECT_EQ(c->GetNativeTouchPosition(), Vector2(0, 0));
  Touch(true, {1, 1});
  Frames(1);
  EXPECT_EQ(c->GetTouchPosition(), Vector2(1, 0));
  EXPECT_EQ(c->GetNativeTouchPosition(), Vector2(1, 1));
  ASSERT_TRUE(devices().SetAxis(Hand::Right, Axis::Touchpad, {0, -0.5f}));
  Frames(1);
  EXPECT_EQ(c->GetTouchPosition(), Vector2(0.5f, 0.75f));
  EXPECT_EQ(c->GetNativeTouchPosition(), Vector2(0, -0.5f));
  Touch(false);
  Frames(2);
  EXPECT_EQ(c->GetTouchPosition(), Vector2(0.5f, 0.75f));  // the last value while touching
  EXPECT_EQ(c->GetNativeTouchPosition(), Vector2(0, 0));
}

// The handed queries find the hand object by its name.
TEST_F(OculusControlsTest, WithoutTheHandObjectTheHandedQueriesAnswerIdentity) {
  devices().SetControllerPose(Hand::Right, {{0.1f, -0.2f, 0.3f}, engine::Quaternion::Euler(10, 20, 0)});
  Frames(1);
  // Makes sure the pose is visibly turned first; otherwise the identity expected after the
  // renaming would prove nothing.
  ASSERT_FALSE(engine::Quaternion::Approximately(c->GetControllerOrientation(), engine::Quaternion::identity()));
  // No frame runs after the renaming, so the next query itself has to notice that the name no
  // longer matches.
  rig.rig.remote->SetName("SomethingElse");
  EXPECT_TRUE(engine::Quaternion::Approximately(c->GetControllerOrientation(), engine::Quaternion::identity()));
  engine::Transform* other = Make("Other")->transform();
  // A position far from the origin shows that SetPointerTransform leaves the transform alone
  // instead of resetting it to zero.
  other->SetPosition({7, 7, 7});
  c->SetPointerTransform(other);
  EXPECT_EQ(other->position(), engine::Vector3(7, 7, 7));
}

// Builds no rig in SetUp, because these tests must set the connected hand, the product name or the
// references before the back end is created.
class OculusHandednessTest : public InputFixture {};

TEST_F(OculusHandednessTest, MissingSceneReferencesAreNamedOnceAndNothingBreaks) {
  Frames(1);
  // The lambda runs after BuildGoRig has filled in the references and before the object is
  // activated, so the nulls are what the back end finds at creation. Both names must come in one
  // error, and later frames must not repeat it.
  GoRig r = BuildGoRig([](OculusControls& k) {
    k.controller = nullptr;
    k.trackedRemote = nullptr;
  });
  EXPECT_EQ(log->Count(engine::LogLevel::Error, "not set in the scene: controller, trackedRemote"), 1);
  Frames(2);
  EXPECT_FALSE(r.controls->controllerConnected);
  EXPECT_EQ(r.controls->GetButtonState(ZelkButton::Action), ButtonState::None);
}

TEST_F(OculusHandednessTest, RightRemoteGivesTheRightHandSetup) {
  Frames(1);
  GoRig r = BuildGoRig();
  // No frame runs between building and checking, so the hand setup must already be done when the
  // back end is created.
  EXPECT_EQ(r.remote->transform()->parent(), r.cameraRig->rightHandAnchor());
  EXPECT_EQ(r.remote->transform()->localPosition(), engine::Vector3(0.05f, -0.15f, 0));
  EXPECT_EQ(r.remote->transform()->localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(r.trackedRemote->hand, Hand::Right);
}

TEST_F(OculusHandednessTest, NoRightRemoteMirrorsIntoTheLeftHandAndBackAgain) {
  // The right remote is gone before the build, so creation itself has to choose the left hand.
  // Mirroring flips the sign of the x offset and of the x scale; y and z stay as they are.
  devices().SetConnected(Hand::Right, false);
  Frames(1);
  GoRig r = BuildGoRig();
  EXPECT_EQ(r.remote->transform()->parent(), r.cameraRig->leftHandAnchor());
  EXPECT_EQ(r.remote->transform()->localPosition(), engine::Vector3(-0.05f, -0.15f, 0));
  EXPECT_EQ(r.remote->transform()->localScale(), engine::Vector3(-1, 1, 1));
  EXPECT_EQ(r.trackedRemote->hand, Hand::Left);
  // Reconnecting must be noticed by the running back end within one frame, with no rebuild.
  devices().SetConnected(Hand::Right, true);
  Frames(1);
  EXPECT_EQ(r.remote->transform()->parent(), r.cameraRig->rightHandAnchor());
  EXPECT_EQ(r.remote->transform()->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(OculusHandednessTest, TheDiagramFollowsTheProductName) {
  auto go = std::make_shared<engine::render::Sprite>();
  auto gear = std::make_shared<engine::render::Sprite>();
  Frames(1);
  GoRig a = BuildGoRig([&](OculusControls& k) {
    k.controlsImage = go;
    k.controlsImageGear = gear;
  });
  EXPECT_EQ(a.controls->GetControllerImage(), go);
  // Clears the live back end so that the second one is not removed as a duplicate before it picks
  // its diagram.
  Controls::Instance = nullptr;
  devices().SetProductName("Galaxy Gear VR");
  Frames(1);
  GoRig b = BuildGoRig([&](OculusControls& k) {
    k.controlsImage = go;
    k.controlsImageGear = gear;
  });
  EXPECT_EQ(b.controls->GetControllerImage(), gear);
}

TEST_F(OculusHandednessTest, ADuplicateBackEndLeavesTheRigAlone) {
  Frames(1);
  GoRig first = BuildGoRig();
  engine::GameObject* loose = Make("LooseRemote");
  auto* looseRemote = loose->AddComponent<engine::xr::OculusTrackedRemote>();
  GoRig second = BuildGoRig(
      [&](OculusControls& k) {
        // The duplicate gets a remote of its own and the first rig's right anchor. Had its hand
        // setup run, the loose remote would now hang under that anchor instead of having no
        // parent.
        k.trackedRemote = looseRemote;
        k.controllerRight = first.cameraRig->rightHandAnchor()->gameObject();
      },
      false);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Multiple Control instances active!"), 1);
  EXPECT_TRUE(second.controls->removedAsDuplicate());
  EXPECT_EQ(loose->transform()->parent(), nullptr);  // its creation step stopped before handedness
  EXPECT_EQ(Controls::Live(), first.controls);
  // The duplicate is marked at once, but its component is gone only after a frame.
  Frames(1);
  EXPECT_EQ(second.backEndObject->GetComponent<OculusControls>(), nullptr);
}

}  // namespace
}  // namespace game::test
