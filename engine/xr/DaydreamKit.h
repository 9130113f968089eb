#pragma once
// Stand-in for the Daydream controller kit, read from the simulated device model.
//
// Implemented: the controller device of the dominant hand (and of the other
// hand, if the family has one there), its connection state, which hand it is
// held in, its buttons by flag (app, touchpad click, touchpad touch: held /
// went down / went up), the touch position centred on the pad (-1..1, +x
// right, +y up; (0, 0) without a finger, and kept in the frame the finger
// lifts; also from the top left corner, 0..1 with +y down), its orientation
// and position. The headset component on the rig's
// "head" object is DaydreamHeadset; the tracked-controller component is
// DaydreamTrackedController.
// Missing: the arm model, gyro and accelerometer, battery, recentring, the
// home button, the connecting and scanning states (a controller is Connected or
// Disconnected), and the keyboard and laser visuals.
#include <cstdint>
#include <optional>

#include "engine/core/EnumNames.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/xr/DeviceModel.h"

namespace engine::xr {

/// Button flags (one bit each); OR them to ask for any of several.
struct DaydreamButton {
  static constexpr uint32_t None = 0;
  static constexpr uint32_t TouchPadButton = 1u << 1;  ///< the pad is clicked
  static constexpr uint32_t App = 1u << 3;
  static constexpr uint32_t TouchPadTouch = 1u << 31;  ///< a finger is on the pad
};

enum class DaydreamConnectionState { Disconnected = 0, Scanning = 1, Connecting = 2, Connected = 3, Error = 4 };
enum class DaydreamHand { Dominant, NonDominant, Right, Left };

/// One controller as the kit shows it this frame; a view over the latched state.
class DaydreamDevice {
 public:
  explicit DaydreamDevice(const ControllerState& c) : c_(&c) {}
  DaydreamConnectionState connectionState() const {
    return c_->connected ? DaydreamConnectionState::Connected : DaydreamConnectionState::Disconnected;
  }
  /// Held in the right hand.
  bool isRightHand() const { return c_->hand == Hand::Right; }
  bool GetButton(uint32_t flags) const;
  bool GetButtonDown(uint32_t flags) const;
  bool GetButtonUp(uint32_t flags) const;
  /// Centred -1..1, +y up; (0, 0) without a finger, the last position in the frame of the lift.
  Vector2 touchPos() const { return c_->Axis2(Axis::Touchpad); }
  /// The same point from the pad's top left corner: 0..1, +x right, +y down ((0.5, 0.5) without a finger).
  Vector2 touchPosFromTopLeft() const {
    Vector2 p = touchPos();
    return {(p.x + 1.0f) * 0.5f, (1.0f - p.y) * 0.5f};
  }
  Quaternion orientation() const { return c_->pose.rotation; }
  Vector3 position() const { return c_->pose.position; }

 private:
  template <class F>
  bool Any(uint32_t flags, F pick) const;
  const ControllerState* c_;
};

class DaydreamKit {
 public:
  explicit DaydreamKit(const DeviceModel& devices) : d_(devices) {}
  static DaydreamKit Current();
  /// The device for that hand, or empty when the family has no controller there.
  /// Valid for the current frame only: ask again each frame.
  std::optional<DaydreamDevice> GetDevice(DaydreamHand hand = DaydreamHand::Dominant) const;

 private:
  const DeviceModel& d_;
};

}  // namespace engine::xr

template <>
struct engine::EnumNames<engine::xr::DaydreamHand> {
  static constexpr std::pair<const char*, engine::xr::DaydreamHand> kNames[] = {
      {"dominant", engine::xr::DaydreamHand::Dominant},
      {"nondominant", engine::xr::DaydreamHand::NonDominant},
      {"right", engine::xr::DaydreamHand::Right},
      {"left", engine::xr::DaydreamHand::Left}};
};
