#pragma once
// Stand-in for the Vive Focus device kit, read from the simulated device model.
//
// Implemented: devices by role (head 1, right controller 2, left controller 3);
// each with its connected flag, press and touch states (held / went down /
// went up) by input id (menu 1, digital trigger 9, touchpad 16, trigger 17),
// the 2D axis of an input id (touchpad: -1..1, +x right, +y up; trigger: its
// pull in x), and its pose as position plus rotation. The head device is
// always connected and has no inputs. The pose-tracker component is FocusPoseTracker.
// The controller role of the dominant hand, which a tracker may follow.
// Missing: the other input ids (grip, thumbstick, volume keys, ...), haptics,
// battery, recentring, the arm model, and the kit's own rendering of the stereo
// view and of the controller model (the engine's cameras draw the eyes).
#include <optional>

#include "engine/core/EnumNames.h"
#include "engine/math/Vector2.h"
#include "engine/xr/DeviceModel.h"

namespace engine::xr {

enum class FocusRole { Invalid = 0, Head = 1, RightController = 2, LeftController = 3 };

/// Input ids as the game's data writes them.
struct FocusInput {
  static constexpr int Menu = 1;
  static constexpr int DigitalTrigger = 9;
  static constexpr int Touchpad = 16;
  static constexpr int Trigger = 17;
};

/// The fixed name of the Vive Focus rig object: a back end on an object of this name registers itself.
inline constexpr const char* kFocusRigObjectName = "FocusRig";

/// One device as the kit shows it this frame; a view over the latched state.
class FocusDevice {
 public:
  /// The head device (c null) or a controller.
  FocusDevice(FocusRole role, const HeadsetState& head, const ControllerState* c) : role_(role), head_(&head), c_(c) {}
  FocusRole role() const { return role_; }
  bool connected() const { return c_ ? c_->connected : true; }
  bool GetPress(int id) const { return Press(id).held; }
  bool GetPressDown(int id) const { return Press(id).down; }
  bool GetPressUp(int id) const { return Press(id).up; }
  bool GetTouch(int id) const { return Touch(id).held; }
  bool GetTouchDown(int id) const { return Touch(id).down; }
  bool GetTouchUp(int id) const { return Touch(id).up; }
  /// (0, 0) for ids without an axis.
  Vector2 GetAxis(int id) const;
  Vector3 position() const { return c_ ? c_->pose.position : head_->pose.position; }
  Quaternion rotation() const { return c_ ? c_->pose.rotation : head_->pose.rotation; }

 private:
  const ButtonState& Press(int id) const;
  const ButtonState& Touch(int id) const;
  FocusRole role_;
  const HeadsetState* head_;
  const ControllerState* c_;
};

class FocusKit {
 public:
  explicit FocusKit(const DeviceModel& devices) : d_(devices) {}
  static FocusKit Current();
  /// The device of that role, or empty (an invalid role, or no controller in that hand).
  /// Valid for the current frame only: ask again each frame.
  std::optional<FocusDevice> GetDevice(FocusRole role) const;
  /// The controller role of the user's dominant hand (the hand the Focus's one
  /// controller is in). Safe at any time; follows a change of hands at once.
  FocusRole DominantControllerRole() const;

 private:
  const DeviceModel& d_;
};

}  // namespace engine::xr

// Invalid has no name: a tracker is always authored for a real device.
template <>
struct engine::EnumNames<engine::xr::FocusRole> {
  static constexpr std::pair<const char*, engine::xr::FocusRole> kNames[] = {
      {"head", engine::xr::FocusRole::Head},
      {"right", engine::xr::FocusRole::RightController},
      {"left", engine::xr::FocusRole::LeftController}};
};
