// Stand-in for the Vive Focus device kit: see FocusKit.h for what is
// implemented and what is left out.
#include "engine/xr/FocusKit.h"

#include "engine/xr/XrSystem.h"

namespace engine::xr {
namespace {
// Press() and Touch() return references, so the empty state needs to live as long as the program.
const ButtonState kNothing{};

// Both trigger ids lead to the same control, so pressing either reads one shared state. An unknown
// id gives no control and then reads as not pressed.
std::optional<Control> ControlOf(int id) {
  switch (id) {
    case FocusInput::Menu:
      return Control::Menu;
    case FocusInput::DigitalTrigger:  // the trigger as a button, and as a pulled axis
    case FocusInput::Trigger:
      return Control::Trigger;
    case FocusInput::Touchpad:
      return Control::Touchpad;
    default:
      return std::nullopt;
  }
}

}  // namespace

const ButtonState& FocusDevice::Press(int id) const {
  auto c = ControlOf(id);
  // The head device has no controller state, so c_ is checked as well as the id.
  return c && c_ ? c_->Press(*c) : kNothing;
}

const ButtonState& FocusDevice::Touch(int id) const {
  auto c = ControlOf(id);
  return c && c_ ? c_->Touch(*c) : kNothing;
}

Vector2 FocusDevice::GetAxis(int id) const {
  if (!c_) return {};
  // Only these two ids have an axis. DigitalTrigger reads (0, 0) even while the trigger is pulled;
  // the pull is in x under Trigger.
  if (id == FocusInput::Touchpad) return c_->Axis2(Axis::Touchpad);
  if (id == FocusInput::Trigger) return {c_->Axis1(Axis::Trigger), 0.0f};
  return {};
}

FocusKit FocusKit::Current() { return FocusKit(XrSystem::Current().devices()); }

std::optional<FocusDevice> FocusKit::GetDevice(FocusRole role) const {
  switch (role) {
    case FocusRole::Head:
      return FocusDevice(role, d_.headset(), nullptr);
    case FocusRole::RightController:
    case FocusRole::LeftController: {
      const ControllerState* c = d_.controller(role == FocusRole::RightController ? Hand::Right : Hand::Left);
      // Empty only when no controller is tracked in that hand; a disconnected one still gets a
      // device.
      if (!c) return std::nullopt;
      return FocusDevice(role, d_.headset(), c);
    }
    default:
      return std::nullopt;
  }
}

FocusRole FocusKit::DominantControllerRole() const {
  // Reads the latched hand, so the role changes in the same frame as the controllers that
  // GetDevice() finds.
  return d_.dominantHand() == Hand::Left ? FocusRole::LeftController : FocusRole::RightController;
}

}  // namespace engine::xr
