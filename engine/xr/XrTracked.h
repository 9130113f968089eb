#pragma once
// Base of the kit components that follow the simulated devices (camera rigs,
// tracked remotes, pose trackers, the Daydream headset). While enabled it is
// registered with the world's XrSystem, which calls ApplyDevices once a frame
// in BeginFrame, after the latch; it is also called once when it is enabled,
// so the object is in place right after the call that enabled it.
#include "engine/core/Component.h"
#include "engine/xr/DeviceModel.h"

namespace engine::xr {

class XrTracked : public Component {
 public:
  /// Registers with XrSystem and applies the devices at once. Subclasses that
  /// override it call XrTracked::OnEnable first.
  void OnEnable() override;
  /// Unregisters. Subclasses that override it call XrTracked::OnDisable.
  void OnDisable() override;

  /// Phase BeginFrame (after the latch), and inside OnEnable: move objects from
  /// the latched devices. Any engine call is safe (destruction is deferred).
  virtual void ApplyDevices(const DeviceModel& devices) = 0;
  /// The transform this component's device poses are relative to: its object's parent by default.
  virtual Transform* TrackingSpace() const;

 protected:
  /// Writes a tracking-space pose as the local pose of t (t's parent is the tracking space).
  static void WriteLocalPose(Transform* t, const Pose& p);
};

}  // namespace engine::xr
