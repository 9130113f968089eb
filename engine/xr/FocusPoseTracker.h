#pragma once
// The Vive Focus kit's pose tracker: moves its object to the pose of the
// device of its role (the head, or a controller) every frame in BeginFrame,
// and shows its optional controller model while the device is connected.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/xr/FocusKit.h"
#include "engine/xr/XrTracked.h"

namespace engine::xr {

class FocusPoseTracker : public XrTracked {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<FocusPoseTracker>& t);

  /// The device it follows (scene data: "head", "right" controller, "left"
  /// controller). With followDominantHand it is rewritten in every BeginFrame
  /// (and when enabled), so readers in the same frame see the current role.
  FocusRole role = FocusRole::Head;
  /// Scene data: follow the controller in the user's dominant hand, whichever
  /// hand that is (the Focus has one controller, held in either hand).
  bool followDominantHand = false;
  /// Optional: shown while the device is connected, hidden otherwise.
  Handle<GameObject> model;

  /// BeginFrame and when enabled: local pose of the object = the device's pose.
  void ApplyDevices(const DeviceModel& devices) override;
};

}  // namespace engine::xr
