/*
 * Copies the headset pose onto the object and reads the product name from the current device
 * model.
 */
#include "engine/xr/DaydreamHeadset.h"

#include "engine/xr/XrSystem.h"

namespace engine::xr {

void DaydreamHeadset::ApplyDevices(const DeviceModel& devices) { WriteLocalPose(transform(), devices.headset().pose); }

const std::string& DaydreamHeadset::productName() const { return XrSystem::Current().devices().headset().productName; }

}  // namespace engine::xr
