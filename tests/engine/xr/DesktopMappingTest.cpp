// Mouse and keyboard playing the headset.
#include <gtest/gtest.h>

#include "engine/xr/DesktopMapping.h"

using namespace engine;
using namespace engine::xr;

namespace {
// Mouse and key events go through a DesktopMapping, which turns them into feeds on a DeviceModel;
// the results are read from the controller or headset after Latch. The mapping depends on the
// headset family, so the same key can push a touchpad edge on one and a thumbstick on another. It
// also remembers state between events, such as a held shift key.
TEST(DesktopMapping, ButtonsAndKeysReachTheRemotesControls) {
  DeviceModel d(HeadsetFamily::Oculus_Go);
  DesktopMapping m;
  m.OnMouseButton(d, MouseButton::Left, true);
  m.OnMouseButton(d, MouseButton::Right, true);
  m.OnKey(d, KeyCode::D, true);
  d.Latch();
  const ControllerState* c = d.dominant();
  EXPECT_TRUE(c->Press(Control::Trigger).down);
  EXPECT_TRUE(c->Press(Control::Back).down);
  EXPECT_TRUE(c->Press(Control::Touchpad).down);
  m.OnKey(d, KeyCode::M, true);  // the remote has neither A nor menu: nothing, and no harm
  EXPECT_TRUE(c->Touch(Control::Touchpad).held);
  EXPECT_EQ(c->Axis2(Axis::Touchpad), (Vector2{m.edge, 0})) << "a click at the right edge";
  m.OnKey(d, KeyCode::D, false);
  m.OnMouseButton(d, MouseButton::Left, false);
  d.Latch();
  EXPECT_TRUE(c->Press(Control::Touchpad).up);
  EXPECT_TRUE(c->Touch(Control::Touchpad).up);
  EXPECT_TRUE(c->Press(Control::Trigger).up);
}

TEST(DesktopMapping, OnTouchControllersEdgesPushTheThumbstickAndMenuIsA) {
  DeviceModel d(HeadsetFamily::Oculus_Quest);
  DesktopMapping m;
  m.OnKey(d, KeyCode::LeftArrow, true);
  m.OnKey(d, KeyCode::M, true);
  m.OnMouseButton(d, MouseButton::Right, true);
  d.Latch();
  // Taken once and read again after the later latch, so the model has to update the controller in
  // place.
  const ControllerState* c = d.dominant();
  EXPECT_EQ(c->Axis2(Axis::Thumbstick), (Vector2{-1, 0}));
  EXPECT_TRUE(c->Press(Control::ButtonA).down) << "what the touch back ends read as menu";
  EXPECT_FALSE(c->Press(Control::Menu).down);
  EXPECT_TRUE(c->Press(Control::ButtonB).down) << "no back button: B";
  m.OnKey(d, KeyCode::LeftArrow, false);
  d.Latch();
  EXPECT_EQ(c->Axis2(Axis::Thumbstick), (Vector2{0, 0}));
}

TEST(DesktopMapping, MouseMotionAimsTheControllerAndWithShiftTurnsTheHead) {
  DeviceModel d(HeadsetFamily::Oculus_Go);
  DesktopMapping m;
  // Ninety units of motion turn the aim from forward to right, so one unit is one degree by
  // default.
  m.OnMouseMotion(d, 90, 0);
  d.Latch();
  EXPECT_TRUE(Vector3::Approximately(d.dominant()->pose.rotation * Vector3::forward(), Vector3::right(), 1e-5f));
  EXPECT_TRUE(Quaternion::Approximately(d.headset().pose.rotation, Quaternion::identity()));
  m.OnKey(d, KeyCode::LeftShift, true);
  // Shift counts at the moment of the motion; releasing it before the latch does not undo the head
  // turn.
  m.OnMouseMotion(d, 0, 200);  // pitch is held at 85 degrees
  m.OnKey(d, KeyCode::LeftShift, false);
  d.Latch();
  Vector3 gaze = d.headset().pose.rotation * Vector3::forward();
  // Straight up is 90 degrees of pitch, and 90 - 85 leaves 5.
  EXPECT_NEAR(Vector3::Angle(gaze, Vector3::up()), 5.0f, 0.01f);
  m.OnKey(d, KeyCode::R, true);
  d.Latch();
  EXPECT_TRUE(Quaternion::Approximately(d.headset().pose.rotation, Quaternion::identity()));
  EXPECT_TRUE(Quaternion::Approximately(d.dominant()->pose.rotation, Quaternion::identity()));
}
}  // namespace
