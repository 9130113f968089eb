#pragma once
// Plays the headset with a mouse and keyboard: the window passes its key,
// button and motion events here as they arrive (before the frame's BeginFrame),
// and they are fed to the dominant controller and the head of the device model.
//
//   mouse motion          aims the controller (yaw and pitch; pitch is held within ±85°)
//   Left Shift + motion   turns the head instead
//   Q / E                 turns the head 15° left / right;  R: head and aim straight ahead
//   left button           trigger
//   right button          back (the B button, or the app button, where there is no back)
//   middle button, Space  touchpad click in the middle (thumbstick click on touch controllers)
//   W A S D, arrows       touchpad click at the top / left / bottom / right edge
//                         (the thumbstick pushed that way on touch controllers)
//   M, Tab                the A button where there is one (the touch controllers' menu for the
//                         game), else menu / app
//   G                     grip;  1 / 2: the A / B buttons
// Controls the controller does not have are skipped.
#include "engine/input/KeyCode.h"
#include "engine/xr/DeviceModel.h"

namespace engine::xr {

class DesktopMapping {
 public:
  /// Degrees of aim per mouse axis unit.
  float degreesPerUnit = 1.0f;
  /// How far out the edge clicks land on the touchpad (0..1).
  float edge = 0.9f;

  /// A key went down or up. Call on the game thread before the frame's BeginFrame.
  void OnKey(DeviceModel& d, KeyCode key, bool down);
  /// A mouse button went down or up.
  void OnMouseButton(DeviceModel& d, MouseButton button, bool down);
  /// Mouse motion in axis units (+x right, +y up).
  void OnMouseMotion(DeviceModel& d, float dx, float dy);

 private:
  enum class Edge { Up, Left, Down, Right, Middle };
  bool Controller(const DeviceModel& d, Hand& h) const;
  void PressFirstOf(DeviceModel& d, std::initializer_list<Control> choices, bool down);
  void EdgeClick(DeviceModel& d, Edge e, bool down);
  void ApplyAim(DeviceModel& d);
  void ApplyHead(DeviceModel& d);

  bool shift_ = false;
  float aimYaw_ = 0, aimPitch_ = 0;
  float headYaw_ = 0, headPitch_ = 0;
};

}  // namespace engine::xr
