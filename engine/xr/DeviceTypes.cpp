/*
 * Answers which controls and axes each controller model has, and converts the device enums to and
 * from their text names. The capability checks build a bit mask for the model and test the bit at
 * the enum's value, while control and axis names come from tables indexed by that same value. The
 * order of the enums therefore ties the masks, the names and the parsers together.
 */
#include "engine/xr/DeviceTypes.h"

#include <iterator>

namespace engine::xr {
namespace {
// One bit per enum value: Trigger is 0 and gives 1, Touchpad is 2 and gives 4. A 32-bit mask has
// room for values up to 31.
constexpr uint32_t Bit(Control c) { return 1u << static_cast<unsigned>(c); }
constexpr uint32_t Bit(Axis a) { return 1u << static_cast<unsigned>(a); }

uint32_t ControlsOf(ControllerModel m) {
  switch (m) {
    case ControllerModel::Remote:
      return Bit(Control::Trigger) | Bit(Control::Touchpad) | Bit(Control::Back) | Bit(Control::System);
    case ControllerModel::TouchController:
      return Bit(Control::Trigger) | Bit(Control::Grip) | Bit(Control::Thumbstick) | Bit(Control::ButtonA) |
             Bit(Control::ButtonB) | Bit(Control::Menu) | Bit(Control::System);
    case ControllerModel::Wand:
      return Bit(Control::Trigger) | Bit(Control::Grip) | Bit(Control::Touchpad) | Bit(Control::Menu) |
             Bit(Control::System);
    case ControllerModel::DaydreamController:
      return Bit(Control::Touchpad) | Bit(Control::Menu) | Bit(Control::System);
    case ControllerModel::FocusController:
      return Bit(Control::Trigger) | Bit(Control::Touchpad) | Bit(Control::Menu) | Bit(Control::System);
  }
  // A value outside the enum has no controls, so HasControl() is false for whatever is asked.
  return 0;
}

// Separate from the controls, because a model can have a control without its axis: the remote's
// trigger can be pressed, but a trigger axis value is refused.
uint32_t AxesOf(ControllerModel m) {
  switch (m) {
    case ControllerModel::Remote:
      return Bit(Axis::Touchpad);
    case ControllerModel::TouchController:
      return Bit(Axis::Thumbstick) | Bit(Axis::Trigger) | Bit(Axis::Grip);
    case ControllerModel::Wand:
      return Bit(Axis::Touchpad) | Bit(Axis::Trigger) | Bit(Axis::Grip);
    case ControllerModel::DaydreamController:
      return Bit(Axis::Touchpad);
    case ControllerModel::FocusController:
      return Bit(Axis::Touchpad) | Bit(Axis::Trigger);
  }
  return 0;
}

// Must follow the order of Control. The assertion below checks the count only, so two swapped
// names would still compile and mislabel both controls.
constexpr const char* kControlNames[] = {"trigger", "grip", "touchpad", "thumbstick", "a",
                                         "b",       "menu", "back",     "system"};
static_assert(std::size(kControlNames) == kControlCount);
constexpr const char* kAxisNames[] = {"touchpad", "thumbstick", "trigger", "grip"};
static_assert(std::size(kAxisNames) == kAxisCount);
}  // namespace

// The range check comes first, so Count never reaches the mask.
bool HasControl(ControllerModel m, Control c) { return c < Control::Count && (ControlsOf(m) & Bit(c)) != 0; }
bool HasAxis(ControllerModel m, Axis a) { return a < Axis::Count && (AxesOf(m) & Bit(a)) != 0; }

const char* HandName(Hand h) { return h == Hand::Left ? "left" : "right"; }
// Matches exact lower-case names; "Right" or an empty name gives no hand.
std::optional<Hand> ParseHand(std::string_view name) {
  if (name == "right") return Hand::Right;
  if (name == "left") return Hand::Left;
  return std::nullopt;
}

const char* ControlName(Control c) { return c < Control::Count ? kControlNames[static_cast<int>(c)] : "?"; }
// The index of the matching name is the enum value, so this reverses ControlName(). The "?" it
// gives for Count does not parse.
std::optional<Control> ParseControl(std::string_view name) {
  for (int i = 0; i < kControlCount; ++i)
    if (name == kControlNames[i]) return static_cast<Control>(i);
  return std::nullopt;
}

const char* AxisName(Axis a) { return a < Axis::Count ? kAxisNames[static_cast<int>(a)] : "?"; }
std::optional<Axis> ParseAxis(std::string_view name) {
  for (int i = 0; i < kAxisCount; ++i)
    if (name == kAxisNames[i]) return static_cast<Axis>(i);
  return std::nullopt;
}

const char* ModelName(ControllerModel m) {
  switch (m) {
    case ControllerModel::Remote:
      return "remote";
    case ControllerModel::TouchController:
      return "touch";
    case ControllerModel::Wand:
      return "wand";
    case ControllerModel::DaydreamController:
      return "daydream";
    case ControllerModel::FocusController:
      return "focus";
  }
  return "?";
}

}  // namespace engine::xr
