#pragma once
// The Vive runtime's pose component: moves its object to the pose of its hand's
// controller every frame (BeginFrame) and tells the scene when that controller
// connects or disconnects. The notification is scene data: its bindings name a
// component and a method registered with TypeBuilder::Method taking
// (VivePoseTracker*, ViveInputSource, bool connected). When the component
// starts it reports a controller that is already there (connected = true);
// after that it reports each change once, in the BeginFrame of the frame that
// latched it, before any component's per-frame step.
#include "engine/core/SceneEvent.h"
#include "engine/xr/ViveKit.h"
#include "engine/xr/XrTracked.h"

namespace engine::xr {

class VivePoseTracker : public XrTracked {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<VivePoseTracker>& t);

  /// The hand it follows (scene data; Any follows the dominant hand).
  ViveInputSource inputSource = ViveInputSource::RightHand;
  /// Raised with (this tracker, its input source, connected).
  SceneEvent<VivePoseTracker*, ViveInputSource, bool> onConnectedChanged;

  /// Before the first frame: reports a controller that is already connected.
  void OnStart() override;
  /// BeginFrame and when enabled: writes the pose; after the start, reports connection changes.
  void ApplyDevices(const DeviceModel& devices) override;
  /// The connection as last reported (false until a report).
  bool isConnected() const { return reported_; }

 private:
  void Report(bool connected);
  bool reporting_ = false;
  bool reported_ = false;
};

}  // namespace engine::xr
