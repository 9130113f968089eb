// The Vive back end against the simulated wands: the connection pushed by the
// pose tracker's notification (bound in scene data), the either-or fill of its
// four table actions, the speed actions asked directly, and its fixed answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/xr/Xr.h"
#include "game/core/input/ViveControls.h"
#include "game/core/player/PlayerController.h"
#include "tests/game/core/input/InputTestSupport.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::xr::Axis;
using engine::xr::Control;
using engine::xr::Hand;

// The rig as the boot scene would carry it: the back end bound to the right
// hand's pose tracker by name, actions written as bindings, logical buttons
// as their numbers (Action 3, DPadLeft 7, DPadRight 8, Menu 9).
const char* kViveScene = R"json({"objects": [
  {"id": 1, "name": "[CameraRig]", "children": [
    {"id": 2, "name": "ViveControls", "components": [{"type": "ViveControls", "fields": {
      "controllerTransform": {"object": 3},
      "triggerButton": "trigger", "menuButton": "menu",
      "rotateLeftButton": "touchpad/left", "rotateRightButton": "touchpad/right",
      "ballSpeedIncreasedButton": "touchpad/up", "ballSpeedDecreasedButton": "touchpad/down",
      "triggerButtons": ["Action"], "menuButtons": ["Menu"], "DpadLeftButtons": ["DPadLeft"], "DpadRightButtons": ["DPadRight"]}}]},
    {"id": 3, "name": "Controller (right)", "components": [{"type": "VivePoseTracker", "fields": {
      "inputSource": "right",
      "onConnectedChanged": [{"object": 2, "component": "ViveControls", "method": "OnConnectedChanged"}]}}]},
    {"id": 4, "name": "Camera (eye)"}]}]})json";

// Runs the back end inside a scene loaded from kViveScene and feeds it through the simulated
// devices. SetUp has to finish before Load, because the scene needs its component types registered
// and the device model set up as a Vive. From there a test writes device state, steps frames with
// Frames and reads the button table through S.
class ViveControlsTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    // kViveScene names VivePoseTracker by string, so the kit's types are registered before any
    // test loads it.
    engine::RegisterXrTypes();
    devices().Configure(engine::xr::HeadsetFamily::Vive);
  }
  /// Loads the rig; connected says whether the right wand is there when it starts.
  void Load(bool connected = true) {
    // Set before the scene loads, so the tracker meets this state when it starts and not as a
    // later change.
    ASSERT_TRUE(devices().SetConnected(Hand::Right, connected));
    ASSERT_NE(engine::SceneManager::LoadSceneFile(engine::test::WriteTempFile("vive.json", kViveScene),
                                                  engine::LoadSceneMode::Additive),
              nullptr);
    // The lookup goes by object name, so this string and the name in kViveScene have to stay the
    // same.
    c = engine::GameObject::Find("ViveControls")->GetComponent<ViveControls>();
    ASSERT_NE(c, nullptr);
    // Points the shared instance at the back end under test, in case anything reaches it through
    // Controls and not through c.
    Controls::Instance = engine::Handle<Controls>(c);
  }
  // Has to return void: a failing ASSERT macro leaves the function with a plain return.
  void Press(Control k, bool on, Hand h = Hand::Right) { ASSERT_TRUE(devices().SetPressed(h, k, on)); }
  /// A click on the pad with the finger at `at`.
  void Click(bool on, Vector2 at = {}) {
    // Touch and position are written before the press, so the click already has its place on the
    // pad when the next frame reads it. On release `at` is ignored and the axis is left as it was.
    ASSERT_TRUE(devices().SetTouched(Hand::Right, Control::Touchpad, on));
    if (on) {
      ASSERT_TRUE(devices().SetAxis(Hand::Right, Axis::Touchpad, at));
    }
    Press(Control::Touchpad, on);
  }
  ButtonState S(ZelkButton b) const { return c->GetButtonState(b); }

  ViveControls* c = nullptr;
};

// The trigger is already down while the wand is away, so an empty table here comes from the
// missing connection and not from missing input.
TEST_F(ViveControlsTest, TheConnectionComesFromTheBoundNotification) {
  Load(false);
  Press(Control::Trigger, true);
  Frames(2);
  EXPECT_FALSE(c->controllerConnected);
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::None) << "no connected notification yet";

  devices().SetConnected(Hand::Right, true);
  Frames(1);
  EXPECT_TRUE(c->controllerConnected);
  // Set again once the connection has been seen; the next frame must give Pressed, not Held.
  Press(Control::Trigger, true);
  Frames(1);
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::Pressed);

  // The trigger is still down at this point, so the entry goes straight to None with no Released
  // in between.
  devices().SetConnected(Hand::Right, false);
  Frames(1);
  EXPECT_FALSE(c->controllerConnected);
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::None) << "a disconnect empties the table";
}

// Samples each control for two frames down and two frames up. The sequence is compared as a whole,
// so a state that comes a frame late or repeats fails too.
TEST_F(ViveControlsTest, EachActionFillsItsListPressedThenHeldThenReleased) {
  struct Case {
    const char* what;
    Control control;
    Vector2 at;
    ZelkButton button;
  };
  // The pad points lie far out on x and close to zero on y, such as (-0.9, 0.1), so each belongs
  // clearly to the left or right edge.
  const Case cases[] = {
      {"trigger", Control::Trigger, {}, ZelkButton::Action},
      {"menu", Control::Menu, {}, ZelkButton::Menu},
      {"left edge click", Control::Touchpad, {-0.9f, 0.1f}, ZelkButton::DPadLeft},
      {"right edge click", Control::Touchpad, {0.9f, -0.1f}, ZelkButton::DPadRight},
  };
  Load();
  // One frame for the connection notification to arrive before the first press.
  Frames(1);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<ButtonState> seen;
    // Pad cases need a touch and a position besides the press, so they go through Click; the
    // others only need the press.
    auto set = [&](bool on) {
      if (k.control == Control::Touchpad) Click(on, k.at);
      else Press(k.control, on);
    };
    set(true);
    for (int i = 0; i < 2; ++i) {
      Frames(1);
      seen.push_back(S(k.button));
    }
    set(false);
    for (int i = 0; i < 2; ++i) {
      Frames(1);
      seen.push_back(S(k.button));
    }
    EXPECT_EQ(seen, (std::vector<ButtonState>{ButtonState::Pressed, ButtonState::Held, ButtonState::Released,
                                              ButtonState::None}));
  }
}

// A turn is true only in the frame where its D-pad entry is Pressed. The pad stays down for a
// second frame to show that Held gives no further turn.
TEST_F(ViveControlsTest, TurningFollowsTheDPadEntriesForOneFrame) {
  Load();
  Frames(1);
  Click(true, {-0.9f, 0});
  Frames(1);
  EXPECT_TRUE(c->RotatedLeft());
  EXPECT_FALSE(c->RotatedRight());
  Frames(1);
  EXPECT_EQ(S(ZelkButton::DPadLeft), ButtonState::Held);
  EXPECT_FALSE(c->RotatedLeft()) << "held is no second turn";
  // The release gets a frame of its own. Without it the pad would never be seen up, and the click
  // on the right would not count as a new press.
  Click(false);
  Frames(1);
  Click(true, {0.9f, 0});
  Frames(1);
  EXPECT_TRUE(c->RotatedRight());
  EXPECT_EQ(S(ZelkButton::DPadUp), ButtonState::None) << "up and down are never filled";
}

// Both edges fall into one frame and an entry holds one state, so Pressed wins. The next frame is
// already None: the Released of such a tap is never shown.
TEST_F(ViveControlsTest, ATapWithinOneFrameShowsPressedNotReleased) {
  Load();
  Frames(1);
  Press(Control::Trigger, true);
  Press(Control::Trigger, false);
  Frames(1);
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::Pressed);
  Frames(1);
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::None);
}

// The speed queries ask their actions directly, so they bypass the connection flag that empties
// the button table.
TEST_F(ViveControlsTest, TheSpeedActionsAnswerWithoutAConnection) {
  Load();
  Frames(1);
  // The runtime reports the wand, but the back end was told it is gone.
  c->OnConnectedChanged(nullptr, engine::xr::ViveInputSource::RightHand, false);
  // With y at 0.9 and x at only 0.1 the click belongs to the upper edge, which is bound to the
  // speed increase.
  Click(true, {0.1f, 0.9f});
  Frames(1);
  ASSERT_FALSE(c->controllerConnected);
  EXPECT_TRUE(c->SpeedIncreased());
  EXPECT_FALSE(c->SpeedDecreased());
  Frames(1);
  EXPECT_FALSE(c->SpeedIncreased()) << "went down once";
  Click(false);
  Frames(1);
  Click(true, {0.1f, -0.9f});
  Frames(1);
  EXPECT_TRUE(c->SpeedDecreased());
  // This back end reports a direction, so a step down shows in SpeedDecreased alone and
  // SpeedChanged stays false.
  EXPECT_FALSE(c->SpeedChanged());
}

// The tracker's inputSource is the right hand, so a press on the other wand must leave the table
// empty.
TEST_F(ViveControlsTest, TheLeftWandDoesNotDriveTheRightHandActions) {
  Load();
  Frames(1);
  Press(Control::Trigger, true, Hand::Left);
  Frames(1);
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::None);
}

TEST_F(ViveControlsTest, FixedAnswersAndThePlayerRigQueries) {
  Load();
  engine::GameObject* cam = engine::GameObject::Find("Camera (eye)");
  cam->transform()->SetLocalPosition({0, 1.7f, 0});
  // kViveScene binds no hmd, so it is set by hand. The height offset then reads the camera's y,
  // here 1.7.
  c->hmd = engine::Handle<engine::Transform>(cam->transform());
  // The pad is really touched and clicked at (0.3, 0.3), which shows that the empty touch answers
  // below are fixed and not just idle.
  Click(true, {0.3f, 0.3f});
  Frames(2);
  EXPECT_EQ(c->GetSwipe(Handedness::Right), SwipeState::None);
  EXPECT_FALSE(c->IsTouching());
  EXPECT_EQ(c->GetTouchState(), TouchState::None);
  EXPECT_EQ(c->GetTouchPosition(), (Vector2{0, 0}));
  EXPECT_EQ(c->GetNativeTouchPosition(), (Vector2{0, 0}));
  EXPECT_FALSE(c->ShowControllerUI());
  EXPECT_FLOAT_EQ(c->GetCurrentHeightOffset(), 1.7f);
  EXPECT_EQ(c->GetPointerCurrentObject(), nullptr);
  // No player rig above this one: the orientation queries fall back, nothing breaks.
  EXPECT_EQ(c->GetControllerOrientation(), engine::Quaternion::identity());
  // Starts away from the origin, so a pose reset to zero could not pass for one left alone.
  engine::GameObject* probe = Make("Probe", 0, {1, 2, 3});
  c->SetPointerTransform(probe->transform());
  EXPECT_EQ(probe->transform()->position(), (engine::Vector3{1, 2, 3}));
}

TEST_F(ViveControlsTest, UnboundActionsReadOff) {
  Load();
  // Replaces the "menu" binding from the scene with an empty action. The press still reaches the
  // devices, but no action reads it.
  c->menuButton = engine::xr::ViveBooleanAction{};
  Frames(1);
  Press(Control::Menu, true);
  Frames(1);
  EXPECT_EQ(S(ZelkButton::Menu), ButtonState::None);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The orientation queries answer with the player rig above the back end.
TEST_F(ViveControlsTest, OrientationAndPointerPoseComeFromThePlayerRigAbove) {
  // Position and rotation both differ from the defaults, so matching values can only have come
  // from this rig.
  engine::GameObject* player = Make("Player", 0, {2, 0, -1});
  player->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  // Inactive until the back end hangs below it, so activation finds the whole parent chain in
  // place.
  player->SetActive(false);
  player->AddComponent<PlayerController>();
  engine::GameObject* rigObject = engine::GameObject::Create("[CameraRig]", player->transform());
  engine::GameObject* backEnd = engine::GameObject::Create("ViveControls", rigObject->transform());
  c = backEnd->AddComponent<ViveControls>();
  player->SetActive(true);
  // This rig has no pose tracker, so the test sends the notification itself. The orientation needs
  // both the connection and the player rig: without either one it is identity.
  c->OnConnectedChanged(nullptr, engine::xr::ViveInputSource::RightHand, true);
  EXPECT_EQ(c->GetControllerOrientation(), player->transform()->rotation());
  engine::GameObject* probe = Make("Probe");
  c->SetPointerTransform(probe->transform());
  EXPECT_EQ(probe->transform()->position(), player->transform()->position());
  c->OnConnectedChanged(nullptr, engine::xr::ViveInputSource::RightHand, false);
  EXPECT_EQ(c->GetControllerOrientation(), engine::Quaternion::identity());
}

}  // namespace
}  // namespace game::test
