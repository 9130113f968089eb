// The Vive Focus kit's devices by role against the device model.
#include <nlohmann/json.hpp>

#include "engine/xr/FocusKit.h"
#include "tests/engine/xr/KitCase.h"

using namespace engine;
using namespace engine::xr;
using namespace engine::xr::test;

namespace {
// Looks up the kit's devices by role and reads their inputs by numeric id, in rows that
// RunKitCases plays on a fresh device model. Scripts feed the model, the final latch publishes the
// feeds, and the helpers below turn a device's state into JSON for the comparison. The ids are
// written as plain numbers in many rows, which pins the values that callers may pass.
constexpr Hand kR = Hand::Right, kL = Hand::Left;

// Needs a controller in the right hand, as the optional is dereferenced unchecked. A disconnected
// one still yields a device, which the disconnect row relies on.
FocusDevice Right(const DeviceModel& d) { return *FocusKit(d).GetDevice(FocusRole::RightController); }
// Packs held, down, up in that order. Inside this namespace the name hides the script helper Press
// from KitCase.h, which is why the scripts here call SetPressed directly.
Json Press(const FocusDevice& dev, int id) { return Json{dev.GetPress(id), dev.GetPressDown(id), dev.GetPressUp(id)}; }
Json Touch(const FocusDevice& dev, int id) { return Json{dev.GetTouch(id), dev.GetTouchDown(id), dev.GetTouchUp(id)}; }
// Takes an int so that rows can also ask for 0 and 4, which are no valid roles and must give no
// device.
bool Has(const DeviceModel& d, int role) { return FocusKit(d).GetDevice(static_cast<FocusRole>(role)).has_value(); }

TEST(FocusKit, DevicesByRoleAndInputsById) {
  const auto F = HeadsetFamily::ViveFocus;
  auto nothing = [](DeviceModel&) {};
  RunKitCases({
      {"roles: head 1 and right controller 2 exist; left 3 (no second controller), 0 and 4 do not", F, nothing,
       [](const DeviceModel& d) {
         return Json{Has(d, 1), Has(d, 2), Has(d, 3), Has(d, 0), Has(d, 4)};
       },
       Json{true, true, false, false, false}},
      {"left-handed: the controller is the left-controller role", F, [](DeviceModel& d) { d.SetDominantHand(kL); },
       [](const DeviceModel& d) {
         // One controller, two roles: it leaves role 2 when it turns up in role 3.
         return Json{Has(d, 2), Has(d, 3)};
       },
       Json{false, true}},
      {"the head is connected, has the head pose and no inputs", F,
       [](DeviceModel& d) {
         d.SetHeadPose({{0, 1.7f, 0.1f}, Quaternion::Euler(0, 45, 0)});
         // Pressed on the controller, to show that the press does not leak into the head device's
         // inputs.
         d.SetPressed(kR, Control::Menu, true);
       },
       [](const DeviceModel& d) {
         auto h = *FocusKit(d).GetDevice(FocusRole::Head);
         return Json{h.connected(), h.position() == Vector3{0, 1.7f, 0.1f},
                     Quaternion::Approximately(h.rotation(), Quaternion::Euler(0, 45, 0)),
                     h.GetPress(FocusInput::Menu)};
       },
       Json{true, true, true, false}},
      {"menu is id 1", F, [](DeviceModel& d) { d.SetPressed(kR, Control::Menu, true); },
       [](const DeviceModel& d) { return Press(Right(d), 1); }, Json{true, true, false}},
      {"the trigger answers as digital trigger 9 and trigger 17", F,
       [](DeviceModel& d) {
         d.SetPressed(kR, Control::Trigger, true);
         // Moves the press into an earlier frame, so the final latch leaves just the up edge, and
         // both ids must report it alike.
         d.Latch();
         d.SetPressed(kR, Control::Trigger, false);
       },
       [](const DeviceModel& d) {
         return Json{Press(Right(d), 9), Press(Right(d), 17)};
       },
       Json{Json{false, false, true}, Json{false, false, true}}},
      {"the touchpad press is id 16", F,
       [](DeviceModel& d) {
         d.SetPressed(kR, Control::Touchpad, true);
         // Released again before any latch: not held, but both edges show.
         d.SetPressed(kR, Control::Touchpad, false);
       },
       [](const DeviceModel& d) { return Press(Right(d), 16); }, Json{false, true, true}},
      {"a touch of id 16 with its axis", F,
       [](DeviceModel& d) {
         TouchAt(d, kR, {-0.8f, 0});
       },
       [](const DeviceModel& d) {
         return Json{Touch(Right(d), 16), J(Right(d).GetAxis(16))};
       },
       Json{Json{true, true, false}, J({-0.8f, 0})}},
      {"the trigger's pull is the axis of id 17", F,
       [](DeviceModel& d) {
         // A one-dimensional pull comes back in x, with y at zero.
         d.SetAxis(kR, Axis::Trigger, {0.6f, 0});
       },
       [](const DeviceModel& d) { return J(Right(d).GetAxis(17)); }, J({0.6f, 0})},
      {"ids the kit does not know read nothing", F, [](DeviceModel& d) { d.SetPressed(kR, Control::Menu, true); },
       [](const DeviceModel& d) {
         // Id 1 is the menu button, which is pressed here but has no axis, so GetAxis gives zero;
         // id 2 must not pick up that press.
         return Json{Press(Right(d), 2), J(Right(d).GetAxis(1))};
       },
       Json{Json{false, false, false}, J({0, 0})}},
      {"a disconnected controller: not connected, nothing pressed", F,
       [](DeviceModel& d) {
         // Pressed first and disconnected in the same frame: the disconnect wins and the press is
         // not reported.
         d.SetPressed(kR, Control::Menu, true);
         d.SetConnected(kR, false);
       },
       [](const DeviceModel& d) {
         return Json{Right(d).connected(), Right(d).GetPress(1)};
       },
       Json{false, false}},
      {"the controller's pose as position and rotation", F,
       [](DeviceModel& d) {
         d.SetControllerPose(kR, {{0.3f, 1.0f, 0.4f}, Quaternion::Euler(-20, 10, 0)});
       },
       [](const DeviceModel& d) {
         // Position is compared exactly and rotation with a tolerance; both become bools because
         // the JSON comparison allows no tolerance.
         return Json{Right(d).position() == Vector3{0.3f, 1.0f, 0.4f},
                     Quaternion::Approximately(Right(d).rotation(), Quaternion::Euler(-20, 10, 0))};
       },
       Json{true, true}},
  });
}
}  // namespace
