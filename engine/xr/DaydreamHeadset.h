#pragma once
// The Daydream kit's headset component, on the rig's "head" object (which
// carries the camera): moves its object to the head pose every frame in
// BeginFrame and answers what the headset is.
#include <string>

#include "engine/xr/XrTracked.h"

namespace engine::xr {

class DaydreamHeadset : public XrTracked {
 public:
  /// BeginFrame and when enabled: local pose of the object = head pose.
  void ApplyDevices(const DeviceModel& devices) override;
  /// The headset's product name this frame.
  const std::string& productName() const;
};

}  // namespace engine::xr
