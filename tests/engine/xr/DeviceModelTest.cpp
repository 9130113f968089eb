// The device model's latching and feed rules, without a World.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/xr/DeviceModel.h"

using namespace engine;
using namespace engine::xr;

namespace {
// Exercises the device model directly: setters stage changes, Latch publishes them, and the read
// side shows the result of the last latch. Press and touch states are compared as short codes,
// with H for held, D for went down and U for went up, so "HD" is the first frame of a press and an
// empty code is a control at rest. PressCode dereferences the controller, so the hand asked for
// must have one; controller() gives null for a hand without.
std::string PressCode(const DeviceModel& d, Hand h, Control c) { return d.controller(h)->Press(c).Code(); }

// The press is fed once, before the loop, and stays held without being fed again. The release is
// fed ahead of the fourth latch, so frames 0 to 4 read HD, H, H, U and nothing.
TEST(DeviceModel, APressIsDownInExactlyOneFrameHeldAfterAndUpOnce) {
  DeviceModel d(HeadsetFamily::Oculus_Go);
  std::vector<std::string> codes;
  d.SetPressed(Hand::Right, Control::Trigger, true);
  for (int frame = 0; frame < 5; ++frame) {
    if (frame == 3) d.SetPressed(Hand::Right, Control::Trigger, false);
    d.Latch();
    codes.push_back(PressCode(d, Hand::Right, Control::Trigger));
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"HD", "H", "H", "U", ""}));
}

// Comparing the held state of two latches would miss a tap, since it is up at both. The model has
// to record the edges as they are fed: down and up are both set while held is false.
TEST(DeviceModel, APressAndReleaseScriptedWithinOneFrameBothShow) {
  DeviceModel d(HeadsetFamily::Oculus_Go);
  d.SetPressed(Hand::Right, Control::Back, true);
  d.SetPressed(Hand::Right, Control::Back, false);
  d.SetTouched(Hand::Right, Control::Touchpad, true);
  d.SetTouched(Hand::Right, Control::Touchpad, false);
  d.Latch();
  const ControllerState* c = d.controller(Hand::Right);
  EXPECT_TRUE(c->Press(Control::Back).down);
  EXPECT_TRUE(c->Press(Control::Back).up);
  EXPECT_FALSE(c->Press(Control::Back).held);
  EXPECT_EQ(std::string(c->Touch(Control::Touchpad).Code()), "DU");
  // Edges last for one latch; with nothing new fed, the next one clears them.
  d.Latch();
  EXPECT_EQ(PressCode(d, Hand::Right, Control::Back), "");
}

// The axis value and the finger are fed separately, and the finger decides whether the value is
// reported.
TEST(DeviceModel, TheTouchpadReportsAPositionOnlyUnderAFingerAndKeepsItForTheFrameOfTheLift) {
  DeviceModel d(HeadsetFamily::Daydream);
  d.SetAxis(Hand::Right, Axis::Touchpad, {0.5f, -0.25f});
  d.Latch();
  EXPECT_EQ(d.controller(Hand::Right)->Axis2(Axis::Touchpad), (Vector2{0, 0})) << "no finger yet";
  // The axis is not fed again, yet the next check expects the earlier value: it was remembered
  // while it was hidden.
  d.SetTouched(Hand::Right, Control::Touchpad, true);
  d.Latch();
  EXPECT_EQ(d.controller(Hand::Right)->Axis2(Axis::Touchpad), (Vector2{0.5f, -0.25f}));
  // New position and lift fall in the same frame, and the lift frame reports the new position
  // rather than the one latched before.
  d.SetAxis(Hand::Right, Axis::Touchpad, {0.75f, 0.0f});
  d.SetTouched(Hand::Right, Control::Touchpad, false);
  d.Latch();
  EXPECT_EQ(d.controller(Hand::Right)->Axis2(Axis::Touchpad), (Vector2{0.75f, 0.0f})) << "the frame of the lift";
  d.Latch();
  EXPECT_EQ(d.controller(Hand::Right)->Axis2(Axis::Touchpad), (Vector2{0, 0}));
}

// Losing a controller is not a release: code that acts on "went up" must not fire because a device
// dropped out.
TEST(DeviceModel, DisconnectingDropsHeldControlsWithoutAReleaseAndReconnectingStartsAtRest) {
  DeviceModel d(HeadsetFamily::Vive);
  d.SetPressed(Hand::Right, Control::Trigger, true);
  d.SetAxis(Hand::Right, Axis::Trigger, {1.0f, 0});
  d.SetControllerPose(Hand::Right, {{1, 2, 3}, Quaternion::identity()});
  d.Latch();
  d.SetConnected(Hand::Right, false);
  d.Latch();
  const ControllerState* c = d.controller(Hand::Right);
  EXPECT_FALSE(c->connected);
  // An empty code, not "U": the held trigger vanishes without an up edge.
  EXPECT_EQ(std::string(c->Press(Control::Trigger).Code()), "");
  EXPECT_EQ(c->Axis1(Axis::Trigger), 0.0f);
  EXPECT_EQ(c->pose.position, (Vector3{1, 2, 3})) << "the last pose is kept";
  // Presses fed while disconnected are not reported, before or after reconnecting.
  d.SetPressed(Hand::Right, Control::Menu, true);
  d.Latch();
  EXPECT_EQ(PressCode(d, Hand::Right, Control::Menu), "");
  d.SetConnected(Hand::Right, true);
  d.Latch();
  EXPECT_TRUE(d.controller(Hand::Right)->connected);
  EXPECT_EQ(PressCode(d, Hand::Right, Control::Menu), "");
  // The script never released the trigger, so a state carried over from before the disconnect
  // would show here as held.
  EXPECT_EQ(PressCode(d, Hand::Right, Control::Trigger), "");
}

// The setters report a refused feed by returning false, and the refused feeds must leave no trace
// after the latch.
TEST(DeviceModel, FeedsThatNameNoControllerOrAControlItLacksChangeNothing) {
  DeviceModel d(HeadsetFamily::Oculus_Go);
  EXPECT_FALSE(d.SetPressed(Hand::Left, Control::Trigger, true)) << "one remote, in the right hand";
  EXPECT_FALSE(d.SetPressed(Hand::Right, Control::Grip, true)) << "the remote has no grip";
  EXPECT_FALSE(d.SetAxis(Hand::Right, Axis::Thumbstick, {1, 0}));
  EXPECT_FALSE(d.SetConnected(Hand::Left, false));
  // Count is passed as a value that is no real control; it has to be refused like a missing one.
  EXPECT_FALSE(d.SetPressed(Hand::Right, Control::Count, true));
  d.Latch();
  // The snapshot's press object is empty when no control of that controller has a press to report.
  EXPECT_EQ(d.Snapshot()["controllers"][0]["press"], Json::object());
}

// Stick components are limited one by one to -1..1, so (2, -3) becomes (1, -1) and not a shortened
// vector. Grip and trigger run from 0 to 1 in x alone: (1.5, 9) gives (1, 0) and -0.5 gives 0.
TEST(DeviceModel, AxesAreClampedToTheirRanges) {
  DeviceModel d(HeadsetFamily::Oculus_Quest);
  d.SetAxis(Hand::Right, Axis::Thumbstick, {2.0f, -3.0f});
  d.SetAxis(Hand::Right, Axis::Grip, {1.5f, 9.0f});
  d.SetAxis(Hand::Left, Axis::Trigger, {-0.5f, 0});
  d.Latch();
  EXPECT_EQ(d.controller(Hand::Right)->Axis2(Axis::Thumbstick), (Vector2{1, -1}));
  EXPECT_EQ(d.controller(Hand::Right)->Axis2(Axis::Grip), (Vector2{1, 0}));
  EXPECT_EQ(d.controller(Hand::Left)->Axis1(Axis::Trigger), 0.0f);
}

// A family with one controller carries it over to the new hand at the latch and leaves the old
// hand null. With a pair, both stay where they are and just the dominant one changes.
TEST(DeviceModel, SwitchingHandsMovesTheOnlyControllerButNotOneOfAPair) {
  DeviceModel go(HeadsetFamily::Oculus_Go);
  go.SetDominantHand(Hand::Left);
  EXPECT_NE(go.controller(Hand::Right), nullptr) << "not before the latch";
  go.Latch();
  EXPECT_EQ(go.controller(Hand::Right), nullptr);
  ASSERT_NE(go.controller(Hand::Left), nullptr);
  EXPECT_EQ(go.dominant(), go.controller(Hand::Left));

  DeviceModel rift(HeadsetFamily::Oculus_Rift);
  rift.SetDominantHand(Hand::Left);
  rift.Latch();
  EXPECT_NE(rift.controller(Hand::Right), nullptr);
  EXPECT_EQ(rift.dominant(), rift.controller(Hand::Left));
}

// Expected starting state of one family; model applies to all of its controllers.
struct FamilyCase {
  HeadsetFamily family;
  const char* product;
  float refreshRate;
  int controllers;
  ControllerModel model;
};

TEST(DeviceModel, EachFamilyStartsWithItsOwnDevicesConnectedAndAtRest) {
  const FamilyCase cases[] = {
      {HeadsetFamily::Oculus_Go, "Oculus Go", 72, 1, ControllerModel::Remote},
      {HeadsetFamily::Oculus_Rift, "Oculus Rift", 90, 2, ControllerModel::TouchController},
      {HeadsetFamily::Oculus_Quest, "Oculus Quest", 72, 2, ControllerModel::TouchController},
      {HeadsetFamily::Vive, "Vive", 90, 2, ControllerModel::Wand},
      {HeadsetFamily::Daydream, "Daydream View", 60, 1, ControllerModel::DaydreamController},
      {HeadsetFamily::ViveFocus, "Vive Focus", 75, 1, ControllerModel::FocusController},
  };
  // One model is reused for the whole table, so Configure must also clear what the family before
  // it left behind.
  DeviceModel d;
  for (const FamilyCase& c : cases) {
    d.SetPressed(Hand::Right, Control::Trigger, true);  // dropped by Configure
    d.Configure(c.family);
    d.Latch();
    SCOPED_TRACE(FamilyName(c.family));
    EXPECT_EQ(d.headset().productName, c.product);
    EXPECT_EQ(d.headset().refreshRate, c.refreshRate);
    // Fatal if the count is wrong, since the checks below rely on the family's controllers being
    // there.
    ASSERT_EQ(static_cast<int>(d.controllers().size()), c.controllers);
    ASSERT_NE(d.dominant(), nullptr);
    EXPECT_EQ(d.dominant()->hand, Hand::Right);
    for (const ControllerState& s : d.controllers()) {
      EXPECT_EQ(s.model, c.model);
      EXPECT_TRUE(s.connected);
      EXPECT_EQ(std::string(s.Press(Control::Trigger).Code()), "");
    }
  }
}

// The constructor has to fill the read side itself, so a reader that runs ahead of the first latch
// finds real devices while latchCount is still 0.
TEST(DeviceModel, TheReadSideIsValidBeforeTheFirstLatch) {
  DeviceModel d(HeadsetFamily::Vive);
  ASSERT_EQ(d.controllers().size(), 2u);
  EXPECT_TRUE(d.controller(Hand::Left)->connected);
  EXPECT_EQ(d.headset().productName, "Vive");
  EXPECT_EQ(d.latchCount(), 0);
}

// Ties the build's setting string to the family a default-constructed model takes, and checks that
// each family name parses back to its own family.
TEST(Platform, TheBuildSettingIsQueryableAndEveryFamilyNameRoundTrips) {
  EXPECT_STREQ(BuildSettingName(), STACKFALL_VR_PLATFORM);
  EXPECT_EQ(FamilyOfSetting(STACKFALL_VR_PLATFORM), BuildFamily());
  for (HeadsetFamily f : kAllFamilies) EXPECT_EQ(ParseFamily(FamilyName(f)), f);
  EXPECT_FALSE(ParseFamily("Gear")) << "a platform, not a device family";
  EXPECT_EQ(DeviceModel().family(), BuildFamily());
}

// Several settings share a family, for example OpenVR and Windows_MixedReality both run on Vive.
// Matching is exact: other letter case, an empty string or a trailing space gives nullopt.
TEST(Platform, EveryBuildSettingRunsOnTheDevicesOfItsFamily) {
  struct Case {
    const char* setting;
    std::optional<HeadsetFamily> family;
  };
  const Case cases[] = {
      {"Default", HeadsetFamily::Oculus_Go},
      {"Oculus_Go", HeadsetFamily::Oculus_Go},
      {"Oculus_Rift", HeadsetFamily::Oculus_Rift},
      {"Oculus_Quest", HeadsetFamily::Oculus_Quest},
      {"Vive", HeadsetFamily::Vive},
      {"OpenVR", HeadsetFamily::Vive},
      {"Windows_MixedReality", HeadsetFamily::Vive},
      {"Gear", HeadsetFamily::Oculus_Go},
      {"Daydream", HeadsetFamily::Daydream},
      {"Daydream_Standalone", HeadsetFamily::Daydream},
      {"ViveFocus", HeadsetFamily::ViveFocus},
      {"oculus_go", std::nullopt},
      {"", std::nullopt},
      {"Oculus_Go ", std::nullopt},
  };
  // The quotes in the message make an empty setting or a trailing space visible when a row fails.
  for (const Case& c : cases) EXPECT_EQ(FamilyOfSetting(c.setting), c.family) << '"' << c.setting << '"';
}
}  // namespace
