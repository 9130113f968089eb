#pragma once
// The vocabulary of the simulated devices: hands, physical controls and the
// controller models, shared by the device model, the kits and the feeds.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::xr {

/// The hand a controller is tracked as (its role in the runtime).
enum class Hand : uint8_t { Right = 0, Left = 1 };

/// Physical controls. Each one has a press state and a touch state.
enum class Control : uint8_t {
  Trigger,     ///< index trigger (remote trigger, touch controller index trigger, wand trigger)
  Grip,        ///< hand trigger / grip
  Touchpad,    ///< press: the pad is clicked; touch: a finger rests on it
  Thumbstick,  ///< press: the stick is clicked; touch: a thumb rests on it
  ButtonA,     ///< lower face button (A on the right touch controller, X on the left)
  ButtonB,     ///< upper face button (B / Y)
  Menu,        ///< menu, start or app button
  Back,        ///< back button of the remote
  System,      ///< home / system button (the runtimes keep it for themselves)
  Count
};
inline constexpr int kControlCount = static_cast<int>(Control::Count);

/// Continuous inputs.
enum class Axis : uint8_t {
  Touchpad,    ///< 2D, -1..1, +x right, +y up; reads (0, 0) while no finger is on the pad
  Thumbstick,  ///< 2D, -1..1, +x right, +y up
  Trigger,     ///< 1D, 0..1
  Grip,        ///< 1D, 0..1
  Count
};
inline constexpr int kAxisCount = static_cast<int>(Axis::Count);

/// What kind of controller it is; decides which controls and axes it has.
enum class ControllerModel : uint8_t {
  Remote,              ///< 3DoF remote: trigger, touchpad, back
  TouchController,     ///< 6DoF: index and hand trigger, thumbstick, two face buttons
  Wand,                ///< 6DoF: trigger, grip, touchpad, menu
  DaydreamController,  ///< 3DoF: touchpad, app button
  FocusController,     ///< 3DoF: trigger, touchpad, menu
};

/// A position and rotation in the tracking space (the rig's origin).
struct Pose {
  Vector3 position{};
  Quaternion rotation{};
  friend bool operator==(const Pose&, const Pose&) = default;
};

/// Whether a controller of this model has the control / axis.
bool HasControl(ControllerModel m, Control c);
bool HasAxis(ControllerModel m, Axis a);

const char* HandName(Hand h);  ///< "right", "left"
std::optional<Hand> ParseHand(std::string_view name);
const char* ControlName(
    Control c);  ///< "trigger", "grip", "touchpad", "thumbstick", "a", "b", "menu", "back", "system"
std::optional<Control> ParseControl(std::string_view name);
const char* AxisName(Axis a);  ///< "touchpad", "thumbstick", "trigger", "grip"
std::optional<Axis> ParseAxis(std::string_view name);
const char* ModelName(ControllerModel m);  ///< "remote", "touch", "wand", "daydream", "focus"

}  // namespace engine::xr

template <>
struct engine::EnumNames<engine::xr::Hand> {
  static constexpr std::pair<const char*, engine::xr::Hand> kNames[] = {{"right", engine::xr::Hand::Right},
                                                                        {"left", engine::xr::Hand::Left}};
};
