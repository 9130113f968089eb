#pragma once
// Stand-in for the Vive PC runtime's input, read from the simulated device model.
//
// Implemented: boolean input actions (state, went down, went up) asked for an
// input source (any hand, left hand, right hand); an action is bound to one
// physical control, and a touchpad binding may be limited to a region of the
// pad (centre, left, right, up, down); the connection and pose of each hand.
// The pose component with its connected-changed notification is VivePoseTracker.
// Missing: vector and skeleton actions, action sets, haptics, binding files
// and the runtime's binding interface; a region binding does not report edges
// when the finger slides into or out of its region while the pad stays clicked.
//
// Actions are scene data: a string naming the binding ("trigger", "menu",
// "grip", "touchpad", "touchpad/left", ...) or {"name": "...", "binding": "..."}.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/xr/DeviceModel.h"

namespace engine::xr {

/// Which hand an action or pose is asked for.
enum class ViveInputSource { Any = 0, LeftHand = 1, RightHand = 2 };

/// Part of the touchpad a binding listens to. Centre is within 0.5 of the
/// middle; outside it the larger of |x| and |y| decides (a tie counts as up or down).
enum class TouchpadRegion { Whole, Centre, Left, Right, Up, Down };

/// Which region a touchpad position lies in (never Whole).
TouchpadRegion RegionOf(Vector2 p);

/// A boolean input action: scene data of the game's Vive back end.
struct ViveBooleanAction {
  std::string name;  ///< for messages; the binding text unless named
  Control control = Control::Trigger;
  TouchpadRegion region = TouchpadRegion::Whole;
  bool bound = false;  ///< an action never set in the scene reads false everywhere

  /// Parses "trigger", "grip", "menu", "system", "touchpad" or "touchpad/<centre|left|right|up|down>".
  static std::optional<ViveBooleanAction> FromBinding(std::string_view binding, std::string& error);

  // The current world's devices; any phase of the frame.
  bool GetState(ViveInputSource source) const;
  bool GetStateDown(ViveInputSource source) const;
  bool GetStateUp(ViveInputSource source) const;
};

class ViveKit {
 public:
  explicit ViveKit(const DeviceModel& devices) : d_(devices) {}
  static ViveKit Current();

  /// On while the bound control is pressed (in its region). Any: either hand.
  bool GetState(const ViveBooleanAction& a, ViveInputSource source) const;
  /// The bound control went down this frame (in its region).
  bool GetStateDown(const ViveBooleanAction& a, ViveInputSource source) const;
  /// The bound control went up this frame (in its region at the moment of release).
  bool GetStateUp(const ViveBooleanAction& a, ViveInputSource source) const;
  /// Whether a controller of that source is connected (Any: either hand).
  bool IsConnected(ViveInputSource source) const;
  /// The controller of that source (Any: the dominant hand's, else the other), or null.
  const ControllerState* Controller(ViveInputSource source) const;

 private:
  template <class F>
  bool Any(const ViveBooleanAction& a, ViveInputSource source, F pick) const;
  const DeviceModel& d_;
};

}  // namespace engine::xr

template <>
struct engine::EnumNames<engine::xr::ViveInputSource> {
  static constexpr std::pair<const char*, engine::xr::ViveInputSource> kNames[] = {
      {"any", engine::xr::ViveInputSource::Any},
      {"left", engine::xr::ViveInputSource::LeftHand},
      {"right", engine::xr::ViveInputSource::RightHand}};
};

namespace engine {
template <>
struct FieldCodec<xr::ViveBooleanAction> : PlainCopy<xr::ViveBooleanAction> {
  static bool Load(const Json& j, xr::ViveBooleanAction& v, LoadContext& c);
  static void Save(const xr::ViveBooleanAction& v, Json& out);
};
}  // namespace engine
