/*
 * Turns a JSON event into calls on the device model's setters. ApplyXrAction wraps the event in a
 * Ctx and hands it to the handler that kActions lists under its name. A handler that works on a
 * controller resolves the hand first, then the fields that depend on that hand's model, and feeds
 * the device last. A false return travels back with the error text filled in. The same table
 * supplies the names for the queries and the timeline registration, so timeline events and direct
 * calls take one path.
 */
#include "engine/xr/XrActions.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Timeline.h"
#include "engine/core/Transform.h"
#include "engine/input/ActionArgs.h"
#include "engine/xr/XrSystem.h"

namespace engine::xr {
namespace {
namespace A = action_args;

// One event being applied: its fields, the devices and the error to fill.
struct Ctx {
  const Json& e;
  DeviceModel& d;
  const Transform* space;
  std::string& error;
  // Filled from e, so e must stay declared above it; ApplyXrAction's initializer list stops at
  // error and leaves this default to run.
  std::string what = A::ActionName(e);

  // Always returns false, so a handler can fail with a single return statement.
  bool Fail(const std::string& msg) {
    error = "\"" + what + "\": " + msg;
    return false;
  }
};

// Rotation from yaw (turns right) and pitch (looks up) in degrees.
Quaternion YawPitch(float yaw, float pitch, float roll = 0.0f) { return Quaternion::Euler(-pitch, yaw, roll); }

// Reads the fed dominant hand rather than the latched one, because events are applied before the
// latch.
bool HandArg(Ctx& c, Hand& h) {
  std::string name;
  if (!A::StringOr(c.e, "hand", "dominant", name, c.error)) return false;
  if (name == "dominant") {
    h = c.d.fedDominantHand();
  } else if (auto parsed = ParseHand(name)) {
    h = *parsed;
  } else {
    return c.Fail("\"hand\" must be \"right\", \"left\" or \"dominant\", not \"" + name + "\"");
  }
  // Handlers dereference fedModel(h) and fedControllerPose(h) without a test of their own, relying
  // on this check having passed.
  if (!c.d.HasController(h))
    return c.Fail(std::string("no controller is tracked in the ") + HandName(h) + " hand on " +
                  FamilyName(c.d.family()));
  return true;
}

// A null fallback makes the field required. Call it after HandArg has succeeded, since h selects
// the model whose controls are checked; a fallback name goes through the same check.
bool ControlArg(Ctx& c, const char* field, const char* fallback, Hand h, Control& out) {
  std::string name;
  if (fallback ? !A::StringOr(c.e, field, fallback, name, c.error) : !A::String(c.e, field, name, c.error))
    return false;
  auto parsed = ParseControl(name);
  if (!parsed)
    return c.Fail("unknown control \"" + name + "\" (trigger, grip, touchpad, thumbstick, a, b, menu, back, system)");
  if (!HasControl(*c.d.fedModel(h), *parsed))
    return c.Fail(std::string("the ") + ModelName(*c.d.fedModel(h)) + " controller has no control \"" + name + "\"");
  out = *parsed;
  return true;
}

bool PressLike(Ctx& c) {
  Hand h{};
  Control ctl{};
  if (!HandArg(c, h) || !ControlArg(c, "button", nullptr, h, ctl)) return false;
  Vector2 at;
  bool hasAt = false;
  if (!A::Vec2(c.e, "at", at, c.error, &hasAt)) return false;
  if (hasAt && ctl != Control::Touchpad) return c.Fail("\"at\" is only for the touchpad");
  // A tap is the press half; its release follows in the next frame (RegisterXrActions),
  // so the control is seen held for one frame as a real click would be.
  bool down = c.what != "release", up = c.what == "release";
  // The position is fed for a release too, so a region binding that looks at the pad when the
  // click ends sees this event's point. Going down, the touch precedes the press; going up, the
  // press ends before the touch.
  if (hasAt) c.d.SetAxis(h, Axis::Touchpad, at);
  if (hasAt && down) c.d.SetTouched(h, Control::Touchpad, true);
  if (down) c.d.SetPressed(h, ctl, true);
  if (up) c.d.SetPressed(h, ctl, false);
  if (hasAt && up) c.d.SetTouched(h, Control::Touchpad, false);
  return true;
}

bool TouchLike(Ctx& c) {
  Hand h{};
  Control ctl{};
  // With no "control" the touchpad is assumed, so on a controller that lacks one the event fails
  // instead of doing nothing.
  if (!HandArg(c, h) || !ControlArg(c, "control", "touchpad", h, ctl)) return false;
  Vector2 at;
  bool hasAt = false;
  if (!A::Vec2(c.e, "at", at, c.error, &hasAt)) return false;
  if (hasAt && ctl != Control::Touchpad) return c.Fail("\"at\" is only for the touchpad");
  if (hasAt) c.d.SetAxis(h, Axis::Touchpad, at);
  c.d.SetTouched(h, ctl, c.what == "touch");
  return true;
}

bool AxisAction(Ctx& c) {
  Hand h{};
  if (!HandArg(c, h)) return false;
  std::string name;
  if (!A::String(c.e, "axis", name, c.error)) return false;
  auto axis = ParseAxis(name);
  if (!axis) return c.Fail("unknown axis \"" + name + "\" (touchpad, thumbstick, trigger, grip)");
  if (!HasAxis(*c.d.fedModel(h), *axis))
    return c.Fail(std::string("the ") + ModelName(*c.d.fedModel(h)) + " controller has no axis \"" + name + "\"");
  Vector2 v;
  bool twoD = *axis == Axis::Touchpad || *axis == Axis::Thumbstick;
  // One-dimensional axes travel in v.x: a trigger value of 0.8 is fed with x = 0.8 and y as
  // Vector2 leaves it.
  if (twoD) {
    if (!A::Vec2(c.e, "value", v, c.error)) return false;
  } else if (!A::Number(c.e, "value", v.x, c.error)) {
    return false;
  }
  c.d.SetAxis(h, *axis, v);
  return true;
}

bool AimAction(Ctx& c) {
  Hand h{};
  if (!HandArg(c, h)) return false;
  Pose p = *c.d.fedControllerPose(h);
  Vector3 at;
  bool hasAt = false;
  if (!A::Vec3(c.e, "at", at, c.error, &hasAt)) return false;
  if (hasAt) {
    // The fed position is in tracking space while "at" is a world point, so it is brought into the
    // world before subtracting. Without a space the two frames coincide.
    Vector3 from = c.space ? c.space->TransformPoint(p.position) : p.position;
    Vector3 dir = at - from;
    // A direction of almost no length gives LookRotation nothing to face.
    if (dir.magnitude() < 1e-5f) return c.Fail("the controller is already at the point to aim at");
    Quaternion world = Quaternion::LookRotation(dir);
    // Back from world to tracking space: with the space turned to yaw 90 and the target at world
    // yaw 120, the stored yaw is 30.
    p.rotation = c.space ? Quaternion::Inverse(c.space->rotation()) * world : world;
  } else {
    float yaw = 0, pitch = 0;
    // Either angle is enough and the other becomes 0. Unlike "at", these angles are relative to
    // the tracking space and are not converted.
    if (!c.e.contains("yaw") && !c.e.contains("pitch"))
      return c.Fail("needs \"at\": [x, y, z], or \"yaw\" and \"pitch\"");
    if (!A::NumberOr(c.e, "yaw", 0, yaw, c.error) || !A::NumberOr(c.e, "pitch", 0, pitch, c.error)) return false;
    p.rotation = YawPitch(yaw, pitch);
  }
  c.d.SetControllerPose(h, p);
  return true;
}

// Starts from the fed pose so that a field left out keeps its value. "rotation" holds raw Euler
// angles, without the pitch sign flip of YawPitch: [-10, 30, 0] here equals an aim with yaw 30 and
// pitch 10.
bool PoseAction(Ctx& c) {
  Hand h{};
  if (!HandArg(c, h)) return false;
  Pose p = *c.d.fedControllerPose(h);
  Vector3 euler = p.rotation.eulerAngles();
  bool hasPos = false, hasRot = false;
  if (!A::Vec3(c.e, "position", p.position, c.error, &hasPos)) return false;
  if (!A::Vec3(c.e, "rotation", euler, c.error, &hasRot)) return false;
  if (!hasPos && !hasRot) return c.Fail("needs \"position\" or \"rotation\"");
  // Skipped for a position-only event, which keeps the quaternion from a needless round trip
  // through Euler angles.
  if (hasRot) p.rotation = Quaternion::Euler(euler);
  c.d.SetControllerPose(h, p);
  return true;
}

bool HeadAction(Ctx& c) {
  float yaw = 0, pitch = 0, roll = 0;
  if (!A::NumberOr(c.e, "yaw", 0, yaw, c.error) || !A::NumberOr(c.e, "pitch", 0, pitch, c.error) ||
      !A::NumberOr(c.e, "roll", 0, roll, c.error))
    return false;
  Pose p = c.d.fedHeadPose();
  bool hasPos = false;
  if (!A::Vec3(c.e, "position", p.position, c.error, &hasPos)) return false;
  // The rotation is replaced as a whole: an event with just a position also levels the head, as
  // missing angles count as 0.
  p.rotation = YawPitch(yaw, pitch, roll);
  c.d.SetHeadPose(p);
  return true;
}

bool ConnectAction(Ctx& c) {
  Hand h{};
  if (!HandArg(c, h)) return false;
  c.d.SetConnected(h, c.what == "connect");
  return true;
}

// Does not go through HandArg, which would accept "dominant" and demand a tracked controller in
// the chosen hand.
bool HandednessAction(Ctx& c) {
  std::string name;
  if (!A::String(c.e, "hand", name, c.error)) return false;
  auto h = ParseHand(name);
  if (!h) return c.Fail("\"hand\" must be \"right\" or \"left\", not \"" + name + "\"");
  c.d.SetDominantHand(*h);
  return true;
}

bool HeadsetAction(Ctx& c) {
  if (!c.e.contains("product") && !c.e.contains("refreshRate")) return c.Fail("needs \"product\" or \"refreshRate\"");
  std::string product;
  float hz = 0;
  if (c.e.contains("product") && !A::String(c.e, "product", product, c.error)) return false;
  if (c.e.contains("refreshRate")) {
    if (!A::Number(c.e, "refreshRate", hz, c.error)) return false;
    if (hz <= 0) return c.Fail("\"refreshRate\" must be above 0");
  }
  if (c.e.contains("product")) c.d.SetProductName(product);
  // hz is still 0 when the field was absent, and a given value was checked to be above 0, so this
  // test also means "was given".
  if (hz > 0) c.d.SetRefreshRate(hz);
  return true;
}

using Handler = bool (*)(Ctx&);
struct Entry {
  const char* name;
  Handler handler;
};
// Names that share a handler are told apart inside it by c.what, so renaming a row means changing
// those comparisons too.
constexpr Entry kActions[] = {
    {"press", PressLike},       {"release", PressLike},        {"tap", PressLike},
    {"touch", TouchLike},       {"untouch", TouchLike},        {"axis", AxisAction},
    {"aim", AimAction},         {"pose", PoseAction},          {"head", HeadAction},
    {"connect", ConnectAction}, {"disconnect", ConnectAction}, {"handedness", HandednessAction},
    {"headset", HeadsetAction},
};
}  // namespace

const std::vector<std::string>& XrActionNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Entry& e : kActions) n.emplace_back(e.name);
    return n;
  }();
  return names;
}

bool IsXrAction(std::string_view name) {
  for (const Entry& e : kActions)
    if (name == e.name) return true;
  return false;
}

bool ApplyXrAction(const Json& event, DeviceModel& devices, const Transform* trackingSpace, std::string& error) {
  // Must come before Ctx is built, because building it already reads the action name from the
  // event.
  if (!event.is_object()) {
    error = "an event must be an object";
    return false;
  }
  Ctx c{event, devices, trackingSpace, error};
  // Every handler checks all its fields before it feeds anything.
  for (const Entry& e : kActions)
    if (c.what == e.name) return e.handler(c);
  return c.Fail("is not a headset or controller action");
}

void ApplyXrAction(const Json& event) {
  XrSystem& xr = XrSystem::Current();
  std::string error;
  if (!ApplyXrAction(event, xr.devices(), xr.trackingSpace(), error)) Log::Error("Headset action skipped: " + error);
}

void RegisterXrActions() {
  for (const Entry& e : kActions)
    Timeline::RegisterAction(e.name, [](const Json& event, std::string& error) {
      // Looked up on every call, not at registration, so the action reaches whichever world is
      // current when it runs.
      XrSystem& xr = XrSystem::Current();
      return ApplyXrAction(event, xr.devices(), xr.trackingSpace(), error);
    });
  Timeline::RegisterFollowUp("tap", "release");
}

}  // namespace engine::xr
