/*
 * Turns key, mouse button and motion events into writes on the feed side of the device model, so
 * readers see them after its next Latch(). Buttons and edge clicks go to the one controller that
 * Controller() picks, and are dropped when there is none. Aim and head direction are kept here as
 * yaw and pitch in degrees; each change updates the angles first and then rebuilds the whole
 * rotation from them, replacing whatever rotation was fed before.
 */
#include "engine/xr/DesktopMapping.h"

#include <algorithm>
#include <cmath>

namespace engine::xr {
namespace {
constexpr float kMaxPitch = 85.0f;
constexpr float kHeadStep = 15.0f;
// Pitch is counted positive upwards here, so it is negated for the x angle; roll stays 0.
Quaternion YawPitch(float yaw, float pitch) { return Quaternion::Euler(-pitch, yaw, 0.0f); }
}  // namespace

// Prefers the dominant hand and falls back to the other one. A disconnected controller still
// counts, because only the slot is looked up. After true, fedModel(h) and fedControllerPose(h) are
// not null, which the callers rely on.
bool DesktopMapping::Controller(const DeviceModel& d, Hand& h) const {
  h = d.fedDominantHand();
  if (d.HasController(h)) return true;
  h = h == Hand::Right ? Hand::Left : Hand::Right;
  return d.HasController(h);
}

void DesktopMapping::PressFirstOf(DeviceModel& d, std::initializer_list<Control> choices, bool down) {
  Hand h{};
  if (!Controller(d, h)) return;
  // The first control the model has wins. For the right mouse button a wand has neither Back nor
  // ButtonB, so Menu is pressed.
  for (Control c : choices)
    if (HasControl(*d.fedModel(h), c)) {
      d.SetPressed(h, c, down);
      return;
    }
}

void DesktopMapping::EdgeClick(DeviceModel& d, Edge e, bool down) {
  Hand h{};
  if (!Controller(d, h)) return;
  Vector2 dir = e == Edge::Up      ? Vector2{0, 1}
                : e == Edge::Down  ? Vector2{0, -1}
                : e == Edge::Left  ? Vector2{-1, 0}
                : e == Edge::Right ? Vector2{1, 0}
                                   : Vector2{0, 0};
  ControllerModel m = *d.fedModel(h);
  if (HasControl(m, Control::Touchpad)) {
    if (down) {
      // The click needs a position and a touch with it, because the latch blanks the pad position
      // without a finger. With edge at 0.9, Up feeds (0, 0.9).
      d.SetAxis(h, Axis::Touchpad, dir * edge);
      d.SetTouched(h, Control::Touchpad, true);
    }
    d.SetPressed(h, Control::Touchpad, down);
    // The position is left as it is: the latch still reports it in the frame of the lift and
    // blanks it afterwards.
    if (!down) d.SetTouched(h, Control::Touchpad, false);
  } else if (HasControl(m, Control::Thumbstick)) {
    if (e == Edge::Middle)
      d.SetPressed(h, Control::Thumbstick, down);
    else
      d.SetAxis(h, Axis::Thumbstick, down ? dir : Vector2{});
  }
}

void DesktopMapping::ApplyAim(DeviceModel& d) {
  Hand h{};
  if (!Controller(d, h)) return;
  // Starts from the fed pose so that the position survives and only the rotation changes.
  Pose p = *d.fedControllerPose(h);
  p.rotation = YawPitch(aimYaw_, aimPitch_);
  d.SetControllerPose(h, p);
}

void DesktopMapping::ApplyHead(DeviceModel& d) { d.SetHeadRotation(YawPitch(headYaw_, headPitch_)); }

void DesktopMapping::OnKey(DeviceModel& d, KeyCode key, bool down) {
  switch (key) {
    case KeyCode::LeftShift:
      shift_ = down;
      break;
    case KeyCode::W:
    case KeyCode::UpArrow:
      EdgeClick(d, Edge::Up, down);
      break;
    case KeyCode::A:
    case KeyCode::LeftArrow:
      EdgeClick(d, Edge::Left, down);
      break;
    case KeyCode::S:
    case KeyCode::DownArrow:
      EdgeClick(d, Edge::Down, down);
      break;
    case KeyCode::D:
    case KeyCode::RightArrow:
      EdgeClick(d, Edge::Right, down);
      break;
    case KeyCode::Space:
      EdgeClick(d, Edge::Middle, down);
      break;
    case KeyCode::M:
    case KeyCode::Tab:
      PressFirstOf(d, {Control::ButtonA, Control::Menu}, down);
      break;
    case KeyCode::G:
      PressFirstOf(d, {Control::Grip}, down);
      break;
    case KeyCode::Alpha1:
      PressFirstOf(d, {Control::ButtonA}, down);
      break;
    case KeyCode::Alpha2:
      PressFirstOf(d, {Control::ButtonB}, down);
      break;
    case KeyCode::Q:
    case KeyCode::E:
      // Steps on the press only; acting on the release too would turn 30 degrees per stroke.
      if (down) {
        headYaw_ += key == KeyCode::Q ? -kHeadStep : kHeadStep;
        ApplyHead(d);
      }
      break;
    case KeyCode::R:
      if (down) {
        headYaw_ = headPitch_ = aimYaw_ = aimPitch_ = 0;
        ApplyHead(d);
        ApplyAim(d);
      }
      break;
    default:
      break;
  }
}

void DesktopMapping::OnMouseButton(DeviceModel& d, MouseButton button, bool down) {
  switch (button) {
    case MouseButton::Left:
      PressFirstOf(d, {Control::Trigger}, down);
      break;
    case MouseButton::Right:
      PressFirstOf(d, {Control::Back, Control::ButtonB, Control::Menu}, down);
      break;
    case MouseButton::Middle:
      EdgeClick(d, Edge::Middle, down);
      break;
    default:
      break;
  }
}

void DesktopMapping::OnMouseMotion(DeviceModel& d, float dx, float dy) {
  float& yaw = shift_ ? headYaw_ : aimYaw_;
  float& pitch = shift_ ? headPitch_ : aimPitch_;
  // Wraps yaw into -180..180, so 170 + 20 becomes -170, while pitch stops at its limit: 80 + 10
  // becomes 85.
  yaw = std::remainder(yaw + dx * degreesPerUnit, 360.0f);
  pitch = std::clamp(pitch + dy * degreesPerUnit, -kMaxPitch, kMaxPitch);
  if (shift_)
    ApplyHead(d);
  else
    ApplyAim(d);
}

}  // namespace engine::xr
