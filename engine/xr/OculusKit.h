#pragma once
// Stand-in for the headset maker's input kit of the Oculus family (Go, Gear,
// Rift, Quest), read from the simulated device model.
//
// Implemented: virtual and raw button masks (held / went down / went up) with
// the bit numbers the game's data uses, the virtual touch mask of the primary
// touchpad, the 2D axes (primary touchpad, primary and secondary thumbstick,
// raw right and left thumbstick; -1..1, +x right, +y up), the 1D axes of the
// primary and secondary index and hand triggers, the active controller, the
// set of connected controllers and the headset's product name.
// Missing: haptics, recentring, battery, the controllers' velocities, gamepads,
// hand tracking, and every mask bit the game does not use.
//
// How masks reach controls: the active controller is a connected tracked remote
// (the dominant one first), else the right touch controller when both are
// connected (the one the game's pointer is on), else the touch controller that
// is connected. On a single controller, the active one included, "primary" and
// "secondary" both mean that controller; asked for the pair by name
// (OculusController::Touch), "primary" is the left and "secondary" the right.
// Raw masks name the right (R*) or left (L*) touch controller.
#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/xr/DeviceModel.h"

namespace engine::xr {

/// Virtual button masks (one bit each); OR them to ask for any of several.
struct OculusButton {
  static constexpr uint32_t None = 0;
  static constexpr uint32_t One = 1u << 0;               ///< A (or X on a lone left controller)
  static constexpr uint32_t Two = 1u << 1;               ///< B (or Y)
  static constexpr uint32_t Start = 1u << 8;             ///< menu button
  static constexpr uint32_t Back = 1u << 9;              ///< remote's back button
  static constexpr uint32_t PrimaryTouchpad = 1u << 10;  ///< touchpad click
  static constexpr uint32_t PrimaryIndexTrigger = 1u << 13;
  static constexpr uint32_t PrimaryHandTrigger = 1u << 14;
  static constexpr uint32_t PrimaryThumbstick = 1u << 15;  ///< stick click
  static constexpr uint32_t SecondaryIndexTrigger = 1u << 21;
  static constexpr uint32_t SecondaryHandTrigger = 1u << 22;
  static constexpr uint32_t SecondaryThumbstick = 1u << 23;  ///< stick click
};

/// Raw button masks (one bit each).
struct OculusRawButton {
  static constexpr uint32_t None = 0;
  static constexpr uint32_t A = 1u << 0;
  static constexpr uint32_t B = 1u << 1;
  static constexpr uint32_t RThumbstick = 1u << 2;  ///< right stick click
  static constexpr uint32_t X = 1u << 8;
  static constexpr uint32_t Y = 1u << 9;
  static constexpr uint32_t LThumbstick = 1u << 10;
  static constexpr uint32_t RIndexTrigger = 1u << 26;
  static constexpr uint32_t RHandTrigger = 1u << 27;
  static constexpr uint32_t LIndexTrigger = 1u << 28;
  static constexpr uint32_t LHandTrigger = 1u << 29;
};

/// Virtual touch masks (one bit each).
struct OculusTouch {
  static constexpr uint32_t None = 0;
  static constexpr uint32_t PrimaryTouchpad = 1u << 10;
};

enum class OculusAxis2D { PrimaryTouchpad, PrimaryThumbstick, SecondaryThumbstick };
enum class OculusRawAxis2D { RThumbstick, LThumbstick };
enum class OculusAxis1D { PrimaryIndexTrigger, PrimaryHandTrigger, SecondaryIndexTrigger, SecondaryHandTrigger };

/// Controller kinds as a bit set (connected controllers, the active controller).
struct OculusController {
  static constexpr uint32_t None = 0;
  static constexpr uint32_t LTouch = 1u << 0;
  static constexpr uint32_t RTouch = 1u << 1;
  static constexpr uint32_t Touch = LTouch | RTouch;
  static constexpr uint32_t LTrackedRemote = 1u << 24;
  static constexpr uint32_t RTrackedRemote = 1u << 25;
  /// Queries default to it: whichever controller is active now.
  static constexpr uint32_t Active = 1u << 31;
};

/// Read-only view of a device model through the kit's queries. Cheap to make;
/// make one per use (OculusKit::Current()) rather than keeping it across frames.
class OculusKit {
 public:
  explicit OculusKit(const DeviceModel& devices) : d_(devices) {}
  /// The current world's devices (XrSystem).
  static OculusKit Current();

  // Virtual buttons on the given controller (the active one by default): any bit of mask.
  bool Get(uint32_t buttonMask, uint32_t controller = OculusController::Active) const;
  bool GetDown(uint32_t buttonMask, uint32_t controller = OculusController::Active) const;
  bool GetUp(uint32_t buttonMask, uint32_t controller = OculusController::Active) const;
  // Raw buttons (OculusRawButton masks).
  bool GetRaw(uint32_t rawMask) const;
  bool GetRawDown(uint32_t rawMask) const;
  bool GetRawUp(uint32_t rawMask) const;
  // Virtual touches (OculusTouch masks).
  bool GetTouch(uint32_t touchMask, uint32_t controller = OculusController::Active) const;
  bool GetTouchDown(uint32_t touchMask, uint32_t controller = OculusController::Active) const;
  bool GetTouchUp(uint32_t touchMask, uint32_t controller = OculusController::Active) const;
  // Axes; zero when the controller lacks the control or is not connected.
  Vector2 Get(OculusAxis2D axis, uint32_t controller = OculusController::Active) const;
  Vector2 GetRaw(OculusRawAxis2D axis) const;
  float Get(OculusAxis1D axis, uint32_t controller = OculusController::Active) const;

  uint32_t GetActiveController() const;
  uint32_t GetConnectedControllers() const;
  /// True when any controller in mask is connected.
  bool IsControllerConnected(uint32_t controllerMask) const;
  /// The headset's product name ("Oculus Go"; anything else counts as a Gear headset).
  const std::string& productName() const { return d_.headset().productName; }

 private:
  struct Sides {
    const ControllerState* primary = nullptr;
    const ControllerState* secondary = nullptr;
  };
  Sides Resolve(uint32_t controller) const;
  const ControllerState* Connected(Hand h, ControllerModel m) const;
  template <class F>
  bool AnyVirtual(uint32_t mask, uint32_t controller, bool touch, F pick) const;
  template <class F>
  bool AnyRaw(uint32_t mask, F pick) const;

  const DeviceModel& d_;
};

}  // namespace engine::xr
