// The Vive back end against the simulated wands: what only it does (the
// connection pushed by the pose tracker's notification, bound in scene data;
// turning on the D-pad entries; the speed actions asked directly; the player
// rig's orientation). What every back end does is in BackEndContractTest.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/xr/Xr.h"
#include "game/core/input/ViveControls.h"
#include "game/core/player/PlayerController.h"
#include "tests/game/core/input/BackEndRigs.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::xr::Control;
using engine::xr::Hand;

class ViveControlsTest : public BackEndTest<ViveBackEnd> {
 protected:
  void SetUp() override {
    BackEndTest::SetUp();
    engine::RegisterXrTypes();
  }
  /// Loads the rig; connected says whether the right wand is there when it starts.
  void Load(bool connected = true) {
    rig.connectedAtStart = connected;
    rig.Build();
    c = rig.c;
  }
  void Press(Control k, bool on, Hand h = Hand::Right) { ASSERT_TRUE(devices().SetPressed(h, k, on)); }
  /// A click on the pad with the finger at `at`.
  void Click(bool on, Vector2 at = {}) { rig.Touch(on, at); }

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
