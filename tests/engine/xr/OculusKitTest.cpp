// The Oculus-family kit's queries against the device model.
#include <nlohmann/json.hpp>

#include "engine/xr/OculusKit.h"
#include "tests/engine/xr/KitCase.h"

using namespace engine;
using namespace engine::xr;
using namespace engine::xr::test;

namespace {
using F = HeadsetFamily;
using B = OculusButton;
using R = OculusRawButton;
using C = OculusController;
// Queries the kit by virtual mask, raw mask and controller, in rows that RunKitCases plays on a
// fresh model. A virtual mask is resolved against a controller, the active one unless the query
// names another, while a raw mask means a fixed control on a fixed touch controller. The Go rows
// cover a single remote; the Rift and Quest rows cover a pair, where the same primary and
// secondary names change their meaning with the controller asked. A kit is built inside each
// query, after the final latch.
constexpr Hand kR = Hand::Right, kL = Hand::Left;
// For rows about the state at rest. RunKitCases calls the script unconditionally, so an empty
// std::function in its place would throw.
auto Nothing = [](DeviceModel&) {};

// Rows give masks as a bit number in some places and as a name in others, so both the numeric
// values and the named constants are held in place.
TEST(OculusKit, GoRemoteQueriesByVirtualMask) {
  RunKitCases({
      {"trigger pressed this frame: held and went down", F::Oculus_Go,
       [](DeviceModel& d) { Press(d, kR, Control::Trigger); },
       [](const DeviceModel& d) {
         OculusKit k(d);
         // Three separate queries on one latched frame: held, went down, went up. The order is the
         // same in the expected array.
         return Json{k.Get(B::PrimaryIndexTrigger), k.GetDown(B::PrimaryIndexTrigger), k.GetUp(B::PrimaryIndexTrigger)};
       },
       Json{true, true, false}},
      {"trigger held since the frame before: not down again", F::Oculus_Go,
       [](DeviceModel& d) {
         Press(d, kR, Control::Trigger);
         // Latches the press here, so the final latch makes a second frame in which the trigger is
         // held but has no down edge.
         d.Latch();
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         return Json{k.Get(B::PrimaryIndexTrigger), k.GetDown(B::PrimaryIndexTrigger)};
       },
       Json{true, false}},
      {"trigger pressed and released within the frame", F::Oculus_Go,
       [](DeviceModel& d) { Tap(d, kR, Control::Trigger); },
       [](const DeviceModel& d) {
         OculusKit k(d);
         // Held is false because the release came before the latch, yet both edges are reported,
         // so code that polls GetDown once a frame does not miss a quick tap.
         return Json{k.Get(B::PrimaryIndexTrigger), k.GetDown(B::PrimaryIndexTrigger), k.GetUp(B::PrimaryIndexTrigger)};
       },
       Json{false, true, true}},
      {"back is bit 9 and only back", F::Oculus_Go, [](DeviceModel& d) { Press(d, kR, Control::Back); },
       [](const DeviceModel& d) {
         OculusKit k(d);
         // The other two masks are asked as well, to show that a back press sets no bit but its
         // own.
         return Json{k.GetDown(1u << 9), k.GetDown(B::PrimaryIndexTrigger), k.GetDown(B::PrimaryTouchpad)};
       },
       Json{true, false, false}},
      {"touchpad click is bit 10", F::Oculus_Go, [](DeviceModel& d) { Press(d, kR, Control::Touchpad); },
       [](const DeviceModel& d) { return Json(OculusKit(d).GetDown(1u << 10)); }, Json(true)},
      {"trigger is bit 13", F::Oculus_Go, [](DeviceModel& d) { Press(d, kR, Control::Trigger); },
       [](const DeviceModel& d) { return Json(OculusKit(d).Get(1u << 13)); }, Json(true)},
      {"a mask of several bits answers for any of them", F::Oculus_Go,
       [](DeviceModel& d) { Press(d, kR, Control::Back); },
       [](const DeviceModel& d) { return Json(OculusKit(d).Get(B::Back | B::PrimaryIndexTrigger)); }, Json(true)},
      {"a touch is reported by the touch mask (bit 10), not as a click", F::Oculus_Go,
       [](DeviceModel& d) {
         TouchAt(d, kR, {0.75f, 0});
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         // Bit 10 is used for both the touch and the click of the pad. What tells them apart is
         // the method asked, GetTouch or Get, not the mask.
         return Json{k.GetTouch(1u << 10), k.GetTouchDown(OculusTouch::PrimaryTouchpad), k.Get(B::PrimaryTouchpad)};
       },
       Json{true, true, false}},
      {"the touchpad axis is where the finger is, +x right, +y up", F::Oculus_Go,
       [](DeviceModel& d) {
         TouchAt(d, kR, {-0.5f, 0.8f});
       },
       [](const DeviceModel& d) { return J(OculusKit(d).Get(OculusAxis2D::PrimaryTouchpad)); }, J({-0.5f, 0.8f})},
      {"the touchpad axis is zero without a finger", F::Oculus_Go,
       [](DeviceModel& d) {
         // The axis is fed but no finger is, and a position without a finger must not come
         // through.
         d.SetAxis(kR, Axis::Touchpad, {0.9f, 0.9f});
       },
       [](const DeviceModel& d) { return J(OculusKit(d).Get(OculusAxis2D::PrimaryTouchpad)); }, J({0, 0})},
      {"the touch lifting shows went up", F::Oculus_Go,
       [](DeviceModel& d) {
         TouchAt(d, kR, {0.2f, 0});
         // The touch has to be latched once before the lift; otherwise the row would test a tap
         // within one frame instead.
         d.Latch();
         d.SetTouched(kR, Control::Touchpad, false);
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         return Json{k.GetTouch(OculusTouch::PrimaryTouchpad), k.GetTouchUp(OculusTouch::PrimaryTouchpad)};
       },
       Json{false, true}},
      {"right-handed remote: the right tracked remote is connected and active", F::Oculus_Go, Nothing,
       [](const DeviceModel& d) {
         // Connected controllers come back as a mask and the active one as a single value. With
         // one remote the two are equal.
         OculusKit k(d);
         return Json{k.GetConnectedControllers(), k.GetActiveController(), k.IsControllerConnected(C::RTrackedRemote),
                     k.IsControllerConnected(C::LTrackedRemote)};
       },
       Json{C::RTrackedRemote, C::RTrackedRemote, true, false}},
      {"left-handed remote: the left tracked remote", F::Oculus_Go, [](DeviceModel& d) { d.SetDominantHand(kL); },
       [](const DeviceModel& d) {
         // The same remote now reports under the left-hand constant; nothing stays connected on
         // the right.
         OculusKit k(d);
         return Json{k.GetConnectedControllers(), k.GetActiveController()};
       },
       Json{C::LTrackedRemote, C::LTrackedRemote}},
      {"buttons follow the remote into the left hand", F::Oculus_Go,
       [](DeviceModel& d) {
         d.SetDominantHand(kL);
         // Latches the switch before the press, so the trigger is fed to a remote that is already
         // in the left hand.
         d.Latch();
         Press(d, kL, Control::Trigger);
       },
       [](const DeviceModel& d) { return Json(OculusKit(d).GetDown(B::PrimaryIndexTrigger)); }, Json(true)},
      {"no remote connected: nothing is active and nothing is pressed", F::Oculus_Go,
       [](DeviceModel& d) {
         // The press comes first and the disconnect follows in the same frame; the query must find
         // neither a controller nor the press.
         Press(d, kR, Control::Trigger);
         d.SetConnected(kR, false);
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         return Json{k.GetConnectedControllers(), k.GetActiveController(), k.Get(B::PrimaryIndexTrigger)};
       },
       Json{C::None, C::None, false}},
      {"asked of the other remote explicitly: nothing", F::Oculus_Go,
       [](DeviceModel& d) { Press(d, kR, Control::Trigger); },
       [](const DeviceModel& d) {
         OculusKit k(d);
         // Naming a controller replaces the active one as the source, so the left remote answers
         // false even though the right trigger is held.
         return Json{k.Get(B::PrimaryIndexTrigger, C::LTrackedRemote),
                     k.Get(B::PrimaryIndexTrigger, C::RTrackedRemote)};
       },
       Json{false, true}},
      {"the product name of the Go", F::Oculus_Go, Nothing,
       [](const DeviceModel& d) { return Json(OculusKit(d).productName()); }, Json("Oculus Go")},
      {"another product name (shows the Gear diagram)", F::Oculus_Go,
       [](DeviceModel& d) { d.SetProductName("Gear VR"); },
       [](const DeviceModel& d) { return Json(OculusKit(d).productName()); }, Json("Gear VR")},
      {"raw masks read touch controllers, not the remote", F::Oculus_Go,
       [](DeviceModel& d) { Press(d, kR, Control::Trigger); },
       [](const DeviceModel& d) { return Json(OculusKit(d).GetRaw(R::RIndexTrigger)); }, Json(false)},
  });
}

// Raw bits name one physical control, so the answer does not depend on which controller is active,
// unlike the virtual rows mixed in here for contrast.
TEST(OculusKit, RiftTouchControllersByRawMask) {
  RunKitCases({
      {"both touch controllers connected: the right one is active", F::Oculus_Rift, Nothing,
       [](const DeviceModel& d) {
         OculusKit k(d);
         // Connected is the mask of the pair, but active is the right controller alone. Virtual
         // queries without a controller argument follow from this.
         return Json{k.GetConnectedControllers(), k.GetActiveController()};
       },
       Json{C::Touch, C::RTouch}},
      {"right index trigger is raw bit 26", F::Oculus_Rift, [](DeviceModel& d) { Press(d, kR, Control::Trigger); },
       [](const DeviceModel& d) {
         OculusKit k(d);
         // Asks the right trigger by bit and by name, then the left trigger's bit, which must stay
         // clear.
         return Json{k.GetRawDown(1u << 26), k.GetRaw(R::RIndexTrigger), k.GetRawDown(R::LIndexTrigger)};
       },
       Json{true, true, false}},
      {"the left trigger is not the right one", F::Oculus_Rift, [](DeviceModel& d) { Press(d, kL, Control::Trigger); },
       [](const DeviceModel& d) { return Json(OculusKit(d).GetRaw(R::RIndexTrigger)); }, Json(false)},
      {"A is raw bit 0, B bit 1, right stick click bit 2", F::Oculus_Rift,
       [](DeviceModel& d) {
         // All three are pressed in one frame, so the row also shows that the bits do not displace
         // one another.
         Press(d, kR, Control::ButtonA);
         Press(d, kR, Control::ButtonB);
         Press(d, kR, Control::Thumbstick);
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         return Json{k.GetRawDown(1u << 0), k.GetRawDown(1u << 1), k.GetRawDown(1u << 2)};
       },
       Json{true, true, true}},
      {"B released this frame: raw went up", F::Oculus_Rift,
       [](DeviceModel& d) {
         Press(d, kR, Control::ButtonB);
         // Separates press and release into two frames, leaving the up edge without the held
         // state.
         d.Latch();
         Release(d, kR, Control::ButtonB);
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         return Json{k.GetRaw(R::B), k.GetRawUp(R::B)};
       },
       Json{false, true}},
      {"the active controller's sticks are both the right stick", F::Oculus_Rift,
       [](DeviceModel& d) {
         // The sticks get different values so that the answer shows which one was read.
         d.SetAxis(kR, Axis::Thumbstick, {0.8f, 0.1f});
         d.SetAxis(kL, Axis::Thumbstick, {-0.3f, 0});
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         // No controller is named, so primary and secondary both resolve to the active right
         // controller, and the left stick's -0.3 appears nowhere.
         return Json{J(k.Get(OculusAxis2D::SecondaryThumbstick)), J(k.Get(OculusAxis2D::PrimaryThumbstick)),
                     J(k.GetRaw(OculusRawAxis2D::RThumbstick))};
       },
       Json{J({0.8f, 0.1f}), J({0.8f, 0.1f}), J({0.8f, 0.1f})}},
      {"asked of the pair by name: the primary stick is the left one, the secondary the right", F::Oculus_Rift,
       [](DeviceModel& d) {
         d.SetAxis(kR, Axis::Thumbstick, {0.8f, 0.1f});
         d.SetAxis(kL, Axis::Thumbstick, {-0.3f, 0});
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         // Same feeds as in the row above, but with the pair named, primary means left and
         // secondary means right. This is the way to reach both sticks through virtual names.
         return Json{J(k.Get(OculusAxis2D::PrimaryThumbstick, C::Touch)),
                     J(k.Get(OculusAxis2D::SecondaryThumbstick, C::Touch))};
       },
       Json{J({-0.3f, 0}), J({0.8f, 0.1f})}},
      {"secondary thumbstick click is virtual bit 23; of the pair by name the primary one is the left stick's",
       F::Oculus_Rift, [](DeviceModel& d) { Press(d, kR, Control::Thumbstick); },
       [](const DeviceModel& d) {
         OculusKit k(d);
         // The first query names no controller and reads the right stick's click through the
         // active controller. With the pair named, primary looks at the left stick, which is not
         // pressed, and secondary finds the right one.
         return Json{k.Get(1u << 23), k.Get(B::PrimaryThumbstick, C::Touch), k.Get(B::SecondaryThumbstick, C::Touch)};
       },
       Json{true, false, true}},
      {"a touch controller has no touchpad: its axis reads zero", F::Oculus_Rift, Nothing,
       [](const DeviceModel& d) { return J(OculusKit(d).Get(OculusAxis2D::PrimaryTouchpad)); }, J({0, 0})},
      {"the right controller disconnected: raw queries and its stick read nothing", F::Oculus_Rift,
       [](DeviceModel& d) {
         Press(d, kR, Control::Trigger);
         // Trigger and stick are both fed before the disconnect, to show that neither survives it.
         d.SetAxis(kR, Axis::Thumbstick, {1, 0});
         d.SetConnected(kR, false);
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         // With the right controller gone, the left one becomes the active controller instead of
         // none.
         return Json{k.GetRaw(R::RIndexTrigger), J(k.GetRaw(OculusRawAxis2D::RThumbstick)), k.GetActiveController()};
       },
       Json{false, J({0, 0}), C::LTouch}},
  });
}

// Same rules as on the Rift, seen through virtual masks: unnamed queries go to the right
// controller while it is connected, and to the left one otherwise.
TEST(OculusKit, QuestTouchControllersByVirtualMask) {
  RunKitCases({
      {"with the pair, the primary index trigger (bit 13) and hand trigger (bit 14) are the right hand's",
       F::Oculus_Quest,
       [](DeviceModel& d) {
         Press(d, kR, Control::Trigger);
         Press(d, kR, Control::Grip);
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         // SecondaryIndexTrigger is true as well, because for a single active controller the
         // secondary name falls on the same trigger as the primary.
         return Json{k.GetDown(1u << 13), k.GetDown(1u << 14), k.GetDown(B::SecondaryIndexTrigger)};
       },
       Json{true, true, true}},
      {"with the pair, the left triggers are not the active controller's", F::Oculus_Quest,
       [](DeviceModel& d) {
         // Pressed on the left only, while the right controller is connected and therefore active.
         Press(d, kL, Control::Trigger);
         Press(d, kL, Control::Grip);
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         // The first two ask the active right controller and miss the presses. Naming the pair
         // makes primary the left hand, and naming the left controller asks it directly, so the
         // last two find the trigger.
         return Json{k.Get(B::PrimaryIndexTrigger), k.Get(B::PrimaryHandTrigger),
                     k.Get(B::PrimaryIndexTrigger, C::Touch), k.Get(B::PrimaryIndexTrigger, C::LTouch)};
       },
       Json{false, false, true, true}},
      {"the left controller alone is active when the right one is gone", F::Oculus_Quest,
       [](DeviceModel& d) {
         // Disconnect and press are latched together, and the left trigger must already answer as
         // primary in that same frame.
         d.SetConnected(kR, false);
         Press(d, kL, Control::Trigger);
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         return Json{k.GetActiveController(), k.GetDown(B::PrimaryIndexTrigger)};
       },
       Json{C::LTouch, true}},
      {"One (bit 0) and Two (bit 1) are A and B of the right controller", F::Oculus_Quest,
       [](DeviceModel& d) {
         Press(d, kR, Control::ButtonA);
         // Latching between the two presses makes A held and B new, so one query can tell Get from
         // GetDown: A gives true and false, B gives true for down.
         d.Latch();
         Press(d, kR, Control::ButtonB);
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         return Json{k.Get(1u << 0), k.GetDown(B::One), k.GetDown(1u << 1)};
       },
       Json{true, false, true}},
      {"the primary hand-trigger axis is the right grip's pull; of the pair by name, the left one's", F::Oculus_Quest,
       [](DeviceModel& d) {
         d.SetAxis(kL, Axis::Grip, {0.6f, 0});
         d.SetAxis(kR, Axis::Grip, {0.2f, 0});
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         // The expected 0.2f and 0.6f must stay floats: JSON stores them widened to double, and a
         // plain 0.2 would not compare equal to the widened float.
         return Json{k.Get(OculusAxis1D::PrimaryHandTrigger), k.Get(OculusAxis1D::SecondaryHandTrigger),
                     k.Get(OculusAxis1D::PrimaryHandTrigger, C::Touch)};
       },
       Json{0.2f, 0.2f, 0.6f}},
      {"only the right controller: primary and secondary both mean it", F::Oculus_Quest,
       [](DeviceModel& d) {
         // Taking the left one away changes nothing for unnamed queries, which read the right
         // controller with or without its partner.
         d.SetConnected(kL, false);
         Press(d, kR, Control::Trigger);
         d.SetAxis(kR, Axis::Thumbstick, {0, 1});
       },
       [](const DeviceModel& d) {
         OculusKit k(d);
         return Json{k.GetActiveController(), k.GetDown(B::PrimaryIndexTrigger),
                     J(k.Get(OculusAxis2D::SecondaryThumbstick))};
       },
       Json{C::RTouch, true, J({0, 1})}},
      {"touch controllers are not tracked remotes", F::Oculus_Quest, Nothing,
       [](const DeviceModel& d) {
         // A mask of both remotes answers false although two controllers are connected, so the
         // device kind counts and not just the hand.
         return Json(OculusKit(d).IsControllerConnected(C::LTrackedRemote | C::RTrackedRemote));
       },
       Json(false)},
      {"the Quest's product name", F::Oculus_Quest, Nothing,
       [](const DeviceModel& d) { return Json(OculusKit(d).productName()); }, Json("Oculus Quest")},
  });
}
}  // namespace
