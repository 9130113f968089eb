/*
 * Looks up the controller for the chosen hand and copies its pose; if that hand has none, the
 * object keeps its last pose.
 */
#include "engine/xr/DaydreamTrackedController.h"

#include "engine/core/TypeRegistry.h"

namespace engine::xr {

void DaydreamTrackedController::ApplyDevices(const DeviceModel& devices) {
  if (auto d = DaydreamKit(devices).GetDevice(hand)) WriteLocalPose(transform(), {d->position(), d->orientation()});
}

void DaydreamTrackedController::Reflect(TypeBuilder<DaydreamTrackedController>& t) {
  t.Field("hand", &DaydreamTrackedController::hand);
}

}  // namespace engine::xr
