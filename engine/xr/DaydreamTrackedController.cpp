#include "engine/xr/DaydreamTrackedController.h"

namespace engine::xr {

void DaydreamTrackedController::ApplyDevices(const DeviceModel& devices) {
  if (auto d = DaydreamKit(devices).GetDevice(hand)) WriteLocalPose(transform(), {d->position(), d->orientation()});
}

}  // namespace engine::xr
