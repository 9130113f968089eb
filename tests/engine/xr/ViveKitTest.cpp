// The Vive kit's boolean actions against the device model.
#include <nlohmann/json.hpp>

#include "engine/xr/ViveKit.h"
#include "tests/engine/xr/KitCase.h"

using namespace engine;
using namespace engine::xr;
using namespace engine::xr::test;

namespace {
constexpr Hand kR = Hand::Right, kL = Hand::Left;
constexpr auto kRight = ViveInputSource::RightHand;

// A binding that does not parse is recorded as a failed expectation with the parser's own reason,
// and a default action comes back so the case runs on instead of reading an empty optional.
ViveBooleanAction Action(const char* binding) {
  std::string error;
  auto a = ViveBooleanAction::FromBinding(binding, error);
  EXPECT_TRUE(a) << error;
  return a.value_or(ViveBooleanAction{});
}

// Gives the three answers in a fixed order that the expected values rely on: on, went down, went
// up. Index 1 therefore picks "went down" where a case needs only that. The model is const here,
// so reading an action cannot move the frame on.
Json States(const DeviceModel& d, const char* binding, ViveInputSource s = kRight) {
  ViveKit k(d);
  ViveBooleanAction a = Action(binding);
  return Json{k.GetState(a, s), k.GetStateDown(a, s), k.GetStateUp(a, s)};
}

TEST(ViveKit, BooleanActionsForTheRightHand) {
  const auto F = HeadsetFamily::Vive;
  RunKitCases({
      {"trigger pressed this frame: on and went down", F, [](DeviceModel& d) { Press(d, kR, Control::Trigger); },
       [](const DeviceModel& d) { return States(d, "trigger"); }, Json{true, true, false}},
      {"trigger held from before: on only", F,
       [](DeviceModel& d) {
         Press(d, kR, Control::Trigger);
         // This latch uses up the frame in which the press went down, so the later read finds the
         // trigger on but with no edge.
         d.Latch();
       },
       [](const DeviceModel& d) { return States(d, "trigger"); }, Json{true, false, false}},
      {"pressed and released within the frame: went down and went up", F,
       [](DeviceModel& d) { Tap(d, kR, Control::Menu); }, [](const DeviceModel& d) { return States(d, "menu"); },
       Json{false, true, true}},
      {"the left hand's trigger is not the right hand's", F, [](DeviceModel& d) { Press(d, kL, Control::Trigger); },
       [](const DeviceModel& d) {
         // The same press is read twice: the right hand must stay all false, while Any takes a
         // press from either hand.
         return Json{States(d, "trigger"), States(d, "trigger", ViveInputSource::Any)};
       },
       Json{Json{false, false, false}, Json{true, true, false}}},
      {"a click on the left of the touchpad reaches touchpad/left only", F,
       [](DeviceModel& d) {
         // At (-0.8, 0.1) the horizontal part is the larger, so the region is Left. The finger has
         // to be placed as well as the pad pressed, because the region comes from the touch
         // position. The plain touchpad binding names no region and also reports the click.
         TouchAt(d, kR, {-0.8f, 0.1f});
         Press(d, kR, Control::Touchpad);
       },
       [](const DeviceModel& d) {
         return Json{States(d, "touchpad/left")[1], States(d, "touchpad/right")[1], States(d, "touchpad/centre")[1],
                     States(d, "touchpad")[1]};
       },
       Json{true, false, false, true}},
      {"a click in the middle reaches touchpad/centre", F,
       [](DeviceModel& d) {
         // Both coordinates are small, so the point is Centre although its vertical part is the
         // larger one.
         TouchAt(d, kR, {0.1f, -0.2f});
         Press(d, kR, Control::Touchpad);
       },
       [](const DeviceModel& d) {
         return Json{States(d, "touchpad/centre")[1], States(d, "touchpad/up")[1]};
       },
       Json{true, false}},
      {"a release on the right edge (finger lifting with it) is went up for touchpad/right", F,
       [](DeviceModel& d) {
         TouchAt(d, kR, {0.9f, 0});
         Press(d, kR, Control::Touchpad);
         // Without this latch the press and the release would share a frame and the action would
         // read went down as well as went up, as in the menu case above.
         d.Latch();
         Release(d, kR, Control::Touchpad);
         // The finger leaves in the same frame as the click ends, so the region must still be
         // worked out from the last touch position, x = 0.9.
         d.SetTouched(kR, Control::Touchpad, false);
       },
       [](const DeviceModel& d) { return States(d, "touchpad/right"); }, Json{false, false, true}},
      {"an action never set in the scene reads off", F, [](DeviceModel& d) { Press(d, kR, Control::Trigger); },
       [](const DeviceModel& d) {
         ViveKit k(d);
         // A default action has no binding. The trigger is pressed meanwhile, so an unbound action
         // that fell through to it would read on.
         ViveBooleanAction none;
         return Json{k.GetState(none, kRight), k.GetStateDown(none, kRight)};
       },
       Json{false, false}},
      {"a disconnected right controller: actions off and not connected", F,
       [](DeviceModel& d) {
         Press(d, kR, Control::Trigger);
         // The press comes first, so the lost connection has to override a control that was
         // already down. Any stays connected through the left controller.
         d.SetConnected(kR, false);
       },
       [](const DeviceModel& d) {
         ViveKit k(d);
         return Json{States(d, "trigger")[0], k.IsConnected(kRight), k.IsConnected(ViveInputSource::Any)};
       },
       Json{false, false, true}},
      {"the grip is its own control", F, [](DeviceModel& d) { Press(d, kR, Control::Grip); },
       [](const DeviceModel& d) {
         return Json{States(d, "grip")[1], States(d, "trigger")[1]};
       },
       Json{true, false}},
  });
}

TEST(ViveKit, BindingsThatNameNothingAreRefusedWithAReason) {
  struct Bad {
    const char* binding;
    // Part of the message, not all of it, so wording around the reason may change freely.
    const char* expect;
  };
  const Bad cases[] = {
      {"banana", "unknown control \"banana\""},
      {"trigger/left", "only the touchpad has regions"},
      {"touchpad/middle", "only the touchpad has regions"},
      {"", "unknown control"},
  };
  for (const Bad& c : cases) {
    // A fresh string for each case, so a reason left from the case before cannot satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(ViveBooleanAction::FromBinding(c.binding, error)) << c.binding;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.binding << ": " << error;
  }
  std::string error;
  // The spelling "center" is accepted too and gives the same region as "centre".
  auto centre = ViveBooleanAction::FromBinding("touchpad/center", error);
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->region, TouchpadRegion::Centre);
}

TEST(ViveKit, ActionsLoadFromSceneFieldsWithAClearErrorOnBadData) {
  LoadContext c;
  ViveBooleanAction a;
  ASSERT_TRUE(FieldCodec<ViveBooleanAction>::Load(Json("touchpad/left"), a, c)) << c.error;
  EXPECT_TRUE(a.bound);
  EXPECT_EQ(a.control, Control::Touchpad);
  EXPECT_EQ(a.region, TouchpadRegion::Left);
  // A scene field may be a bare binding string or an object that also carries a name. Saving a
  // named action must give the object form back unchanged.
  ASSERT_TRUE(FieldCodec<ViveBooleanAction>::Load(Json{{"name", "RotateLeft"}, {"binding", "touchpad/left"}}, a, c));
  EXPECT_EQ(a.name, "RotateLeft");
  Json saved;
  FieldCodec<ViveBooleanAction>::Save(a, saved);
  EXPECT_EQ(saved, (Json{{"name", "RotateLeft"}, {"binding", "touchpad/left"}}));
  // The action still holds touchpad/left from the load above, so a null field has to clear it, not
  // merely leave it alone.
  ASSERT_TRUE(FieldCodec<ViveBooleanAction>::Load(Json(nullptr), a, c));
  EXPECT_FALSE(a.bound);
  EXPECT_FALSE(FieldCodec<ViveBooleanAction>::Load(Json(3), a, c));
  EXPECT_NE(c.error.find("expected a binding"), std::string::npos) << c.error;
  // The context is shared by all these loads, so the new reason must appear even though an earlier
  // failure has already filled the error.
  EXPECT_FALSE(FieldCodec<ViveBooleanAction>::Load(Json("thumb"), a, c));
  EXPECT_NE(c.error.find("unknown control \"thumb\""), std::string::npos) << c.error;
}

TEST(ViveKit, TouchpadRegions) {
  EXPECT_EQ(RegionOf({0, 0}), TouchpadRegion::Centre);
  // The centre ends just short of 0.5: 0.49 is inside it and 0.5 already counts as Right. Outside
  // the centre the larger coordinate decides, so (-0.6, 0.5) is Left and (0.1, -0.9) is Down.
  EXPECT_EQ(RegionOf({0.49f, 0}), TouchpadRegion::Centre);
  EXPECT_EQ(RegionOf({0.5f, 0}), TouchpadRegion::Right);
  EXPECT_EQ(RegionOf({-0.6f, 0.5f}), TouchpadRegion::Left);
  EXPECT_EQ(RegionOf({0.6f, 0.6f}), TouchpadRegion::Up) << "a tie counts as vertical";
  EXPECT_EQ(RegionOf({0.1f, -0.9f}), TouchpadRegion::Down);
}
}  // namespace
