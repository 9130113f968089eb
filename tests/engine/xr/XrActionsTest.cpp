// The headset timeline actions applied straight to a device model.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/xr/XrActions.h"

using namespace engine;
using namespace engine::xr;

namespace {
// Applies one event without a timeline, so nothing latches between events and each test calls
// Latch itself before it reads edges. Json::parse throws on malformed text, so even the bad events
// below must be well-formed JSON.
bool Apply(DeviceModel& d, const char* json, std::string& error) {
  return ApplyXrAction(Json::parse(json), d, nullptr, error);
}

TEST(XrActions, EachActionFeedsTheDevicesItNames) {
  DeviceModel d(HeadsetFamily::Oculus_Rift);
  std::string error;
  // Events that name no hand go to the dominant one, which is the right hand here: the first press
  // and the pose are both read back from the right controller. A two-dimensional axis takes a
  // list, a single one such as grip a plain number.
  for (const char* e : {
           R"({"do": "press", "button": "trigger"})",
           R"({"do": "tap", "hand": "left", "button": "a"})",
           R"({"do": "touch", "hand": "right", "control": "thumbstick"})",
           R"({"do": "axis", "axis": "thumbstick", "value": [0.5, -1]})",
           R"({"do": "axis", "hand": "left", "axis": "grip", "value": 0.75})",
           R"({"do": "head", "yaw": 90, "pitch": 30, "position": [0, 1.5, 0.2]})",
           R"({"do": "aim", "hand": "left", "yaw": -90, "pitch": 0})",
           R"({"do": "pose", "position": [0.1, 1.0, 0.2]})",
           R"({"do": "headset", "product": "Rift S", "refreshRate": 80})",
       })
    ASSERT_TRUE(Apply(d, e, error)) << e << ": " << error;
  // One latch after all nine events makes them a single frame, so both button presses still show
  // their down edge.
  d.Latch();
  const ControllerState* r = d.controller(Hand::Right);
  const ControllerState* l = d.controller(Hand::Left);
  // The code has a letter for each part of the state: H for held, D for went down, and U, further
  // below, for went up.
  EXPECT_EQ(std::string(r->Press(Control::Trigger).Code()), "HD");
  EXPECT_EQ(std::string(l->Press(Control::ButtonA).Code()), "HD") << "a tap applied alone is its press";
  EXPECT_TRUE(r->Touch(Control::Thumbstick).held);
  EXPECT_EQ(r->Axis2(Axis::Thumbstick), (Vector2{0.5f, -1}));
  EXPECT_EQ(l->Axis1(Axis::Grip), 0.75f);
  EXPECT_EQ(r->pose.position, (Vector3{0.1f, 1.0f, 0.2f}));
  EXPECT_EQ(d.headset().pose.position, (Vector3{0, 1.5f, 0.2f}));
  EXPECT_EQ(d.headset().productName, "Rift S");
  EXPECT_EQ(d.headset().refreshRate, 80.0f);
  // Yaw turns right, pitch looks up.
  Vector3 gaze = d.headset().pose.rotation * Vector3::forward();
  // With yaw 90 and pitch 30 the gaze should be near x = cos 30 = 0.87 and y = sin 30 = 0.5. The
  // limits sit a little below these, so a swapped sign or a lost angle fails while rounding does
  // not.
  EXPECT_GT(gaze.x, 0.8f);
  EXPECT_GT(gaze.y, 0.4f);
  EXPECT_TRUE(Vector3::Approximately(l->pose.rotation * Vector3::forward(), Vector3::left(), 1e-5f));
}

TEST(XrActions, TouchpadPressesWithAPointPutTheFingerThereAndLiftItOnRelease) {
  DeviceModel d(HeadsetFamily::Oculus_Go);
  std::string error;
  // One event with a point feeds three things: the press, the touch and the axis. All three must
  // show in the same frame.
  ASSERT_TRUE(Apply(d, R"({"do": "press", "button": "touchpad", "at": [0.9, 0]})", error)) << error;
  d.Latch();
  // The pointer is taken once and read again after later latches, so the model must update this
  // state in place.
  const ControllerState* c = d.controller(Hand::Right);
  EXPECT_TRUE(c->Press(Control::Touchpad).down);
  EXPECT_TRUE(c->Touch(Control::Touchpad).down);
  EXPECT_EQ(c->Axis2(Axis::Touchpad), (Vector2{0.9f, 0}));
  // A release with a point ends the touch too, so the press and the touch both go up in one frame.
  ASSERT_TRUE(Apply(d, R"({"do": "release", "button": "touchpad", "at": [0.9, 0]})", error)) << error;
  d.Latch();
  EXPECT_TRUE(c->Press(Control::Touchpad).up);
  EXPECT_TRUE(c->Touch(Control::Touchpad).up);
  EXPECT_EQ(c->Axis2(Axis::Touchpad), (Vector2{0.9f, 0})) << "kept for the frame of the lift";
  // A tap is the press; the timeline applies the same event as a release in the next frame.
  ASSERT_TRUE(Apply(d, R"({"do": "tap", "button": "touchpad", "at": [0, -0.95]})", error)) << error;
  d.Latch();
  EXPECT_EQ(std::string(c->Press(Control::Touchpad).Code()), "HD");
  EXPECT_TRUE(c->Touch(Control::Touchpad).held);
  EXPECT_EQ(c->Axis2(Axis::Touchpad), (Vector2{0, -0.95f}));
  // The latch since the tap gives the press a frame of its own. Released before it, the pad would
  // go down and up in the same frame instead of reading a plain U.
  ASSERT_TRUE(Apply(d, R"({"do": "release", "button": "touchpad", "at": [0, -0.95]})", error)) << error;
  d.Latch();
  EXPECT_EQ(std::string(c->Press(Control::Touchpad).Code()), "U");
  EXPECT_TRUE(c->Touch(Control::Touchpad).up);
}

TEST(XrActions, ConnectionAndHandednessActions) {
  DeviceModel d(HeadsetFamily::Daydream);
  std::string error;
  // No hand is given, so the dominant controller is the one that drops. It can still be looked up
  // while disconnected, with only its flag changed.
  ASSERT_TRUE(Apply(d, R"({"do": "disconnect"})", error)) << error;
  d.Latch();
  EXPECT_FALSE(d.dominant()->connected);
  ASSERT_TRUE(Apply(d, R"({"do": "connect", "hand": "right"})", error)) << error;
  // The connect was addressed to the right hand, yet the left must read as connected after this:
  // on this headset the connection goes along when the controller changes hands.
  ASSERT_TRUE(Apply(d, R"({"do": "handedness", "hand": "left"})", error)) << error;
  d.Latch();
  // A hand without a tracked controller gives null, so this is checked before the pointer is used.
  ASSERT_NE(d.controller(Hand::Left), nullptr);
  EXPECT_TRUE(d.controller(Hand::Left)->connected);
  ASSERT_TRUE(Apply(d, R"({"do": "tap", "button": "menu"})", error)) << "dominant is now the left hand: " << error;
}

TEST(XrActions, BadEventsSayWhatToChangeAndFeedNothing) {
  struct Bad {
    const char* json;
    const char* expect;
  };
  // Most rows depend on the Oculus_Go model built below, with its single right-hand remote without
  // grip or thumbstick. The aim at [0.2, -0.5, 0.3] fails because that is where the remote starts,
  // which leaves no direction to point in; a new starting pose needs a new point here.
  const Bad cases[] = {
      {R"({"do": "press"})", "field \"button\" is missing"},
      {R"({"do": "press", "button": "trigger", "hand": "left"})",
       "no controller is tracked in the left hand on Oculus_Go"},
      {R"({"do": "press", "button": "grip"})", "the remote controller has no control \"grip\""},
      {R"({"do": "press", "button": "trigger", "hand": "middle"})",
       "\"hand\" must be \"right\", \"left\" or \"dominant\""},
      {R"({"do": "tap", "button": "fire"})", "unknown control \"fire\""},
      {R"({"do": "press", "button": "trigger", "at": [0, 0]})", "\"at\" is only for the touchpad"},
      {R"({"do": "touch", "at": [0, 0, 1]})", "field \"at\" must be a list of 2 numbers"},
      {R"({"do": "axis", "axis": "thumbstick", "value": [1, 0]})", "has no axis \"thumbstick\""},
      {R"({"do": "axis", "axis": "touchpad", "value": 0.5})", "field \"value\" must be a list of 2 numbers"},
      {R"({"do": "axis", "axis": "wheel", "value": 1})", "unknown axis \"wheel\""},
      {R"({"do": "aim"})", "needs \"at\": [x, y, z], or \"yaw\" and \"pitch\""},
      {R"({"do": "aim", "at": [0.2, -0.5, 0.3]})", "the controller is already at the point"},
      {R"({"do": "head", "yaw": "left"})", "field \"yaw\" must be a number"},
      {R"({"do": "pose"})", "needs \"position\" or \"rotation\""},
      {R"({"do": "handedness"})", "field \"hand\" is missing"},
      {R"({"do": "headset", "refreshRate": 0})", "\"refreshRate\" must be above 0"},
      {R"({"do": "headset"})", "needs \"product\" or \"refreshRate\""},
      {R"({"do": "fly"})", "\"fly\": is not a headset or controller action"},
  };
  for (const Bad& c : cases) {
    DeviceModel d(HeadsetFamily::Oculus_Go);
    // The comma runs the latch first, so the snapshot shows a settled frame.
    Json before = (d.Latch(), d.Snapshot());
    std::string error;
    EXPECT_FALSE(Apply(d, c.json, error)) << c.json;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.json << " gave: " << error;
    // Input waits for a latch before it shows as an edge, so without this one an event that was
    // refused but partly applied could go unnoticed.
    d.Latch();
    EXPECT_EQ(d.Snapshot(), before) << c.json;
  }
}

TEST(XrActions, EveryActionIsKnownToTheTimelineOnceRegistered) {
  RegisterXrActions();
  // The list of names and the test for a name must agree, so an action added to one has to be
  // added to the other.
  for (const std::string& name : XrActionNames()) EXPECT_TRUE(IsXrAction(name));
  EXPECT_FALSE(IsXrAction("key_press"));
}
}  // namespace
