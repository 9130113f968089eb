// Stand-in for the Daydream controller kit: see DaydreamKit.h for what is
// implemented and what is left out.
#include "engine/xr/DaydreamKit.h"

#include "engine/xr/XrSystem.h"

namespace engine::xr {
namespace {
// These three pick which part of a button's state the shared flag test looks at.
bool Held(const ButtonState& s) { return s.held; }
bool Down(const ButtonState& s) { return s.down; }
bool Up(const ButtonState& s) { return s.up; }
}  // namespace

// Tests the requested flags one after another and stops at the first whose state satisfies pick.
// Asking for App | TouchPadButton while only the pad is clicked fails on Menu, then succeeds on
// the touchpad press. None, or bits not tested here, give false.
template <class F>
bool DaydreamDevice::Any(uint32_t flags, F pick) const {
  if ((flags & DaydreamButton::App) && pick(c_->Press(Control::Menu))) return true;
  if ((flags & DaydreamButton::TouchPadButton) && pick(c_->Press(Control::Touchpad))) return true;
  if ((flags & DaydreamButton::TouchPadTouch) && pick(c_->Touch(Control::Touchpad))) return true;
  return false;
}

bool DaydreamDevice::GetButton(uint32_t flags) const { return Any(flags, Held); }
bool DaydreamDevice::GetButtonDown(uint32_t flags) const { return Any(flags, Down); }
bool DaydreamDevice::GetButtonUp(uint32_t flags) const { return Any(flags, Up); }

DaydreamKit DaydreamKit::Current() { return DaydreamKit(XrSystem::Current().devices()); }

std::optional<DaydreamDevice> DaydreamKit::GetDevice(DaydreamHand hand) const {
  Hand dominant = d_.dominantHand();
  // Dominant and NonDominant are resolved at each call, so they follow a change of dominant hand
  // once it is latched.
  Hand other = dominant == Hand::Right ? Hand::Left : Hand::Right;
  Hand h = hand == DaydreamHand::Dominant      ? dominant
           : hand == DaydreamHand::NonDominant ? other
           : hand == DaydreamHand::Right       ? Hand::Right
                                               : Hand::Left;
  const ControllerState* c = d_.controller(h);
  if (!c) return std::nullopt;
  // The device keeps a pointer to this state and copies nothing. A disconnected controller is
  // returned too, so callers check connectionState().
  return DaydreamDevice(*c);
}

}  // namespace engine::xr
