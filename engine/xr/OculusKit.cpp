// Stand-in for the Oculus-family input kit: see OculusKit.h for what is
// implemented and what is left out.
#include "engine/xr/OculusKit.h"

#include "engine/xr/XrSystem.h"

namespace engine::xr {
namespace {

// Picks the slot of Sides a virtual bit reads; Resolve decides which physical controller fills it.
enum class Side { Primary, Secondary };
struct VirtualBit {
  uint32_t bit;
  Side side;
  Control control;
};
// Which control of which side each virtual bit reads.
constexpr VirtualBit kVirtualButtons[] = {
    {OculusButton::One, Side::Secondary, Control::ButtonA},
    {OculusButton::Two, Side::Secondary, Control::ButtonB},
    {OculusButton::Start, Side::Primary, Control::Menu},
    {OculusButton::Back, Side::Primary, Control::Back},
    {OculusButton::PrimaryTouchpad, Side::Primary, Control::Touchpad},
    {OculusButton::PrimaryIndexTrigger, Side::Primary, Control::Trigger},
    {OculusButton::PrimaryHandTrigger, Side::Primary, Control::Grip},
    {OculusButton::PrimaryThumbstick, Side::Primary, Control::Thumbstick},
    {OculusButton::SecondaryIndexTrigger, Side::Secondary, Control::Trigger},
    {OculusButton::SecondaryHandTrigger, Side::Secondary, Control::Grip},
    {OculusButton::SecondaryThumbstick, Side::Secondary, Control::Thumbstick},
};
// Kept apart from the buttons because touches and buttons share bit numbers: 1 << 10 is the
// touchpad click in one table and the touchpad touch in the other.
constexpr VirtualBit kVirtualTouches[] = {
    {OculusTouch::PrimaryTouchpad, Side::Primary, Control::Touchpad},
};

// Names a fixed hand instead of a side, so neither the dominant hand nor the active controller
// changes what a raw bit reads.
struct RawBit {
  uint32_t bit;
  Hand hand;
  Control control;
};
// X and Y are the left controller's ButtonA and ButtonB, since the device model uses the same
// control names for both hands.
constexpr RawBit kRawButtons[] = {
    {OculusRawButton::A, Hand::Right, Control::ButtonA},
    {OculusRawButton::B, Hand::Right, Control::ButtonB},
    {OculusRawButton::RThumbstick, Hand::Right, Control::Thumbstick},
    {OculusRawButton::X, Hand::Left, Control::ButtonA},
    {OculusRawButton::Y, Hand::Left, Control::ButtonB},
    {OculusRawButton::LThumbstick, Hand::Left, Control::Thumbstick},
    {OculusRawButton::RIndexTrigger, Hand::Right, Control::Trigger},
    {OculusRawButton::RHandTrigger, Hand::Right, Control::Grip},
    {OculusRawButton::LIndexTrigger, Hand::Left, Control::Trigger},
    {OculusRawButton::LHandTrigger, Hand::Left, Control::Grip},
};

uint32_t RemoteFlag(Hand h) {
  return h == Hand::Right ? OculusController::RTrackedRemote : OculusController::LTrackedRemote;
}
uint32_t TouchFlag(Hand h) { return h == Hand::Right ? OculusController::RTouch : OculusController::LTouch; }
Hand Other(Hand h) { return h == Hand::Right ? Hand::Left : Hand::Right; }
}  // namespace

OculusKit OculusKit::Current() { return OculusKit(XrSystem::Current().devices()); }

// Returns null unless the hand holds a connected controller of exactly that model, so callers need
// a single null check. A remote in the right hand is therefore not found when a touch controller
// is asked for.
const ControllerState* OculusKit::Connected(Hand h, ControllerModel m) const {
  const ControllerState* c = d_.controller(h);
  return c && c->connected && c->model == m ? c : nullptr;
}

// Collects one flag per connected remote or touch controller; a controller of another model adds
// nothing, so the result can be None even with devices connected.
uint32_t OculusKit::GetConnectedControllers() const {
  uint32_t set = OculusController::None;
  for (const ControllerState& c : d_.controllers()) {
    if (!c.connected) continue;
    if (c.model == ControllerModel::Remote) set |= RemoteFlag(c.hand);
    if (c.model == ControllerModel::TouchController) set |= TouchFlag(c.hand);
  }
  return set;
}

// One shared bit is enough: Touch is true with just the left controller connected. The connected
// set does not carry the Active bit, so passing Active alone gives false.
bool OculusKit::IsControllerConnected(uint32_t controllerMask) const {
  return (GetConnectedControllers() & controllerMask) != 0;
}

// Remotes win over touch controllers, and the dominant hand's remote wins over the other. The
// result is a single flag, or None when nothing suitable is connected.
uint32_t OculusKit::GetActiveController() const {
  uint32_t set = GetConnectedControllers();
  Hand first = d_.dominantHand();
  for (Hand h : {first, Other(first)})
    if (set & RemoteFlag(h)) return RemoteFlag(h);
  // The game is played with the controller that carries the pointer, which the
  // rigs put in the right hand: of a connected pair, the right one is active.
  // Asked for the pair by name (Touch), primary and secondary still mean left
  // and right.
  if ((set & OculusController::Touch) == OculusController::Touch) return OculusController::RTouch;
  // The pair was handled above, so at most one touch bit is left here.
  return set & OculusController::Touch;
}

OculusKit::Sides OculusKit::Resolve(uint32_t controller) const {
  // Active replaces the whole mask, so other bits passed along with it are dropped. This must come
  // before the flag tests below, which do not know Active.
  if (controller & OculusController::Active) controller = GetActiveController();
  Sides s;
  Hand first = d_.dominantHand();
  // Remotes are tried before touch controllers and the dominant hand first, the same order as in
  // GetActiveController. A flag whose remote is not connected is passed over.
  for (Hand h : {first, Other(first)}) {
    if (!(controller & RemoteFlag(h))) continue;
    if (const ControllerState* r = Connected(h, ControllerModel::Remote)) {
      s.primary = r;
      return s;
    }
  }
  const ControllerState* left =
      (controller & OculusController::LTouch) ? Connected(Hand::Left, ControllerModel::TouchController) : nullptr;
  const ControllerState* right =
      (controller & OculusController::RTouch) ? Connected(Hand::Right, ControllerModel::TouchController) : nullptr;
  // Reached only when the mask names both hands and both are connected. Active does not get here,
  // because it resolves to one flag.
  if (left && right) return {left, right};
  // With one controller, both sides point at it. For example, Active with a connected pair becomes
  // RTouch, so PrimaryIndexTrigger reads the right trigger; with only the left connected, One
  // reads its ButtonA, which is X. If neither is there, both sides are null.
  const ControllerState* single = left ? left : right;
  return {single, single};
}

// Shared body of the virtual button and touch queries. The touch flag chooses both the table and
// the state read from the controller, and pick chooses held, down or up. Mask bits without a table
// row are ignored, so an empty mask gives false.
template <class F>
bool OculusKit::AnyVirtual(uint32_t mask, uint32_t controller, bool touch, F pick) const {
  Sides s = Resolve(controller);
  // A generic lambda, because the two tables are arrays of different lengths and so of different
  // types.
  auto check = [&](const auto& table) {
    for (const VirtualBit& b : table) {
      if (!(mask & b.bit)) continue;
      const ControllerState* c = b.side == Side::Primary ? s.primary : s.secondary;
      // A null side counts as not pressed, and the scan goes on to the remaining bits.
      if (c && pick(touch ? c->Touch(b.control) : c->Press(b.control))) return true;
    }
    return false;
  };
  return touch ? check(kVirtualTouches) : check(kVirtualButtons);
}

// Looks up the hand of each bit directly, without Resolve, so only touch controllers answer raw
// masks and a remote never does.
template <class F>
bool OculusKit::AnyRaw(uint32_t mask, F pick) const {
  for (const RawBit& b : kRawButtons) {
    if (!(mask & b.bit)) continue;
    const ControllerState* c = Connected(b.hand, ControllerModel::TouchController);
    if (c && pick(c->Press(b.control))) return true;
  }
  return false;
}

namespace {
bool Held(const ButtonState& s) { return s.held; }
bool Down(const ButtonState& s) { return s.down; }
bool Up(const ButtonState& s) { return s.up; }
}  // namespace

// Each bit is tested on its own: GetDown with One | Two is true in the frame either goes down,
// even if the other is already held.
bool OculusKit::Get(uint32_t m, uint32_t c) const { return AnyVirtual(m, c, false, Held); }
bool OculusKit::GetDown(uint32_t m, uint32_t c) const { return AnyVirtual(m, c, false, Down); }
bool OculusKit::GetUp(uint32_t m, uint32_t c) const { return AnyVirtual(m, c, false, Up); }
bool OculusKit::GetRaw(uint32_t m) const { return AnyRaw(m, Held); }
bool OculusKit::GetRawDown(uint32_t m) const { return AnyRaw(m, Down); }
bool OculusKit::GetRawUp(uint32_t m) const { return AnyRaw(m, Up); }
bool OculusKit::GetTouch(uint32_t m, uint32_t c) const { return AnyVirtual(m, c, true, Held); }
bool OculusKit::GetTouchDown(uint32_t m, uint32_t c) const { return AnyVirtual(m, c, true, Down); }
bool OculusKit::GetTouchUp(uint32_t m, uint32_t c) const { return AnyVirtual(m, c, true, Up); }

// Uses the same sides as the buttons, so a stick and its click come from the same controller. A
// null side gives (0, 0).
Vector2 OculusKit::Get(OculusAxis2D axis, uint32_t controller) const {
  Sides s = Resolve(controller);
  switch (axis) {
    case OculusAxis2D::PrimaryTouchpad:
      return s.primary ? s.primary->Axis2(Axis::Touchpad) : Vector2{};
    case OculusAxis2D::PrimaryThumbstick:
      return s.primary ? s.primary->Axis2(Axis::Thumbstick) : Vector2{};
    case OculusAxis2D::SecondaryThumbstick:
      return s.secondary ? s.secondary->Axis2(Axis::Thumbstick) : Vector2{};
  }
  return {};
}

// Reads the named hand whichever controller is active; without a connected touch controller there,
// the result is (0, 0).
Vector2 OculusKit::GetRaw(OculusRawAxis2D axis) const {
  Hand h = axis == OculusRawAxis2D::RThumbstick ? Hand::Right : Hand::Left;
  const ControllerState* c = Connected(h, ControllerModel::TouchController);
  return c ? c->Axis2(Axis::Thumbstick) : Vector2{};
}

// Resolves like the other queries; a missing side reads 0, the same as a released trigger.
float OculusKit::Get(OculusAxis1D axis, uint32_t controller) const {
  Sides s = Resolve(controller);
  switch (axis) {
    case OculusAxis1D::PrimaryIndexTrigger:
      return s.primary ? s.primary->Axis1(Axis::Trigger) : 0.0f;
    case OculusAxis1D::PrimaryHandTrigger:
      return s.primary ? s.primary->Axis1(Axis::Grip) : 0.0f;
    case OculusAxis1D::SecondaryIndexTrigger:
      return s.secondary ? s.secondary->Axis1(Axis::Trigger) : 0.0f;
    case OculusAxis1D::SecondaryHandTrigger:
      return s.secondary ? s.secondary->Axis1(Axis::Grip) : 0.0f;
  }
  return 0.0f;
}

}  // namespace engine::xr
