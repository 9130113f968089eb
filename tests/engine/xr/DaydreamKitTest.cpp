// The Daydream kit's dominant-hand controller against the device model.
#include <nlohmann/json.hpp>

#include "engine/xr/DaydreamKit.h"
#include "tests/engine/xr/KitCase.h"

using namespace engine;
using namespace engine::xr;
using namespace engine::xr::test;

namespace {
// Checks the kit's answers in a table of rows that RunKitCases plays against a fresh device model.
// A row's script feeds the model, a final latch publishes the feeds, and the query's JSON is
// compared with the expected value. A script that latches itself pushes what it fed so far into an
// earlier frame, which is how held and lifted states are made.
constexpr Hand kR = Hand::Right, kL = Hand::Left;
using Btn = DaydreamButton;

// Dereferences the optional unchecked, so a row may use it only where the kit has a dominant
// device; a disconnected controller still counts as one. The device is returned by value and
// outlives the temporary kit.
DaydreamDevice Dominant(const DeviceModel& d) { return *DaydreamKit(d).GetDevice(DaydreamHand::Dominant); }

// Several answers go into Json{...}, which makes an array. Single answers use Json(...), because
// braces around one value can wrap it in an array and break the comparison.
TEST(DaydreamKit, DominantHandController) {
  const auto F = HeadsetFamily::Daydream;
  auto nothing = [](DeviceModel&) {};
  RunKitCases({
      {"connected, in the right hand", F, nothing,
       [](const DeviceModel& d) {
         // The enum is cast to int here and in the expected value, so both sides hold the same
         // JSON number.
         return Json{static_cast<int>(Dominant(d).connectionState()), Dominant(d).isRightHand()};
       },
       Json{static_cast<int>(DaydreamConnectionState::Connected), true}},
      {"left-handed user: the controller is in the left hand", F, [](DeviceModel& d) { d.SetDominantHand(kL); },
       [](const DeviceModel& d) { return Json(Dominant(d).isRightHand()); }, Json(false)},
      {"disconnected", F, [](DeviceModel& d) { d.SetConnected(kR, false); },
       [](const DeviceModel& d) { return Json(static_cast<int>(Dominant(d).connectionState())); },
       Json(static_cast<int>(DaydreamConnectionState::Disconnected))},
      {"no controller in the other hand", F, nothing,
       [](const DeviceModel& d) { return Json(DaydreamKit(d).GetDevice(DaydreamHand::NonDominant).has_value()); },
       Json(false)},
      {"app button is flag bit 3", F, [](DeviceModel& d) { Press(d, kR, Control::Menu); },
       [](const DeviceModel& d) {
         // Asks for the same button by number and by name, which ties the named flag to its bit
         // value, 8.
         auto c = Dominant(d);
         return Json{c.GetButtonDown(1u << 3), c.GetButton(Btn::App), c.GetButtonDown(Btn::TouchPadButton)};
       },
       Json{true, true, false}},
      {"touchpad click is flag bit 1", F, [](DeviceModel& d) { Tap(d, kR, Control::Touchpad); },
       [](const DeviceModel& d) {
         auto c = Dominant(d);
         return Json{c.GetButtonDown(1u << 1), c.GetButtonUp(Btn::TouchPadButton), c.GetButton(Btn::TouchPadButton)};
       },
       Json{true, true, false}},
      {"a finger on the pad is flag bit 31, at its centred position", F,
       [](DeviceModel& d) {
         TouchAt(d, kR, {0.5f, -0.5f});
       },
       [](const DeviceModel& d) {
         // The literal must be unsigned: bit 31 is the sign bit of a 32-bit int. The click flag
         // stays false because resting a finger is not pressing.
         auto c = Dominant(d);
         return Json{c.GetButtonDown(1u << 31), c.GetButtonDown(Btn::TouchPadButton), J(c.touchPos())};
       },
       Json{true, false, J({0.5f, -0.5f})}},
      {"the frame the finger lifts: went up, position kept", F,
       [](DeviceModel& d) {
         TouchAt(d, kR, {-0.9f, 0.2f});
         // Puts the touch in an earlier frame, so the final latch sees nothing but the lift.
         d.Latch();
         d.SetTouched(kR, Control::Touchpad, false);
       },
       [](const DeviceModel& d) {
         auto c = Dominant(d);
         return Json{c.GetButton(Btn::TouchPadTouch), c.GetButtonUp(Btn::TouchPadTouch), J(c.touchPos())};
       },
       Json{false, true, J({-0.9f, 0.2f})}},
      {"the same touch from the top left corner: 0..1, +y down", F,
       [](DeviceModel& d) {
         TouchAt(d, kR, {0.5f, -0.5f});
       },
       [](const DeviceModel& d) { return J(Dominant(d).touchPosFromTopLeft()); }, J({0.75f, 0.75f})},
      {"the frame after the lift: no position", F,
       [](DeviceModel& d) {
         TouchAt(d, kR, {-0.9f, 0.2f});
         d.Latch();
         d.SetTouched(kR, Control::Touchpad, false);
         // Latches the lift itself, so the final latch makes the frame after it, where the
         // position has dropped to zero.
         d.Latch();
       },
       [](const DeviceModel& d) { return J(Dominant(d).touchPos()); }, J({0, 0})},
      {"a tap of finger and click within one frame keeps the position for that frame", F,
       [](DeviceModel& d) {
         TouchAt(d, kR, {0.8f, 0});
         Tap(d, kR, Control::Touchpad);
         d.SetTouched(kR, Control::Touchpad, false);
       },
       [](const DeviceModel& d) {
         auto c = Dominant(d);
         return Json{c.GetButtonDown(Btn::TouchPadTouch), c.GetButtonUp(Btn::TouchPadTouch), J(c.touchPos())};
       },
       Json{true, true, J({0.8f, 0})}},
      {"flags combine: any of them", F, [](DeviceModel& d) { Press(d, kR, Control::Menu); },
       [](const DeviceModel& d) { return Json(Dominant(d).GetButton(Btn::App | Btn::TouchPadButton)); }, Json(true)},
      {"orientation follows the controller's pose", F,
       [](DeviceModel& d) {
         d.SetControllerPose(kR, {{0, 0, 0}, Quaternion::Euler(0, 90, 0)});
       },
       [](const DeviceModel& d) {
         // Compared inside the query and returned as a bool, because JSON equality is exact and a
         // rotation needs a tolerance.
         return Json(Quaternion::Approximately(Dominant(d).orientation(), Quaternion::Euler(0, 90, 0)));
       },
       Json(true)},
  });
}
}  // namespace
