/*
 * Copies the controller's pose to the object on each device pass and raises onConnectedChanged
 * when the connection differs from the last report. Until OnStart sets reporting_, passes move the
 * object but notify nobody.
 */
#include "engine/xr/VivePoseTracker.h"

#include "engine/core/TypeRegistry.h"
#include "engine/xr/XrSystem.h"

namespace engine::xr {

void VivePoseTracker::OnStart() {
  reporting_ = true;
  if (ViveKit(XrSystem::Current().devices()).IsConnected(inputSource)) Report(true);
}

void VivePoseTracker::ApplyDevices(const DeviceModel& devices) {
  ViveKit kit(devices);
  if (const ControllerState* c = kit.Controller(inputSource)) WriteLocalPose(transform(), c->pose);
  if (!reporting_) return;
  bool connected = kit.IsConnected(inputSource);
  if (connected != reported_) Report(connected);
}

void VivePoseTracker::Report(bool connected) {
  // Stored before Invoke, so a handler calling isConnected() sees the new value.
  reported_ = connected;
  onConnectedChanged.Invoke(this, inputSource, connected);
}

void VivePoseTracker::Reflect(TypeBuilder<VivePoseTracker>& t) {
  t.Field("inputSource", &VivePoseTracker::inputSource)
      .Field("onConnectedChanged", &VivePoseTracker::onConnectedChanged);
}

}  // namespace engine::xr
