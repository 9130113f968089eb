#pragma once
#include "engine/xr/DaydreamKit.h"
#include "engine/xr/XrTracked.h"

namespace engine::xr {

/// The Daydream kit's tracked controller: moves its object to the pose of the
/// controller in its hand every frame in BeginFrame (the game's back end runs
/// only while one exists).
class DaydreamTrackedController : public XrTracked {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<DaydreamTrackedController>& t);

  /// Which controller it follows (scene data).
  DaydreamHand hand = DaydreamHand::Dominant;
  /// BeginFrame and when enabled: local pose of the object = the controller's pose.
  void ApplyDevices(const DeviceModel& devices) override;
};

}  // namespace engine::xr
