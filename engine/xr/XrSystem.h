#pragma once
// The world's simulated headset: owns the device model and latches it in the
// BeginFrame phase, then lets every enabled kit component (camera rigs, pose
// trackers) move its objects and raise its notifications, so that poses and
// connection changes are in place before the first component of the frame runs.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"
#include "engine/xr/DeviceModel.h"

namespace engine {
class Transform;
}

namespace engine::xr {

class XrTracked;

class XrSystem : public Subsystem {
 public:
  /// Within BeginFrame: after the timeline and the keyboard latch (InputSystem, 10).
  static constexpr int kOrder = 20;

  /// Configured for the build's family (VR_PLATFORM).
  XrSystem() = default;

  /// Phase BeginFrame: latches the devices, then updates every registered kit
  /// component in registration order. Handlers of kit notifications run inside
  /// this call; they may create and destroy objects (destruction is deferred).
  void BeginFrame() override;
  int order() const override { return kOrder; }

  /// Feed and read access; safe at any time on the game thread.
  DeviceModel& devices() { return devices_; }
  const DeviceModel& devices() const { return devices_; }

  /// Kit components register while enabled (XrTracked does it).
  void Register(XrTracked* c);
  void Unregister(XrTracked* c);
  /// The live kit components, in registration order (destroyed ones skipped).
  std::vector<XrTracked*> tracked() const;

  /// The transform device poses are relative to: the tracking space of the first
  /// enabled kit component that has one; null (the world origin) when none.
  Transform* trackingSpace() const;

  /// The current world's instance, created on first use. Create it before the
  /// first frame (the app and tests do): a subsystem created during BeginFrame
  /// first latches in the next frame.
  static XrSystem& Current();

 private:
  DeviceModel devices_;
  std::vector<Handle<XrTracked>> tracked_;
};

}  // namespace engine::xr
